// Text in other scripts: bidirectional order, mnemonics in right-to-left words, line breaks between
// ideographs and after hyphens, colour emoji, and measurements that match what is drawn. Expected places
// come from drawing the parts alone with the same text engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "canvas.h"

namespace {

// Draws and measures mixed-script UTF-8 text on small canvases and checks it three ways: against
// the parts drawn alone, against another drawing of the same words, and against the reported
// widths. A test makes its canvases first and then a font object for each, because measuring and
// drawing both use the font selected at that moment. Expected places are computed from measured
// widths instead of fixed numbers, so they follow the installed fonts. Pixels are compared over
// whole canvases or over column ranges.
constexpr COLORREF kPaper = RGB(255, 255, 255);

// Selects a font for the lifetime of the object. Declare it after its Canvas: locals are destroyed
// in reverse order, so the font leaves the device context while that context still exists.
struct DialogFont {
    HDC dc;
    HFONT font;
    HGDIOBJ old;
    explicit DialogFont(HDC d, LONG height = -16) : dc(d) {
        LOGFONT lf{};
        // Negative asks for a character height, not a cell height.
        lf.lfHeight = height;
        lf.lfQuality = ANTIALIASED_QUALITY;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        font = CreateFontIndirect(&lf);
        old = SelectObject(d, font);
        // An opaque cell would repaint the paper around its glyphs and could wipe the edge of a
        // word drawn beside it.
        SetBkMode(d, TRANSPARENT);
    }
    ~DialogFont() {
        // The old font goes back first, since GDI objects must not be deleted while selected.
        SelectObject(dc, old);
        DeleteObject(font);
    }
};

// The count passed is in UTF-8 bytes, not characters. The answer holds for the font selected in dc
// at the time of the call.
int Width(HDC dc, const std::string& text) {
    SIZE s{};
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &s);
    return s.cx;
}

// The pixels of columns [left, right) of a canvas.
std::vector<COLORREF> Columns(const Canvas& c, int left, int right) {
    std::vector<COLORREF> out;
    // Pixels go in row by row, so two results match only for ranges of equal width on canvases of
    // equal height. An empty range gives an empty vector, and two of those compare equal.
    for (int y = 0; y < c.height; ++y)
        for (int x = left; x < right; ++x) out.push_back(c.At(x, y));
    return out;
}

const std::string kFirstArabicWord = "\xD9\x81\xD9\x8A";                                           // في
const std::string kSecondArabicWord = "\xD8\xA7\xD9\x84\xD9\x85\xD8\xAF\xD8\xB1\xD8\xB3\xD8\xA9";  // المدرسة
// Four letters of two bytes each; the byte offsets in the caret test below depend on this.
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";                                    // שלום
const std::string kShin = "\xD7\xA9";  // ש, its first letter

TEST(Bidi, AnArabicSentenceReadsFromTheRightFirstWordRightmost) {
    const std::string sentence = kFirstArabicWord + " " + kSecondArabicWord;
    Canvas drawn(160, 24), parts(160, 24);
    DialogFont f1(drawn.dc), f2(parts.dc);
    const int width = Width(drawn.dc, sentence);
    TextOut(drawn.dc, 4, 2, sentence.c_str(), int(sentence.size()));
    // Each word alone, the second at the left end and the first at the right end of the sentence's extent.
    TextOut(parts.dc, 4, 2, kSecondArabicWord.c_str(), int(kSecondArabicWord.size()));
    // The first word ends where the sentence ends: with an extent of 60 and a word 12 wide it
    // starts at 4 + 60 - 12 = 52.
    const int firstLeft = 4 + width - Width(parts.dc, kFirstArabicWord);
    TextOut(parts.dc, firstLeft, 2, kFirstArabicWord.c_str(), int(kFirstArabicWord.size()));
    // The space keeps the two words from joining, so their letters take the same shapes alone as
    // in the sentence.
    EXPECT_EQ(drawn.Pixels(), parts.Pixels()) << drawn.Picture(kPaper) << parts.Picture(kPaper);
    // The extent is what is drawn: no ink past it.
    EXPECT_LE(drawn.InkBox(kPaper).right, 4 + width + 1);
}

TEST(Bidi, HebrewAfterLatinIsDrawnRightToLeftAfterIt) {
    const std::string caption = "OK " + kShalom;
    Canvas drawn(120, 24), latin(120, 24), shin(120, 24);
    DialogFont f1(drawn.dc), f2(latin.dc), f3(shin.dc);
    TextOut(drawn.dc, 2, 2, caption.c_str(), int(caption.size()));
    // Where the caret goes after each character: the Hebrew letters' edges run leftwards in logical order,
    // all of them right of "OK ".
    std::vector<int> edge(caption.size());
    SIZE size{};
    // With no pointer for the fitting count, the maximum extent of 0 is ignored and the whole
    // caption is measured.
    GetTextExtentExPoint(drawn.dc, caption.c_str(), int(caption.size()), 0, nullptr, edge.data(), &size);
    // Index of each letter's last byte: "OK " takes bytes 0 to 2, so shin is 3 and 4, lamed 5 and
    // 6, and so on to 10.
    const std::size_t shinEnd = 4, lamedEnd = 6, vavEnd = 8, memEnd = 10;
    EXPECT_GT(edge[shinEnd], edge[lamedEnd]);
    EXPECT_GT(edge[lamedEnd], edge[vavEnd]);
    EXPECT_GT(edge[vavEnd], edge[memEnd]);
    // The last letter may end exactly where the space after "OK" ends, hence not strictly greater.
    EXPECT_GE(edge[memEnd], edge[2]);
    EXPECT_EQ(size.cx, Width(drawn.dc, caption));
    // "OK " is drawn first as it is alone, and the first Hebrew letter lies rightmost, as drawn alone there.
    TextOut(latin.dc, 2, 2, "OK ", 3);
    EXPECT_EQ(Columns(drawn, 0, 2 + edge[2]), Columns(latin, 0, 2 + edge[2]));
    // The edge after a right-to-left letter is its left side, so adding its width gives the right
    // side.
    const int shinLeft = 2 + edge[shinEnd], shinRight = shinLeft + Width(shin.dc, kShin);
    EXPECT_NEAR(shinRight, 2 + size.cx, 1) << "the rightmost letter";
    TextOut(shin.dc, shinLeft, 2, kShin.c_str(), int(kShin.size()));
    // One column is left out at each side, where a neighbour's soft edge may show in the full
    // caption only.
    EXPECT_EQ(Columns(drawn, shinLeft + 1, shinRight - 1), Columns(shin, shinLeft + 1, shinRight - 1))
        << drawn.Picture(kPaper) << shin.Picture(kPaper);
}

TEST(Bidi, RightToLeftReadingPutsALatinWordAfterTheHebrewOnTheLeft) {
    const std::string caption = kShalom + " OK";
    Canvas ltr(120, 24), rtl(120, 24);
    DialogFont f1(ltr.dc), f2(rtl.dc);
    RECT r1{2, 2, 120, 24}, r2 = r1;
    DrawText(ltr.dc, caption.c_str(), -1, &r1, DT_SINGLELINE | DT_NOPREFIX);
    DrawText(rtl.dc, caption.c_str(), -1, &r2, DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING);
    // Left to right: the Hebrew word first, "OK" at the right; right to left: "OK" at the left.
    Canvas ok(120, 24);
    DialogFont f3(ok.dc);
    TextOut(ok.dc, 2, 2, "OK", 2);
    const int okWidth = Width(ok.dc, "OK");
    EXPECT_EQ(Columns(rtl, 0, 2 + okWidth), Columns(ok, 0, 2 + okWidth));
    // The same columns hold Hebrew when read left to right. This shows that the check above
    // depends on the reading order.
    EXPECT_NE(Columns(ltr, 0, 2 + okWidth), Columns(ok, 0, 2 + okWidth));
}

TEST(Bidi, TheMnemonicUnderlineLandsUnderTheMarkedHebrewLetter) {
    const std::string marked = "&" + kShalom;
    Canvas plain(80, 24), underlined(80, 24);
    DialogFont f1(plain.dc), f2(underlined.dc);
    RECT r1{2, 2, 80, 24}, r2 = r1;
    DrawText(plain.dc, kShalom.c_str(), -1, &r1, DT_SINGLELINE | DT_NOPREFIX);
    DrawText(underlined.dc, marked.c_str(), -1, &r2, DT_SINGLELINE);
    // The first letter takes the right end of the word: for a word 40 wide with a 12-wide shin,
    // columns 30 to 41.
    const int right = 2 + Width(plain.dc, kShalom), left = right - Width(plain.dc, kShin);
    int changed = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x)
            if (plain.At(x, y) != underlined.At(x, y)) {
                ++changed;
                EXPECT_GE(x, left) << "the underline is under the first letter, which is drawn rightmost";
                EXPECT_LT(x, right);
            }
    // Without this the test would pass when no underline is drawn at all, as the loop would find
    // nothing to check.
    EXPECT_GT(changed, 0);
}

TEST(LineBreaks, IdeographsWrapBetweenCharactersAndEachLineFits) {
    const std::string hello = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C";  // 你好世界
    // Twelve ideographs without a space, so a break can only fall between two characters.
    const std::string text = hello + hello + hello;
    Canvas canvas(100, 80);
    DialogFont f(canvas.dc, -11);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.dc, &tm);
    for (const UINT align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
        SCOPED_TRACE(align);
        // Set afresh for each alignment, because DT_CALCRECT overwrites the rectangle.
        RECT r{0, 0, 60, 80};
        const int height = DrawText(canvas.dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT | align);
        EXPECT_GT(height, tm.tmHeight) << "more than one line";
        EXPECT_LE(r.right, 60);
    }
}

TEST(LineBreaks, LinesBreakAfterHyphensAndCutAWordLongerThanTheLine) {
    Canvas canvas(100, 100);
    DialogFont f(canvas.dc, -11);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.dc, &tm);
    // Wide enough for either half but not for both: halves of 25 and 33 give 35, while the whole
    // word needs about 58.
    const int room = std::max(Width(canvas.dc, "well-"), Width(canvas.dc, "known")) + 2;
    RECT hyphen{0, 0, room, 100};
    EXPECT_EQ(DrawText(canvas.dc, "well-known", -1, &hyphen, DT_WORDBREAK | DT_CALCRECT), 2 * tm.tmHeight);
    EXPECT_LE(hyphen.right, room);
    RECT cut{0, 0, 30, 100};
    const int height = DrawText(canvas.dc, "Incomprehensibilities", -1, &cut, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(height, tm.tmHeight);
    EXPECT_LE(cut.right, 30) << "every piece of the cut word fits the line";
    // Flags and U+FFFF, which the line breaker cannot take as they are, wrap like letters.
    RECT flags{0, 0, 30, 100};
    EXPECT_GT(DrawText(canvas.dc, "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 \xEF\xBF\xBF-x", -1, &flags, DT_WORDBREAK), 0);
}

TEST(ColorGlyphs, EmojiDrawInTheirOwnColoursWhateverTheTextColour) {
    const std::string caption = "\xF0\x9F\x98\x80 OK";  // 😀 OK
    Canvas red(60, 30), blue(60, 30);
    DialogFont f1(red.dc), f2(blue.dc);
    SetTextColor(red.dc, RGB(255, 0, 0));
    SetTextColor(blue.dc, RGB(0, 0, 255));
    TextOut(red.dc, 2, 2, caption.c_str(), int(caption.size()));
    TextOut(blue.dc, 2, 2, caption.c_str(), int(caption.size()));
    const int emoji = Width(red.dc, "\xF0\x9F\x98\x80");
    // Fatal, because the column ranges below are built from this width.
    ASSERT_GT(emoji, 8) << "drawn at about the caption's size";
    EXPECT_LT(emoji, 30);
    EXPECT_EQ(Columns(red, 0, 2 + emoji), Columns(blue, 0, 2 + emoji)) << "the emoji ignores the text colour";
    int yellowish = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 2 + emoji; ++x) {
            const COLORREF c = red.At(x, y);
            // Counts neither paper, whose blue is 255, nor the pure red text, whose green is 0; a
            // pixel such as (255, 200, 50) counts.
            if (GetRValue(c) > 150 && GetGValue(c) > 100 && GetBValue(c) < 100) ++yellowish;
        }
    EXPECT_GT(yellowish, 10) << "a smiling face is yellow" << red.Picture(kPaper);
    // Shows that the two text colours did take effect, so the equal emoji columns above mean
    // something.
    EXPECT_NE(Columns(red, 2 + emoji, 60), Columns(blue, 2 + emoji, 60)) << "the Latin letters take the text colour";
}

TEST(Extents, MeasuredWidthsEqualWhatIsDrawnInEveryScript) {
    const std::string captions[] = {"Plain", kFirstArabicWord + " " + kSecondArabicWord, "OK " + kShalom,
                                    "\xE4\xBD\xA0\xE5\xA5\xBD", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"};
    for (const std::string& caption : captions) {
        SCOPED_TRACE(caption);
        Canvas canvas(200, 30);
        DialogFont f(canvas.dc);
        SIZE extent{};
        GetTextExtentPoint32(canvas.dc, caption.c_str(), int(caption.size()), &extent);
        RECT calc{10, 2, 200, 30};
        DrawText(canvas.dc, caption.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        // DT_CALCRECT keeps the left side at 10 and moves the right, so the difference is the
        // measured width.
        EXPECT_EQ(calc.right - calc.left, extent.cx);
        std::vector<int> dx(caption.size());
        SIZE exSize{};
        ASSERT_TRUE(
            GetTextExtentExPoint(canvas.dc, caption.c_str(), int(caption.size()), 0, nullptr, dx.data(), &exSize));
        EXPECT_EQ(exSize.cx, extent.cx);
        // Only the bounds are checked, not the order, since the edges run backwards within
        // right-to-left words.
        for (int x : dx) {
            EXPECT_GE(x, 0);
            EXPECT_LE(x, extent.cx);
        }
        TextOut(canvas.dc, 10, 2, caption.c_str(), int(caption.size()));
        const RECT ink = canvas.InkBox(kPaper);
        // One pixel of slack at either side, for soft glyph edges.
        EXPECT_GE(ink.left, 10 - 1);
        EXPECT_LE(ink.right, 10 + extent.cx + 1);
    }
}

}  // namespace

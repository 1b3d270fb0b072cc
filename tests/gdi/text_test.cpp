// Text: fonts from logical fonts, placement by format (measured with the same text engine), prefixes,
// wrapping, clipping and bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"

namespace {

// Tests treat kPaper as the colour of an untouched canvas, so InkBox(kPaper) gives the box of
// everything drawn, with exclusive right and bottom edges. Tests that start from another colour
// compare pixels instead.
constexpr COLORREF kPaper = RGB(255, 255, 255);
// Differs from the paper, so an opaque text cell shows up as a solid box even where the glyphs
// leave gaps.
constexpr COLORREF kCell = RGB(0, 200, 0);

// Keeps a newly created font selected in the DC for the length of a scope. Declare it after its
// Canvas, so that it is destroyed first, while the DC still exists. Scopes on one DC may nest: the
// inner one puts the outer one's font back when it ends.
struct FontScope {
    HDC dc;
    HFONT font;
    HGDIOBJ old;
    FontScope(HDC d, LONG height, const char* face = "MS Sans Serif", LONG weight = 0, BYTE italic = 0,
              BYTE underline = 0, BYTE strike = 0)
        : dc(d) {
        // Zeroing the whole structure also supplies the zero that ends the face name copied below.
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        lf.lfUnderline = underline;
        lf.lfStrikeOut = strike;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = ANTIALIASED_QUALITY;
        // Copies at most 31 characters, so the last byte stays zero however long the name is.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        font = CreateFontIndirect(&lf);
        old = SelectObject(d, font);
    }
    ~FontScope() {
        // The old font goes back first, because a GDI object must not be deleted while it is still
        // selected into a DC.
        SelectObject(dc, old);
        DeleteObject(font);
    }
};

// Measures with whatever font the DC holds at the moment, so call it inside the FontScope whose
// widths are wanted. The length passed on is in bytes, not characters.
SIZE Extent(HDC dc, const char* text) {
    SIZE s{};
    GetTextExtentPoint32(dc, text, int(std::strlen(text)), &s);
    return s;
}

TEST(Fonts, HeightsFollowTheLogicalFontRules) {
    Canvas canvas(4, 4);
    TEXTMETRIC tm{};
    {
        FontScope f(canvas.dc, -11);
        GetTextMetrics(canvas.dc, &tm);
        // The internal leading is the part of the cell above the character height: with a leading
        // of 2, for example, the cell must be 13 pixels high.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11) << "negative: the character height";
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    }
    {
        FontScope f(canvas.dc, 20);
        GetTextMetrics(canvas.dc, &tm);
        EXPECT_EQ(tm.tmHeight, 20) << "positive: the cell height";
    }
    {
        FontScope f(canvas.dc, 0);
        GetTextMetrics(canvas.dc, &tm);
        EXPECT_GE(tm.tmHeight, 12);
        EXPECT_LE(tm.tmHeight, 14) << "zero: a default of about 13 pixels";
    }
}

TEST(Fonts, ClassicFaceNamesAreSubstituted) {
    Canvas canvas(4, 4);
    struct Case {
        const char* requested;
        const char* installed;
    } cases[] = {{"MS Sans Serif", "Liberation Sans"},
                 {"MS Shell Dlg", "Liberation Sans"},
                 {"Arial", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}};
    for (const Case& c : cases) {
        FontScope f(canvas.dc, -11, c.requested);
        char face[LF_FACESIZE] = {};
        // Reports the face that was really chosen, not the name asked for, which is what makes the
        // substitution visible here.
        GetTextFace(canvas.dc, LF_FACESIZE, face);
        EXPECT_STREQ(face, c.installed) << c.requested;
    }
    FontScope missing(canvas.dc, -11, "No Such Face Anywhere");
    // Which face steps in is left open; only a positive width is required.
    EXPECT_GT(Extent(canvas.dc, "Hello").cx, 0) << "a face that is not installed still gives a font";
}

// Dialogs are laid out for the dialog face's narrow glyphs; its stand-in must keep captions inside the
// controls they were laid out for (a 90-pixel button, an 81-pixel check box) without changing heights,
// while the stand-in named for itself keeps its own widths.
TEST(Fonts, TheDialogFaceStandInKeepsTheDialogLayoutWidths) {
    Canvas canvas(4, 4);
    struct Case {
        const char* text;
        int room;
    } cases[] = {{"I'm a Orvel Button", 84}, {"Focus rectangle", 75}, {"Pushed sound", 70}};
    TEXTMETRIC dialog{}, named{};
    // Both metrics are overwritten in each round, and the checks after the loop read the last
    // values. That is enough, since the two fonts are the same in every round and only the caption
    // changes.
    for (const Case& c : cases) {
        int dialogWidth = 0, namedWidth = 0;
        {
            FontScope f(canvas.dc, -11, "MS Sans Serif");
            dialogWidth = Extent(canvas.dc, c.text).cx;
            GetTextMetrics(canvas.dc, &dialog);
        }
        {
            FontScope f(canvas.dc, -11, "Liberation Sans");
            namedWidth = Extent(canvas.dc, c.text).cx;
            GetTextMetrics(canvas.dc, &named);
        }
        EXPECT_LE(dialogWidth, c.room) << c.text;
        // Together with the line above this leaves a band: for a room of 84 the width must be 68
        // to 84, since 84 * 8 / 10 is 67.
        EXPECT_GT(dialogWidth, c.room * 8 / 10) << c.text << ": narrower, not squeezed";
        EXPECT_GT(namedWidth, dialogWidth) << c.text << ": a face asked for by its own name is not narrowed";
    }
    EXPECT_EQ(dialog.tmHeight, named.tmHeight);
    EXPECT_EQ(dialog.tmAscent, named.tmAscent);
    // Averages are whole pixels and may come out equal after narrowing, so only the maximum width
    // below has to be strictly smaller.
    EXPECT_LE(dialog.tmAveCharWidth, named.tmAveCharWidth);
    EXPECT_LT(dialog.tmMaxCharWidth, named.tmMaxCharWidth);
}

// The narrowed glyphs must be drawn where the narrowed measurements put them: ink that ran past the
// measured width would be clipped by a control sized from it.
TEST(Fonts, TheNarrowedDialogFaceDrawsInsideItsMeasuredExtent) {
    for (const char* face : {"MS Sans Serif", "Liberation Sans"}) {
        Canvas canvas(160, 20);
        FontScope f(canvas.dc, -11, face);
        // Without a painted cell background, the ink box measures the glyphs alone.
        SetBkMode(canvas.dc, TRANSPARENT);
        const char* text = "HIH mmm HIH";  // upright strokes at both ends: ink meets the cell's sides
        const SIZE e = Extent(canvas.dc, text);
        TextOut(canvas.dc, 10, 2, text, int(std::strlen(text)));
        const RECT ink = canvas.InkBox(kPaper);
        EXPECT_GE(ink.left, 10) << face;
        // The text starts at x = 10; the two pixels of slack allow for the blank space a glyph has
        // before its first stem.
        EXPECT_LE(ink.left, 12) << face;
        // Anti-aliased stems may bleed one pixel past the advance, narrowed or not.
        EXPECT_LE(ink.right, 10 + e.cx + 1) << face;
        // With the check above, a measured width of 60 puts the right edge of the ink between 68
        // and 71. Glyphs drawn at full width over narrowed advances, or the reverse, would fall
        // outside that.
        EXPECT_GE(ink.right, 10 + e.cx - 2) << face << ": the glyphs are as narrow as the advances";
    }
}

TEST(Fonts, AFaceNameOfThirtyTwoCharactersIsCutToThirtyOne) {
    LOGFONT lf{};
    lf.lfHeight = -11;
    // Fills all 32 bytes, so a reader that trusted the name to end by itself would run on past the
    // field.
    std::memset(lf.lfFaceName, 'A', LF_FACESIZE);  // no terminating zero
    HFONT font = CreateFontIndirect(&lf);
    LOGFONT back{};
    ASSERT_EQ(GetObject(font, sizeof back, &back), int(sizeof back));
    // The count stops at 31 only if the stored copy has a zero in its last byte.
    EXPECT_EQ(std::strlen(back.lfFaceName), 31u);
    DeleteObject(font);
}

TEST(Fonts, BoldIsWiderAndStylesAddLines) {
    Canvas canvas(80, 20);
    int regular = 0, bold = 0;
    {
        FontScope f(canvas.dc, -11, "MS Sans Serif", FW_NORMAL);
        regular = Extent(canvas.dc, "Hello world").cx;
    }
    {
        FontScope f(canvas.dc, -11, "MS Sans Serif", FW_BOLD);
        bold = Extent(canvas.dc, "Hello world").cx;
    }
    EXPECT_GT(bold, regular);
    // Underline and strike-out each add ink across the whole text.
    auto inkRows = [&](BYTE underline, BYTE strike) {
        Canvas c(80, 20);
        FontScope f(c.dc, -11, "MS Sans Serif", 0, 0, underline, strike);
        SetBkMode(c.dc, TRANSPARENT);
        TextOut(c.dc, 2, 2, "H H", 3);
        int full = 0;
        const SIZE e = Extent(c.dc, "H H");
        for (int y = 0; y < 20; ++y) {
            bool all = true;
            for (int x = 2; x < 2 + e.cx; ++x) all = all && c.At(x, y) != kPaper;
            full += all ? 1 : 0;
        }
        return full;
    };
    EXPECT_EQ(inkRows(0, 0), 0);
    // At least one, not exactly one, because a line may be thicker than a single row.
    EXPECT_GE(inkRows(1, 0), 1);
    EXPECT_GE(inkRows(0, 1), 1);
    EXPECT_GE(inkRows(1, 1), 2);
}

TEST(DrawText, PlacesTheCellWhereTheExtentSaysForEachFormat) {
    // The rectangle is 100 wide and 40 high; the literals in the expected positions below rely on
    // that.
    const RECT rect{10, 5, 110, 45};
    const char* text = "HIH";  // upright strokes: no ink outside the cell
    for (UINT h : {DT_LEFT, DT_CENTER, DT_RIGHT})
        for (UINT v : {DT_TOP, DT_VCENTER, DT_BOTTOM}) {
            Canvas canvas(120, 50);
            FontScope f(canvas.dc, -11);
            // An opaque cell is filled to its edges, so the ink box equals the text cell and can
            // be compared with it exactly.
            SetBkMode(canvas.dc, OPAQUE);
            SetBkColor(canvas.dc, kCell);
            const SIZE e = Extent(canvas.dc, text);
            RECT r = rect;
            DrawText(canvas.dc, text, -1, &r, DT_SINGLELINE | h | v);
            // Halving rounds down, so an odd spare pixel ends up to the right of the text, or
            // below it. With an extent of 21 by 13, centring gives x = 10 + 79 / 2 = 49 and y = 5
            // + 27 / 2 = 18, while right and bottom alignment give 89 and 32.
            const int x = h == DT_LEFT ? rect.left : h == DT_CENTER ? rect.left + (100 - e.cx) / 2 : rect.right - e.cx;
            const int y = v == DT_TOP ? rect.top : v == DT_VCENTER ? rect.top + (40 - e.cy) / 2 : rect.bottom - e.cy;
            EXPECT_EQ(canvas.InkBox(kPaper), (RECT{x, y, x + e.cx, y + e.cy})) << "format " << (h | v);
            EXPECT_EQ(canvas.At(x, y), kCell) << "the opaque cell takes the background colour";
        }
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    Canvas canvas(120, 60);
    FontScope f(canvas.dc, -11);
    const SIZE e = Extent(canvas.dc, "Measure me");
    // Larger than the text both ways, so the call has to pull in the right and bottom edges while
    // leaving the corner at 5,5.
    RECT r{5, 5, 200, 100};
    const int height = DrawText(canvas.dc, "Measure me", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(r, (RECT{5, 5, 5 + e.cx, 5 + e.cy}));
    EXPECT_EQ(height, e.cy);
    // An ink box of all zeros means that no pixel was touched.
    EXPECT_EQ(canvas.InkBox(kPaper), (RECT{0, 0, 0, 0}));
}

TEST(DrawText, WordBreakWrapsIntoLinesThatFitAndCentresEach) {
    Canvas canvas(120, 120);
    FontScope f(canvas.dc, -11);
    const char* text = "one two three four five six seven";
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.dc, &tm);
    RECT r{0, 0, 60, 120};
    const int height = DrawText(canvas.dc, text, -1, &r, DT_WORDBREAK | DT_CALCRECT);
    const int lines = height / tm.tmHeight;
    EXPECT_GT(lines, 1);
    // The division above rounds down, so this fails unless the height is a whole number of lines:
    // with 13-pixel lines, 39 passes and 40 does not.
    EXPECT_EQ(height, lines * tm.tmHeight);
    EXPECT_LE(r.right, 60);
    // Drawn centred: every line's cell is centred in the rectangle, so the ink is balanced around x = 30.
    SetBkColor(canvas.dc, kCell);
    RECT draw{0, 0, 60, 120};
    DrawText(canvas.dc, text, -1, &draw, DT_WORDBREAK | DT_CENTER);
    for (int line = 0; line < lines; ++line) {
        // Samples the middle row of each line, away from its upper and lower neighbours.
        const int y = line * tm.tmHeight + tm.tmHeight / 2;
        int left = -1, right = -1;
        for (int x = 0; x < 60; ++x)
            if (canvas.At(x, y) != kPaper) {
                if (left < 0) left = x;
                right = x + 1;
            }
        ASSERT_GE(left, 0) << "line " << line;
        EXPECT_LE(std::abs((left + right) - 60), 1) << "line " << line;
    }
    EXPECT_EQ(canvas.At(30, lines * tm.tmHeight + 1), kPaper) << "nothing below the last line";
}

TEST(DrawText, MnemonicPrefixUnderlinesTheMarkedCharacterOnly) {
    // Both canvases get the same letters at the same place in the same font, so the pixels that
    // differ are the underline alone.
    Canvas plain(60, 20), marked(60, 20);
    for (Canvas* c : {&plain, &marked}) SetBkMode(c->dc, TRANSPARENT);
    FontScope f1(plain.dc, -11), f2(marked.dc, -11);
    RECT r1{2, 2, 60, 20}, r2 = r1;
    DrawText(plain.dc, "Hx", -1, &r1, DT_SINGLELINE | DT_NOPREFIX);
    DrawText(marked.dc, "&Hx", -1, &r2, DT_SINGLELINE);
    const int hWidth = Extent(plain.dc, "H").cx;
    int changed = 0, row = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            if (plain.At(x, y) != marked.At(x, y)) {
                ++changed;
                EXPECT_GE(x, 2);
                EXPECT_LT(x, 2 + hWidth) << "the underline stays under the marked character";
                // Rows are scanned from the top, so this remembers the first row that differs; any
                // later difference must lie in that same row.
                if (row < 0) row = y;
                EXPECT_EQ(y, row) << "one row of underline";
            }
    EXPECT_GT(changed, 0);
}

TEST(DrawText, DoubleAmpersandShowsOneAndNoPrefixShowsThemAll) {
    Canvas a(80, 20), b(80, 20), c(80, 20);
    FontScope fa(a.dc, -11), fb(b.dc, -11), fc(c.dc, -11);
    RECT ra{0, 0, 80, 20}, rb = ra, rc = ra;
    DrawText(a.dc, "a&&b", -1, &ra, DT_SINGLELINE);
    DrawText(b.dc, "a&b", -1, &rb, DT_SINGLELINE | DT_NOPREFIX);
    DrawText(c.dc, "ab", -1, &rc, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(a.Pixels(), b.Pixels());
    // Guards the comparison above against passing when both calls lose the ampersand.
    EXPECT_NE(b.Pixels(), c.Pixels());
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    for (UINT extra : {0u, DT_NOCLIP}) {
        Canvas canvas(100, 30);
        FontScope f(canvas.dc, -11);
        // Only 15 pixels wide, far less than the text needs, so the text must either be cut at x =
        // 25 or run past it.
        RECT r{10, 5, 25, 25};
        DrawText(canvas.dc, "Wide wide text", -1, &r, DT_SINGLELINE | extra);
        const RECT ink = canvas.InkBox(kPaper);
        if (extra == 0) {
            EXPECT_GE(ink.left, 10);
            EXPECT_LE(ink.right, 25);
        } else {
            EXPECT_GT(ink.right, 25);
        }
    }
}

TEST(DrawText, TransparentModeBlendsGlyphsOverWhatIsBelow) {
    Canvas canvas(60, 20, RGB(100, 100, 100));
    // A face drawn at its own width, whose upright stems cover whole pixels.
    FontScope f(canvas.dc, -11, "Liberation Sans");
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(200, 0, 50));
    RECT r{0, 0, 60, 20};
    DrawText(canvas.dc, "Hg", -1, &r, DT_SINGLELINE);
    bool sawFull = false;
    for (COLORREF p : canvas.Pixels()) {
        // Every pixel lies between the background and the text colour, channel by channel.
        EXPECT_GE(GetRValue(p), 100);
        EXPECT_LE(GetGValue(p), 100);
        EXPECT_LE(GetBValue(p), 100);
        EXPECT_GE(GetBValue(p), 50);
        // At least one pixel must reach the text colour itself, so faint blending everywhere does
        // not pass.
        sawFull = sawFull || p == RGB(200, 0, 50);
    }
    EXPECT_TRUE(sawFull);
}

// Each channel of a glyph pixel moves from what lies below towards the text colour by coverage/255 of the way,
// rounded to the nearest, whatever the pixel's place in its row (rows are blended several pixels at a time).
// The coverage is read from the same text drawn white on black, where the red channel is the coverage itself.
TEST(DrawText, GlyphPixelsMoveTowardsTheTextColourByTheirCoverage) {
    constexpr int kW = 90, kH = 16;
    // A pixel shared by two glyphs would be blended twice, and a single coverage value could not
    // predict the result.
    const char* text = "HIMNHIMNHIMNHIMN";  // no two glyphs touch the same pixel
    std::mt19937 random(1225);
    // Moving the text one pixel at a time puts the same glyphs at eight different offsets within a
    // row, so pixels handled in groups and those left over at the ends are both exercised.
    for (int x = 0; x < 8; ++x) {
        // On black with white text the blend gives (255 * a + 127) / 255, which is exactly a, so
        // nothing is lost in reading the coverage back.
        Canvas coverage(kW, kH, RGB(0, 0, 0));
        {
            // Font, position and text must match the second drawing below, or the coverage would
            // belong to other pixels.
            FontScope f(coverage.dc, -13, "Liberation Sans");
            SetBkMode(coverage.dc, TRANSPARENT);
            SetTextColor(coverage.dc, RGB(255, 255, 255));
            TextOut(coverage.dc, x, 1, text, -1);
        }
        Canvas canvas(kW, kH);
        std::vector<COLORREF> below;
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) {
                // Stored row by row in step with SetPixel, which is why the lookup below uses py *
                // kW + px.
                below.push_back(COLORREF(random() & 0xFFFFFF));
                SetPixel(canvas.dc, px, py, below.back());
            }
        const COLORREF ink = COLORREF(random() & 0xFFFFFF);
        {
            FontScope f(canvas.dc, -13, "Liberation Sans");
            SetBkMode(canvas.dc, TRANSPARENT);
            SetTextColor(canvas.dc, ink);
            TextOut(canvas.dc, x, 1, text, -1);
        }
        // Adding 127 before dividing rounds to the nearest: from 0 to 100 at coverage 2, (200 +
        // 127) / 255 gives 1 where plain division would give 0. Working on the absolute difference
        // makes channels that darken round the same way as those that brighten.
        auto towards = [](int from, int to, int a) {
            const int part = (std::abs(to - from) * a + 127) / 255;
            return to >= from ? from + part : from - part;
        };
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) {
                const int a = GetRValue(coverage.At(px, py));
                const COLORREF d = below[size_t(py) * kW + px];
                const COLORREF want =
                    RGB(towards(GetRValue(d), GetRValue(ink), a), towards(GetGValue(d), GetGValue(ink), a),
                        towards(GetBValue(d), GetBValue(ink), a));
                ASSERT_EQ(canvas.At(px, py), want) << "text at " << x << ", pixel " << px << "," << py;
            }
    }
}

TEST(DrawText, SurvivesBadUtf8AndShowsReplacementCharacters) {
    Canvas canvas(200, 20);
    FontScope f(canvas.dc, -11);
    // Among these are a byte that never occurs in UTF-8, sequences cut short, an encoded
    // surrogate, a code point beyond the Unicode range and an overlong form.
    const char* bad[] = {"\xff", "abc\xc3", "\xe2\x82", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf", "x\0y"};
    for (const char* s : bad) {
        RECT r{0, 0, 200, 20};
        // The drawing calls have no expectation of their own: returning at all is the test, once
        // on the single-line path with an ellipsis and once on the wrapping path.
        DrawText(canvas.dc, s, int(std::strlen(s)), &r, DT_SINGLELINE | DT_END_ELLIPSIS);
        DrawText(canvas.dc, s, int(std::strlen(s)), &r, DT_WORDBREAK);
    }
    // One invalid byte must measure the same as one U+FFFD, so it is neither dropped nor shown as
    // several characters.
    EXPECT_EQ(Extent(canvas.dc, "\xff").cx, Extent(canvas.dc, "\xEF\xBF\xBD").cx);
    RECT r{0, 0, 200, 20};
    EXPECT_EQ(DrawText(canvas.dc, nullptr, 5, &r, 0), 0);
    EXPECT_EQ(DrawText(canvas.dc, "x", 1, nullptr, 0), 0);
}

TEST(DrawText, EndEllipsisCutsTextThatDoesNotFit) {
    Canvas canvas(200, 20);
    FontScope f(canvas.dc, -11);
    RECT r{0, 0, 40, 20};
    // Measuring reports the width of the shortened text, ellipsis included, so the cut can be
    // checked without looking at pixels.
    DrawText(canvas.dc, "A caption much too long", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(r.right, 40);
    EXPECT_GT(r.right, 0);
}

// Layouts are kept from one call to the next: each call must still get the layout of its own width, flags and
// font, also after the kept ones have been dropped for room.
TEST(DrawText, EachCallIsLaidOutForItsOwnWidthFlagsAndFont) {
    Canvas canvas(200, 60);
    FontScope f(canvas.dc, -11);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.dc, &tm);
    // The rectangle starts at 0, so its right edge after the call is the width of the text.
    auto measure = [&](const char* text, UINT format, int width) {
        RECT r{0, 0, width, 200};
        const int height = DrawText(canvas.dc, text, -1, &r, format | DT_CALCRECT);
        return SIZE{r.right, height};
    };
    const char* words = "one two three four five six seven";
    // Kept for the end of the test, where the same request is made again after many others.
    const SIZE narrow = measure(words, DT_WORDBREAK, 60);
    EXPECT_GT(narrow.cy, tm.tmHeight);
    EXPECT_EQ(measure(words, DT_WORDBREAK, 1000).cy, tm.tmHeight);
    EXPECT_EQ(measure(words, DT_WORDBREAK | DT_SINGLELINE, 60).cy, tm.tmHeight) << "one line is never wrapped";
    // With prefixes off the ampersand is shown and takes up room; the same string must not get the
    // layout made under the other flag.
    EXPECT_GT(measure("&File", DT_SINGLELINE | DT_NOPREFIX, 1000).cx, measure("&File", DT_SINGLELINE, 1000).cx);
    // Text, flags and font are equal here and only the width differs, so a layout looked up
    // without its width would make the two sides equal.
    EXPECT_LT(measure(words, DT_SINGLELINE | DT_END_ELLIPSIS, 40).cx,
              measure(words, DT_SINGLELINE | DT_END_ELLIPSIS, 90).cx);
    const LONG regular = measure(words, DT_SINGLELINE, 1000).cx;
    {
        // Nested over f, whose font comes back when this block ends; the repeated measurement at
        // the end depends on that.
        FontScope bold(canvas.dc, -11, "MS Sans Serif", FW_BOLD);
        EXPECT_GT(measure(words, DT_SINGLELINE, 1000).cx, regular) << "another font, another layout";
    }
    // Two thousand different strings crowd out layouts kept earlier. The request after the loop
    // must give the first size again, whether its layout was still kept or had to be made anew.
    for (int i = 0; i < 2000; ++i) measure(std::to_string(i).c_str(), DT_SINGLELINE, 1000);
    const SIZE again = measure(words, DT_WORDBREAK, 60);
    EXPECT_EQ(again.cx, narrow.cx);
    EXPECT_EQ(again.cy, narrow.cy);
}

TEST(Fonts, MissingCharactersComeFromAFallbackFace) {
    Canvas snowman(30, 20), missing(30, 20);
    FontScope f1(snowman.dc, -16), f2(missing.dc, -16);
    TextOut(snowman.dc, 2, 2, "\xE2\x98\x83", 3);  // U+2603, not in Liberation Sans
    TextOut(missing.dc, 2, 2, "\xEE\x80\x80", 3);  // U+E000, in no font
    EXPECT_NE(snowman.InkBox(kPaper), (RECT{0, 0, 0, 0}));
    // Ink alone would not prove a fallback, since a missing glyph may be drawn as a box; comparing
    // with a character no font has tells the two apart.
    EXPECT_NE(snowman.Pixels(), missing.Pixels()) << "the snowman is not drawn as the missing-glyph box";
}

// The last argument carries the address of the caller's vector. Returning nonzero keeps the
// enumeration going, and the last value returned becomes the result of EnumFonts.
int CALLBACK CollectFamily(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM param) {
    auto* names = reinterpret_cast<std::vector<std::string>*>(param);
    names->push_back(lf->lfFaceName);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    return 1;
}
// Returning zero ends the enumeration, so the counter behind the last argument must stop at 1
// however many families there are.
int CALLBACK StopAtFirst(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return 0;
}

TEST(EnumFonts, ListsEveryInstalledFamilyOnceInOrder) {
    std::vector<std::string> names;
    EXPECT_EQ(EnumFonts(nullptr, nullptr, CollectFamily, LPARAM(&names)), 1);
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Comparing neighbours finds every repeat only because the list was just shown to be sorted.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a family listed twice";
    EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Sans"), names.end());
    std::vector<std::string> one;
    EnumFonts(nullptr, "liberation sans", CollectFamily, LPARAM(&one));
    // The lookup ignores case, but the family is reported under its installed spelling.
    EXPECT_EQ(one, std::vector<std::string>{"Liberation Sans"});
    int calls = 0;
    EXPECT_EQ(EnumFonts(nullptr, nullptr, StopAtFirst, LPARAM(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST(DrawText, ExpandTabsStopsEveryEightCharacters) {
    Canvas a(200, 20), b(200, 20);
    FontScope fa(a.dc, -11), fb(b.dc, -11);
    RECT ra{0, 0, 200, 20}, rb = ra;
    // The tab advances to the next multiple of eight characters: after two letters it is worth 8 -
    // 2 = 6 spaces, the number written out in the second string. Stops are counted in characters,
    // not in pixels.
    DrawText(a.dc, "ab\tc", -1, &ra, DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    DrawText(b.dc, "ab      c", -1, &rb, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(a.Pixels(), b.Pixels());
}

}  // namespace

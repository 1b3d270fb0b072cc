// Selections in text of both directions: what the edit shows selected is what it has selected. The band once
// ran from the x of the selection's first position to that of its last, which in right-to-left text covered
// the wrong glyphs and drew the selected ones white on white.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/gdi/caret_places.h"

namespace controls_test {
namespace {

constexpr COLORREF kHighlight = RGB(0, 0, 128);

class EditBidiTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        edit = MakeChild(WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 300, 28, 101);
        LOGFONT lf{};
        lf.lfHeight = -16;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "DejaVu Sans");
        font = CreateFontIndirect(&lf);
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    void TearDown() override {
        DestroyWindow(edit);
        DeleteObject(font);
        ControlsTest::TearDown();
    }

    std::pair<DWORD, DWORD> Selection() const {
        DWORD a = 0, b = 0;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    POINT PosOf(std::size_t offset) const {
        const LRESULT r = SendMessage(edit, EM_POSFROMCHAR, WPARAM(offset), 0);
        return POINT{GET_X_LPARAM(r), GET_Y_LPARAM(r)};
    }
    void ShiftKey(int vk, int times) {
        KeyDown(VK_SHIFT);
        for (int i = 0; i < times; ++i) Key(vk);
        KeyUp(VK_SHIFT);
    }

    int LineHeight() const {
        HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        DeleteDC(dc);
        return tm.tmHeight;
    }

    // Each character's place as drawn (client x, [left, right)), by the byte offset it starts at.
    std::vector<std::pair<std::size_t, std::pair<int, int>>> CharacterSpans(const std::string& text) {
        HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, font);
        const int origin = PosOf(0).x - gdi::CaretPlaces(dc, text)[0];
        std::vector<std::pair<std::size_t, std::pair<int, int>>> out;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t next = i + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            for (const auto& [left, right] : gdi::CoveredSpans(dc, text, i, next))
                out.push_back({i, {origin + left, origin + right}});
            i = next;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        return out;
    }

    // The characters (by byte offset) whose glyphs stand on the highlight, checked on the band's top row,
    // where no glyph reaches; and that no glyph on the band is drawn in the normal text colour.
    std::set<std::size_t> Highlighted(const std::string& text) {
        HideCaret(edit);  // it would invert a column of what it stands on
        PumpUntilIdle();
        const int top = PosOf(0).y;
        std::set<std::size_t> out;
        for (const auto& [offset, span] : CharacterSpans(text)) {
            int onBand = 0;
            const int width = span.second - span.first;
            for (int x = span.first; x < span.second; ++x) onBand += ClientPixel(edit, x, top) == kHighlight;
            if (width > 2 && onBand >= width - 1) out.insert(offset);
            EXPECT_TRUE(onBand == 0 || onBand >= width - 1) << "a band covers part of the glyph at " << offset;
            if (onBand < width - 1) continue;
            int light = 0;
            for (int y = top; y < top + LineHeight(); ++y)
                for (int x = span.first; x < span.second; ++x) {
                    const COLORREF px = ClientPixel(edit, x, y);
                    EXPECT_GE(GetBValue(px), 110) << "ink of the normal colour on the band at " << offset;
                    light += GetRValue(px) > 128;
                }
            if (text[offset] != ' ') {
                EXPECT_GT(light, 0) << "the selected glyph at " << offset << " is drawn in the highlight's text colour";
            }
        }
        ShowCaret(edit);
        return out;
    }

    HWND edit = nullptr;
    HFONT font = nullptr;
};

// ש ל ו ם, two bytes each; in "OK שלום 123" the digits after the Hebrew word are drawn left of it.
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const std::string kMixed = "OK " + kShalom + " 123";
const std::string kMarhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // م ر ح ب ا

TEST_F(EditBidiTest, TheHighlightedGlyphsAreTheSelectedCharacters) {
    struct Case {
        const char* name;
        std::string text;
        bool fromEnd;  // Shift+arrows from End leftwards, else from Home rightwards
        int steps;
        std::pair<DWORD, DWORD> selection;
        std::set<std::size_t> highlighted;
    };
    const Case cases[] = {
        {"Hebrew, first two letters", kShalom, false, 2, {0, 4}, {0, 2}},
        {"Hebrew, last letter", kShalom, true, 1, {6, 8}, {6}},
        {"mixed, Latin and the first Hebrew letters", kMixed, false, 5, {0, 7}, {0, 1, 2, 3, 5}},
        {"mixed, the digits after the Hebrew", kMixed, true, 3, {12, 15}, {12, 13, 14}},
        {"mixed, the last Hebrew letters and the digits", kMixed, true, 6, {7, 15}, {7, 9, 11, 12, 13, 14}},
        {"Arabic, first two letters", kMarhaba, false, 2, {0, 4}, {0, 2}},
    };
    Click(edit, 5, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowText(edit, c.text.c_str());
        Key(c.fromEnd ? VK_END : VK_HOME);
        ShiftKey(c.fromEnd ? VK_LEFT : VK_RIGHT, c.steps);
        ASSERT_EQ(Selection(), c.selection);
        EXPECT_EQ(Highlighted(c.text), c.highlighted);
    }
}

TEST_F(EditBidiTest, AMouseDragOverRightToLeftTextSelectsWhatItPassesOver) {
    SetWindowText(edit, kShalom.c_str());
    Click(edit, 5, 10);
    // From the right end (before the first letter) leftwards over two letters.
    const int y = PosOf(0).y + 5;
    Press(edit, PosOf(0).x - 1, y);
    MoveTo(edit, PosOf(4).x, y);
    Release(edit, PosOf(4).x, y);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 4}));
    EXPECT_EQ(Highlighted(kShalom), (std::set<std::size_t>{0, 2}));
    // A click at the left end puts the caret after the last letter, where it is drawn.
    Click(edit, PosOf(8).x, y);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{8, 8}));

    // What is shown selected is what Backspace takes.
    Key(VK_HOME);
    ShiftKey(VK_RIGHT, 2);
    Key(VK_BACK);
    EXPECT_EQ(TextOf(edit), kShalom.substr(4));
}

}  // namespace
}  // namespace controls_test

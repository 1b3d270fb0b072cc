// The Static class: alignment, the mnemonic prefix, repainting on WM_SETTEXT, grey text when disabled.
#include "platform/controls/static.h"
#include "controls_fixture.h"

namespace controls_test {
namespace {

class StaticText : public ControlsTest {
protected:
    HWND Make(DWORD style, const char* text, int id = 1) {
        return MakeChild(WC_STATIC, text, style, 20, 30 * id, 200, 20, id);
    }
    // The box around every pixel that is not the face colour; empty when nothing is drawn.
    RECT Ink(HWND h) {
        RECT rc{};
        GetClientRect(h, &rc);
        RECT ink{rc.right, rc.bottom, 0, 0};
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                if (ClientPixel(h, x, y) != RGB(192, 192, 192)) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        return ink;
    }
};

// Guards against the alignment styles being ignored.
TEST_F(StaticText, AlignmentStylesPlaceTheText) {
    const RECT left = Ink(Make(SS_LEFT, "Text", 1));
    const RECT centre = Ink(Make(SS_CENTER, "Text", 2));
    const RECT right = Ink(Make(SS_RIGHT, "Text", 3));
    ASSERT_LT(left.left, left.right);
    EXPECT_LE(left.left, 2);
    EXPECT_NEAR((centre.left + centre.right) / 2, 100, 2);
    EXPECT_GE(right.right, 198);
    EXPECT_EQ(left.right - left.left, right.right - right.left);
}

// Guards against a label that keeps showing its old text.
TEST_F(StaticText, SetTextRepaints) {
    HWND h = Make(SS_LEFT, "");
    EXPECT_GE(Ink(h).left, Ink(h).right) << "nothing drawn for empty text";
    SetWindowText(h, "Now");
    PumpUntilIdle();
    const RECT now = Ink(h);
    EXPECT_LT(now.left, now.right);
    SetWindowText(h, "Now a longer text");
    PumpUntilIdle();
    EXPECT_GT(Ink(h).right, now.right);
}

// Guards against the '&' showing, or SS_NOPREFIX being ignored: with the prefix the '&' becomes an underline
// below the letter; without it the '&' is drawn.
TEST_F(StaticText, MnemonicPrefixUnderlinesUnlessNoPrefix) {
    const RECT plain = Ink(Make(SS_LEFT, "Ab", 1));
    const RECT prefixed = Ink(Make(SS_LEFT, "&Ab", 2));
    const RECT literal = Ink(Make(SS_LEFT | SS_NOPREFIX, "&Ab", 3));
    EXPECT_EQ(prefixed.right - prefixed.left, plain.right - plain.left);
    EXPECT_GE(prefixed.bottom, plain.bottom);
    EXPECT_GT(literal.right - literal.left, plain.right - plain.left);
}

TEST_F(StaticText, DisabledTextIsGrey) {
    HWND h = Make(SS_LEFT, "Disabled");
    EnableWindow(h, FALSE);
    PumpUntilIdle();
    int dark = 0;
    const RECT ink = Ink(h);
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) dark += GetGValue(ClientPixel(h, x, y)) < 100;
    EXPECT_LT(ink.left, ink.right);
    EXPECT_EQ(dark, 0);
}

TEST_F(StaticText, AnswersAsAStaticInDialogs) {
    HWND h = Make(SS_LEFT, "Label");
    EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
}  // namespace controls_test

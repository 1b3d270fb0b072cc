// Values no page offers, written straight into the members: whatever cannot be drawn is drawn as nothing,
// never a crash or a hang.
#include <climits>
#include <functional>
#include <string>

#include "button_fixture.h"
#include "support/state_codes.h"

namespace control_test {
namespace {

// Puts a button into states that ordinary use would not produce and checks that painting survives
// them and that no graphics object leaks. The first test writes extreme values into the members
// after the button is set up, then runs a settings pass and several paints so the values reach the
// real drawing code. The others cover a very long caption, state codes outside the known four,
// null arguments and a button that never had a window. Live object counts taken before and after,
// and pictures filled with one known colour, reveal what a plain absence of crashes would not.
class HostileTest : public ButtonTest {
public:
    // Each layer has something to draw here: bitmaps, text, transparency and clipping are all on,
    // so a bad value has more code to pass through. The rectangle gives a client area of 90 by 52,
    // the size the tests below rely on.
    COrvelButton& Dressed() {
        COrvelButton& b = AddButton(BS_AUTOCHECKBOX, CRect(10, 10, 100, 62), "Hostile");
        b.LoadBitmaps(161, TRUE);
        b.SetTransparentModes(TRUE, TRUE);
        b.SetClipping(TRUE, TRUE);
        return b;
    }
    // A settings pass and a paint of every state, focused, through the real pipeline and off screen.
    void Exercise(COrvelButton& b) {
        b.m_rcCheck.SetRect(0, 0, 13, 13);
        b.ApplySettings(nullptr, -1, FALSE);
        for (UINT itemState : {0u, UINT(ODS_SELECTED), UINT(ODS_DISABLED)}) Render(b, itemState | ODS_FOCUS);
        // The hover flag is set by hand because no mouse move takes place, and only after the
        // loop, so that the three paints above run without it.
        b.m_bHover = TRUE;
        Render(b, ODS_FOCUS);
        // Render paints off screen; invalidating and pumping makes the window paint itself as
        // well.
        b.InvalidateRect(nullptr, TRUE);
        PumpUntilIdle();
    }
};

TEST_F(HostileTest, OutOfRangeValuesInEveryMemberPaintWithoutHarm) {
    // Broken in several ways: FF and FE occur nowhere in UTF-8, and the last three bytes start a
    // four-byte sequence that the end of the string cuts off, so a decoder trusting the lead byte
    // would read past the terminator. The space before "end" also stops the compiler from taking
    // the e as another hex digit.
    const std::string badUtf8 = "\xC3\x28 \xFF\xFE \xE2\x82 end \xF0\x9F\x98";
    struct Case {
        const char* name;
        std::function<void(COrvelButton&)> apply;
    };
    const Case cases[] = {
        {"huge border",
         [](COrvelButton& b) {
             for (int& n : b.m_nBorderSize) n = INT_MAX;
         }},
        {"negative border",
         [](COrvelButton& b) {
             // INT_MIN has no positive counterpart in an int, so code that merely negates a
             // negative size would overflow.
             for (int& n : b.m_nBorderSize) n = INT_MIN;
         }},
        {"alpha out of range",
         [](COrvelButton& b) {
             b.m_nAlpha[0] = 100000;
             b.m_nAlpha[1] = -100000;
             // 256 is one above the largest 8-bit alpha and would turn into 0 if it were cut to a
             // byte.
             b.m_nAlpha[2] = 256;
         }},
        {"rectangles outside",
         [](COrvelButton& b) {
             for (CRect& r : b.m_rcBitmap) r.SetRect(5000, 5000, 5100, 5100);
             for (CRect& r : b.m_rcText) r.SetRect(-900, -900, -800, -800);
             // Unlike the bitmap and text rectangles, which miss the button entirely, this one
             // encloses it on all sides.
             b.m_rcFocus.SetRect(-50, -50, 400, 400);
             b.m_rcCheck.SetRect(-20, -20, 400, 400);
         }},
        {"inverted rectangles",
         [](COrvelButton& b) {
             // Right is less than left and bottom less than top, giving a width of 10 - 80 = -70
             // and a height of 5 - 40 = -35.
             for (CRect& r : b.m_rcBitmap) r.SetRect(80, 40, 10, 5);
             for (CRect& r : b.m_rcText) r.SetRect(80, 40, 10, 5);
         }},
        {"huge rectangles",
         [](COrvelButton& b) {
             for (CRect& r : b.m_rcBitmap) r.SetRect(-1000000, -1000000, 1000000, 1000000);
             // Halving keeps the width itself representable: 1073741823 + 1073741824 is exactly
             // INT_MAX, so any further addition to it overflows.
             for (CRect& r : b.m_rcText) r.SetRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
         }},
        {"corners above the button",
         [](COrvelButton& b) {
             b.m_nCornerWidth = INT_MAX;
             b.m_nCornerHeight = INT_MAX;
         }},
        {"negative corners",
         [](COrvelButton& b) {
             b.m_nCornerWidth = INT_MIN;
             b.m_nCornerHeight = -3;
         }},
        {"invalid UTF-8",
         [&](COrvelButton& b) {
             b.SetTexts(badUtf8.c_str(), TRUE);
             for (CString& f : b.m_strFontName) f = badUtf8.c_str();
         }},
        {"empty caption and face",
         [](COrvelButton& b) {
             b.SetTexts("", TRUE);
             for (CString& f : b.m_strFontName) f = "";
         }},
        {"absurd font sizes",
         [](COrvelButton& b) {
             for (int& h : b.m_nFontHeight) h = INT_MAX;
             b.m_nFocusTextSize = INT_MAX;
             b.m_nFocusTextStyle = 0xFFFFFFFF;
         }},
        {"absurd focus percentages",
         [](COrvelButton& b) {
             b.m_nFocusBackRed = INT_MAX;
             b.m_nFocusBorderGreen = INT_MIN;
             b.m_nFocusTextBlue = INT_MAX;
         }},
        {"unknown codes",
         [](COrvelButton& b) {
             for (int& e : b.m_n3DEffect) e = 12345;
             for (UINT& p : b.m_nTextPosition) p = 0xFFFFFFFF;
             for (UINT& p : b.m_nBitmapPosition) p = 0xFFFF;
             b.m_nButtonType = 999;
         }},
        {"empty client rectangle", [](COrvelButton& b) { b.m_rcClient.SetRectEmpty(); }},
        {"huge client rectangle", [](COrvelButton& b) { b.m_rcClient.SetRect(0, 0, INT_MAX / 2, INT_MAX / 2); }},
        {"inverted glyph", [](COrvelButton& b) { b.m_rcCheck.SetRect(13, 13, 0, 0); }},
    };
    // Taken before the first button exists, so every round must return to the same baseline.
    const gdi::ObjectCounts before = Counts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case keeps one case's values from leaking into the next.
        COrvelButton& b = Dressed();
        c.apply(b);
        Exercise(b);
        EXPECT_TRUE(::IsWindow(b.GetSafeHwnd()));
        Destroy(b);
        // Whatever the values, the button gave back every object it made for them.
        EXPECT_EQ(Counts(), before);
    }
}

TEST_F(HostileTest, AHundredThousandCharacterCaptionPaintsFocusedAndDisabled) {
    // Text is the costly layer here, so this caption gets one settings pass and the two paints that
    // draw and measure it, rather than the whole round of the other values.
    const std::string huge(100000, 'W');
    COrvelButton& b = Dressed();
    b.SetTexts(huge.c_str(), TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    Render(b, ODS_FOCUS);
    Render(b, ODS_DISABLED);
    // The caption is stored whole, not shortened to make painting cheaper.
    EXPECT_EQ(b.m_strText[3].GetLength(), 100000);
}

TEST_F(HostileTest, LayersAndGettersRefuseStateCodesOutsideTheFour) {
    COrvelButton& b = Dressed();
    b.ApplySettings(nullptr, -1, FALSE);
    Picture picture(90, 52, RGB(9, 9, 9));
    // FromHandle gives a temporary wrapper that MFC deletes at idle time, so messages must not be
    // pumped while pDC is in use.
    CDC* pDC = CDC::FromHandle(picture.dc());
    for (int bad : kStateCodesOutsideTheFour) {
        b.DrawBackground(pDC, b.m_rcClient, bad);
        b.DrawBorder(pDC, b.m_rcClient, bad);
        b.DrawBitmap(pDC, bad);
        b.DrawButtonText(pDC, b.m_rcClient, bad);
        b.DrawFocus(pDC, bad);
        b.DrawRounded(pDC, bad);
        b.DrawBackScreen(bad, pDC);
        b.BuildStateRegions(bad);
        b.PlaceBitmapRect(b.m_rcClient, bad);
        b.PlayStateSound(bad);
    }
    // The fill colour is one the button is not given, so a single painted pixel would bring the
    // count below 4680.
    EXPECT_EQ(picture.Count(RGB(9, 9, 9)), 90 * 52);  // nothing drawn
    // A null DC or draw request is ignored as well.
    b.DrawBackground(nullptr, b.m_rcClient, STATE_NORMAL);
    b.DrawItem(nullptr);
}

TEST_F(HostileTest, AButtonNeverAttachedCanBeSetUpPaintedAndDestroyed) {
    const gdi::ObjectCounts before = Counts();
    {
        // The inner scope makes the destructor run before the final count, which therefore covers
        // the bitmaps loaded below.
        COrvelButton unattached;
        unattached.SetTexts("x", TRUE);
        unattached.ApplySettings(
            nullptr, DISABLE_BACKGROUND | DISABLE_TEXT | DISABLE_BITMAP | DISABLE_BORDER | DISABLE_FOCUSRECT, TRUE);
        EXPECT_EQ(unattached.m_bDrawText, 0);
        EXPECT_EQ(unattached.m_bDrawBorder, 0);
        EXPECT_EQ(unattached.m_bDrawFocusRect, 0);
        EXPECT_EQ(unattached.m_bChecked, 0);  // without a window it is a push button, never checked
        Picture picture(10, 10, RGB(9, 9, 9));
        // Apart from the DC the request stays zeroed, so its item rectangle is empty and its state
        // is 0.
        DRAWITEMSTRUCT dis{};
        dis.hDC = picture.dc();
        unattached.DrawItem(&dis);
        EXPECT_EQ(picture.Count(RGB(9, 9, 9)), 100);  // no client rectangle: nothing to paint
        unattached.LoadBitmaps(161, TRUE);
        ASSERT_NE(unattached.m_pBitmap[0], nullptr);
        // One loaded bitmap serves several states through the same pointer, so cleanup must not
        // delete it once per state.
        EXPECT_EQ(unattached.m_pBitmap[3], unattached.m_pBitmap[0]);
        unattached.ApplySettings(nullptr, -1, FALSE);
        EXPECT_FALSE(unattached.m_rcBitmap[0].IsRectEmpty());
    }
    EXPECT_EQ(Counts(), before);
}

}  // namespace
}  // namespace control_test

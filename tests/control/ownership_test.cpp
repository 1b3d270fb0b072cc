// Every graphics object the button makes is freed exactly once: per paint, per settings pass, when a state's
// bitmap or DC is replaced or dropped, and when the button goes.
#include "button_fixture.h"

namespace control_test {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Counts the pictures the pipeline makes, so that a loop of paints is known to have painted.
class CountingButton : public COrvelButton {
public:
    int paints = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
        ++paints;
        COrvelButton::DrawItem(lpDrawItemStruct);
    }
};

class OwnershipTest : public ButtonTest {
public:
    // Back screen, a bitmap per state with alpha and transparency, clipping, caption, border, focus.
    CountingButton& FullyDressed(HBITMAP backScreen) {
        CountingButton& b = AddButtonOf<CountingButton>(BS_PUSHBUTTON, CRect(20, 20, 110, 72), "Dressed &up");
        b.LoadBitmaps(161, TRUE, 0, 162, 0);
        for (int i = 0; i < 4; ++i) {
            b.m_nAlpha[i] = 160;
            b.m_crTransparent1[i] = b.m_crClip1[i] = kMagenta;
            b.m_crTransparent2[i] = b.m_crClip2[i] = RGB(255, 255, 255);
        }
        b.SetTransparentModes(TRUE, TRUE);
        b.SetClipping(TRUE, TRUE);
        b.ApplySettings(backScreen, -1, FALSE);
        b.SetDrawBackground(TRUE, TRUE);
        ::SetFocus(b.GetSafeHwnd());
        return b;
    }
};

TEST_F(OwnershipTest, AThousandPaintsAndAHundredSettingsPassesLeaveEveryCountUnchanged) {
    HBITMAP back = MakeSolidBitmap(kParentW, kParentH, RGB(0, 64, 128));
    CountingButton& b = FullyDressed(back);
    b.InvalidateRect(nullptr, TRUE);
    const gdi::ObjectCounts before = Counts();
    const int paintsBefore = b.paints;
    for (int i = 0; i < 1000; ++i) {
        b.InvalidateRect(nullptr, TRUE);
        b.UpdateWindow();
    }
    EXPECT_GE(b.paints - paintsBefore, 1000);
    EXPECT_EQ(b.m_nState, STATE_NORMAL);
    EXPECT_TRUE(b.m_bFocused);
    EXPECT_EQ(Counts(), before);
    for (int i = 0; i < 100; ++i) {
        b.m_rcCheck.SetRect(0, 0, 13, 13);
        b.ApplySettings(back, -1, FALSE);
    }
    EXPECT_EQ(Counts(), before);
    ::DeleteObject(back);
}

TEST_F(OwnershipTest, ReplacingOrDroppingAStateBitmapFreesItOnce) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(20, 20, 110, 72));
    const gdi::ObjectCounts empty = Counts();
    b.LoadBitmaps(161, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    const gdi::ObjectCounts loaded = Counts();
    EXPECT_EQ(loaded.bitmap, empty.bitmap + 1);

    // The Bitmap page's replacement: delete the DC, empty the rectangles, load, refresh; a hundred times.
    for (int i = 0; i < 100; ++i) {
        b.m_dcBitmap[0].DeleteDC();
        b.SetBitmapRects(CRect(0, 0, 0, 0), TRUE);
        b.LoadBitmaps(i % 2 ? 161 : 163, TRUE);
        b.ApplySettings(nullptr, -1, FALSE);
    }
    EXPECT_EQ(Counts(), loaded);

    // Loading over a state whose DC was left in place frees the old bitmap as well.
    b.LoadBitmaps(162, FALSE, 165, 0, 0);
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(Counts().bitmap, empty.bitmap + 2);

    // The None entry: each state's DC deleted and its pointer cleared.
    for (int i = 0; i < 4; ++i) {
        b.SetBitmapRects(CRect(0, 0, 0, 0), TRUE);
        b.m_dcBitmap[i].DeleteDC();
        b.m_pBitmap[i] = nullptr;
        b.m_bBitmapRgnValid[i] = 0;
    }
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(Counts().bitmap, empty.bitmap);
    EXPECT_EQ(Counts().dc, empty.dc);
}

TEST_F(OwnershipTest, DroppingABitmapBeforeAnySettingsPassFreesItToo) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(20, 20, 110, 72));
    const gdi::ObjectCounts empty = Counts();
    b.LoadBitmaps(161);
    b.m_dcBitmap[0].DeleteDC();
    b.m_pBitmap[0] = nullptr;
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(Counts(), empty);
    EXPECT_EQ(b.m_pBitmap[0], nullptr);
}

TEST_F(OwnershipTest, StatesPointingAtADeletedDCDrawNothingAndNeverCrash) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(20, 20, 110, 72), "");
    b.LoadBitmaps(161, TRUE);
    b.SetTransparentModes(TRUE, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    b.m_dcBitmap[0].DeleteDC();  // every state points at this DC
    b.m_bDrawBorder = 0;
    for (UINT itemState : {0u, UINT(ODS_SELECTED), UINT(ODS_DISABLED)}) {
        auto picture = Render(b, itemState);
        EXPECT_EQ(picture->Count(kFace), 90 * 52) << itemState;
    }
    // A disabled silhouette in transparent mode with no region to fill fills nothing.
    b.LoadBitmaps(161, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    b.m_pBitmapRgn[3] = nullptr;
    Render(b, ODS_DISABLED);
    b.ApplySettings(nullptr, -1, FALSE);
}

TEST_F(OwnershipTest, DestroyingTheButtonReleasesEverythingItHeld) {
    const gdi::ObjectCounts before = Counts();
    HBITMAP back = MakeSolidBitmap(kParentW, kParentH, RGB(0, 64, 128));
    const gdi::ObjectCounts withSource = Counts();
    {
        COrvelButton& b = FullyDressed(back);
        b.SetTooltipText("tip", RGB(0, 0, 0), RGB(255, 255, 225));
        b.m_nCornerWidth = 12;
        b.m_nCornerHeight = 12;
        b.ApplySettings(nullptr, -1, FALSE);
        b.InvalidateRect(nullptr, TRUE);
        PumpUntilIdle();
        // A second button that only loaded a bitmap, never through a settings pass.
        COrvelButton& loose = AddButton(BS_PUSHBUTTON, CRect(150, 20, 240, 72));
        loose.LoadBitmaps(162, TRUE, 163);
        Destroy(loose);
        Destroy(b);
    }
    EXPECT_EQ(Counts(), withSource);
    ::DeleteObject(back);
    EXPECT_EQ(Counts(), before);
}

}  // namespace
}  // namespace control_test

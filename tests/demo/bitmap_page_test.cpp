// The Bitmap page driven as a person drives it: the circular picture list, giving a picture or None to the
// ticked states, the picked rectangle, the placement buttons, the transparent colours and mode, the
// transparency slider and follow mode.
#include "demo/pages/BitmapPage.h"
#include "pages_fixture.h"

namespace pages_test {
namespace {

class BitmapPage : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        ShowPageTab(2);
    }
    CBitmapPage& Page() { return PageAt<CBitmapPage>(2); }

    void Next() { ClickCenter(Page().m_btnNextBitmap); }
    void Previous() { ClickCenter(Page().m_btnPrevBitmap); }
    void ApplyShownPicture() { ClickCenter(Page().m_btnPreview); }
};

TEST_F(BitmapPage, StartsOnNoneAndWrapsRoundInBothDirections) {
    EXPECT_TRUE(Page().IsNoneEntry());
    EXPECT_EQ(Page().CurrentBitmapId(), UINT(IDB_NONE));
    Next();
    EXPECT_EQ(Page().CurrentBitmapId(), UINT(IDB_PICTURE_161));
    Previous();
    Previous();
    EXPECT_EQ(Page().CurrentBitmapId(), UINT(IDB_PICTURE_173));

    // Seventeen steps go once round the list from any entry.
    for (int i = 0; i < 17; ++i) Next();
    EXPECT_EQ(Page().CurrentBitmapId(), UINT(IDB_PICTURE_173));
    // The preview shows the entry's picture at its own size.
    EXPECT_EQ(Page().m_btnPreview.m_sizeBitmap[0], CSize(40, 40));
}

TEST_F(BitmapPage, TheKeyboardBrowsesAndAppliesAsWellAsTheMouse) {
    FocusOn(Page().m_btnNextBitmap);
    Key(VK_SPACE);
    EXPECT_EQ(Page().CurrentBitmapId(), UINT(IDB_PICTURE_161));
    FocusOn(Page().m_btnPreview);
    Key(VK_SPACE);
    EXPECT_EQ(Sample().m_sizeBitmap[0], CSize(28, 28));
}

TEST_F(BitmapPage, ThePreviewShowsEachPictureItBrowsesTo) {
    Next();  // 161, on a black background
    EXPECT_TRUE(ShowsColor(Page().m_btnPreview, RGB(0, 0, 0)));
    for (int i = 0; i < 9; ++i) Next();  // 179: a cross on pure green
    ASSERT_EQ(Page().CurrentBitmapId(), UINT(IDB_PICTURE_179));
    EXPECT_TRUE(ShowsColor(Page().m_btnPreview, RGB(0, 255, 0)));
}

TEST_F(BitmapPage, APictureGoesToTheTickedStatesAndNoneTakesItAway) {
    Next();  // 161, 28 x 28
    TickOnly({&Dlg().m_chkNormal, &Dlg().m_chkOver});
    ApplyShownPicture();
    EXPECT_NE(Sample().m_pBitmap[0], nullptr);
    EXPECT_NE(Sample().m_pBitmap[2], nullptr);
    EXPECT_EQ(Sample().m_pBitmap[1], nullptr);
    EXPECT_EQ(Sample().m_pBitmap[3], nullptr);
    EXPECT_EQ(Sample().m_sizeBitmap[0], CSize(28, 28));
    // Placed by its own size in the middle of the 90 x 52 sample.
    EXPECT_EQ(Sample().m_rcBitmap[0], CRect(31, 12, 59, 40));
    // The sample shows the preview's picture: its top rows, above the caption, match pixel for pixel.
    // Both are raised with follow on, so both pictures sit one pixel up and left of their rectangles.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 28; ++x) {
            ASSERT_EQ(ClientPixel(Sample().GetSafeHwnd(), 30 + x, 11 + y),
                      ClientPixel(Page().m_btnPreview.GetSafeHwnd(), 12 + x, 3 + y))
                << "picture pixel " << x << "," << y;
        }
    }

    // None with only Over ticked removes the over picture only.
    Previous();
    ASSERT_TRUE(Page().IsNoneEntry());
    TickOnly({&Dlg().m_chkOver});
    ApplyShownPicture();
    EXPECT_EQ(Sample().m_pBitmap[2], nullptr);
    EXPECT_EQ(Sample().m_bBitmapRgnValid[2], 0);
    EXPECT_NE(Sample().m_pBitmap[0], nullptr);
}

TEST_F(BitmapPage, APictureWithNothingTickedLoadsNothingButStillRefreshes) {
    Next();
    TickOnly({});
    Sample().m_rcCheck = CRect(0, 0, 20, 20);
    ApplyShownPicture();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Sample().m_pBitmap[s], nullptr) << "state " << s;
    EXPECT_EQ(Sample().m_rcCheck.Width(), 13);
}

TEST_F(BitmapPage, AnEmptyPickIsWidenedByOnePixelBothWays) {
    Next();
    ApplyShownPicture();
    HWND hPicker = Page().m_picker.GetSafeHwnd();
    Click(hPicker, 10, 5);
    RightClick(hPicker, 10, 15);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Sample().m_rcBitmap[s], CRect(10, 5, 11, 16)) << "state " << s;

    RightClick(hPicker, 70, 45);
    EXPECT_EQ(Sample().m_rcBitmap[0], CRect(10, 5, 70, 45));
}

TEST_F(BitmapPage, APositionButtonPutsAPickedPictureBackToItsOwnSize) {
    Next();  // 28 x 28
    ApplyShownPicture();
    HWND hPicker = Page().m_picker.GetSafeHwnd();
    Click(hPicker, 0, 0);
    RightClick(hPicker, 90, 52);
    ASSERT_EQ(Sample().m_rcBitmap[0], CRect(0, 0, 90, 52));

    // Inside the 2-pixel border plus one: (3, 3) to (87, 49).
    struct Case {
        COrvelButton CBitmapPage::*pButton;
        UINT nCode;
        CRect rcExpected;
    };
    const Case cases[] = {
        {&CBitmapPage::m_btnTopLeft, POS_TOP_LEFT, CRect(3, 3, 31, 31)},
        {&CBitmapPage::m_btnBottomRight, POS_BOTTOM_RIGHT, CRect(59, 21, 87, 49)},
        {&CBitmapPage::m_btnMiddleCenter, POS_MIDDLE_CENTER, CRect(31, 12, 59, 40)},
    };
    TickOnly({&Dlg().m_chkNormal});
    for (const Case& c : cases) {
        ClickCenter(Page().*c.pButton);
        EXPECT_EQ(Sample().m_nBitmapPosition[0], c.nCode);
        EXPECT_EQ(Sample().m_rcBitmap[0], c.rcExpected) << "code " << c.nCode;
        EXPECT_EQ(Sample().m_rcBitmap[1], CRect(0, 0, 90, 52));
    }
}

TEST_F(BitmapPage, ATransparentColourTurnsTransparentModeOnForEveryState) {
    TickOnly({&Dlg().m_chkNormal});
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    AnswerColorChooserWith(RGB(0, 0, 0));
    ClickCenter(Page().m_btnTransColor1);

    EXPECT_EQ(Sample().m_crTransparent1[0], RGB(0, 0, 0));
    EXPECT_EQ(Sample().m_crTransparent1[2], crFace);
    EXPECT_EQ(Sample().m_crTransparent2[0], crFace);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Sample().m_bTransparentMode[s], 1) << "state " << s;
    EXPECT_EQ(Page().m_btnTransparentMode.m_bChecked, 1);
    EXPECT_EQ(Page().m_btnTransColor1.m_crBackground[0], RGB(0, 0, 0));
}

TEST_F(BitmapPage, ACancelledTransparentColourChangesNoColourButShowsTheModeOn) {
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    CancelColorChooser();
    ClickCenter(Page().m_btnTransColor2);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(Sample().m_crTransparent2[s], crFace);
        EXPECT_EQ(Sample().m_bTransparentMode[s], 0);
    }
    EXPECT_EQ(Page().m_btnTransColor2.m_crBackground[0], crFace);
    EXPECT_EQ(Page().m_btnTransparentMode.m_bChecked, 1);
}

TEST_F(BitmapPage, TransparentModeToggleWritesTheTickedStatesAndRecaptions) {
    TickOnly({&Dlg().m_chkPushed});
    ClickCenter(Page().m_btnTransparentMode);
    EXPECT_EQ(Sample().m_bTransparentMode[1], 1);
    EXPECT_EQ(Sample().m_bTransparentMode[0], 0);
    EXPECT_EQ(Page().m_btnTransparentMode.m_strText[0], "Yes");
    ClickCenter(Page().m_btnTransparentMode);
    EXPECT_EQ(Sample().m_bTransparentMode[1], 0);
    EXPECT_EQ(Page().m_btnTransparentMode.m_strText[0], "No");
}

TEST_F(BitmapPage, TheSliderSetsAlphaAndItsLabelFromTheKeyboard) {
    Next();
    ApplyShownPicture();
    TickOnly({&Dlg().m_chkNormal});
    FocusOn(Page().m_sliderTransparency);
    Key(VK_END);
    EXPECT_EQ(TextOf(Page().m_stTransparency), "255");
    EXPECT_EQ(Sample().m_nAlpha[0], 255);
    Key(VK_HOME);
    EXPECT_EQ(TextOf(Page().m_stTransparency), "0");
    EXPECT_EQ(Sample().m_nAlpha[0], 0);
    EXPECT_EQ(Sample().m_nAlpha[1], 255);

    // At 0 the picture is invisible: the sample shows its face where the picture was (above the caption).
    for (int x = 30; x < 58; ++x)
        ASSERT_EQ(ClientPixel(Sample().GetSafeHwnd(), x, 12), ::GetSysColor(COLOR_BTNFACE)) << "x " << x;
}

TEST_F(BitmapPage, FollowGoesToTheDisabledStateAloneWhenOnlyDisabledIsTicked) {
    TickOnly({&Dlg().m_chkDisabled});
    ClickCenter(Page().m_btnFollow);
    EXPECT_EQ(Sample().m_bBitmapFollow[3], 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Sample().m_bBitmapFollow[s], 1) << "state " << s;
    EXPECT_EQ(Page().m_btnFollow.m_strText[0], "No");
}

TEST_F(BitmapPage, BrowsingAHundredTimesLeavesTheObjectCountsUnchanged) {
    ExpectObjectCountsKeptBy(
        [&] {
            Next();
            Previous();
        },
        [&] {
            for (int i = 0; i < 100; ++i) Next();
            for (int i = 0; i < 100; ++i) Previous();
        });
}

TEST_F(BitmapPage, AHundredPicturesAndEditsLeaveTheObjectCountsUnchanged) {
    ExpectObjectCountsKeptBy(
        [&] {
            Next();
            ApplyShownPicture();
            Previous();
            ApplyShownPicture();
        },
        [&] {
            for (int i = 0; i < 20; ++i) {
                Next();
                ApplyShownPicture();                       // a picture for every state
                ClickCenter(Page().m_btnBottomLeft);       // placement and refresh
                ClickCenter(Page().m_btnTransparentMode);  // a region-feeding switch
                Click(Page().m_picker.GetSafeHwnd(), i, i);
            }
            // Back to no picture, as at the start of the measurement.
            while (!Page().IsNoneEntry()) Next();
            ApplyShownPicture();
        });
}

}  // namespace
}  // namespace pages_test

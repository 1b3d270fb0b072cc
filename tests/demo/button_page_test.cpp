// The Button page driven by mouse and keyboard: kind, size, corners, check glyph, clipping, media and
// back-screen follow mode of the sample.
#include <algorithm>
#include <vector>

#include "demo/pages/ButtonPage.h"
#include "platform/user/dialog.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class ButtonPageTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        SelectTab(4);
    }
    CButtonPage& P() { return Page<CButtonPage>(4); }
    // Moves a slider to a position by keyboard: the thumb is put one short of it and the right arrow does the
    // last step, so the slider reports the way it does for a person.
    void SlideTo(CNotifySlider& slider, int nPos) {
        FocusOn(slider);
        slider.SetPos(nPos - 1);
        Key(VK_RIGHT);
        ASSERT_EQ(slider.GetPos(), nPos);
    }
    // Picks a list entry by keyboard, the way a drop-down list is walked.
    void Choose(CComboBox& combo, int nIndex) {
        FocusOn(combo);
        Key(VK_HOME);
        for (int i = 0; i < nIndex; ++i) Key(VK_DOWN);
        ASSERT_EQ(combo.GetCurSel(), nIndex);
    }
    CSize SampleSize() {
        CRect rc;
        Sample().GetWindowRect(&rc);
        return rc.Size();
    }
};

TEST_F(ButtonPageTest, StartsShowingWhatTheSampleIs) {
    EXPECT_EQ(P().m_cbType.GetCurSel(), 0);
    EXPECT_EQ(P().m_cbCursor.GetCurSel(), 0);
    EXPECT_EQ(P().m_cbOverSound.GetCurSel(), 0);
    EXPECT_EQ(P().m_cbPushedSound.GetCurSel(), 0);
    EXPECT_EQ(P().m_sliderWidth.GetPos(), 90);
    EXPECT_EQ(P().m_sliderHeight.GetPos(), 52);
    EXPECT_EQ(P().m_sliderCheckSize.GetPos(), 13);
    // The labels read what the thumbs stand on.
    EXPECT_STREQ(Text(P().m_stWidth), "90");
    EXPECT_STREQ(Text(P().m_stHeight), "52");
    EXPECT_STREQ(Text(P().m_stCornerWidth), "0");
    EXPECT_STREQ(Text(P().m_stCheckSize), "13");
    EXPECT_EQ(SampleSize(), CSize(90, 52));
    EXPECT_TRUE(P().m_picker.m_bPointMode);
    EXPECT_EQ(P().m_btnFollow.m_bChecked, 1);
    EXPECT_EQ(P().m_btnClipping.m_bChecked, 0);
    EXPECT_STREQ(P().m_btnClipping.GetText(STATE_PUSHED), "Yes");
    EXPECT_STREQ(P().m_btnClipping.GetText(STATE_NORMAL), "No");
}

TEST_F(ButtonPageTest, AOnePixelSampleDoesNotCrashAndGrowingBackRestoresTheChosenCorners) {
    SlideTo(P().m_sliderCornerWidth, 20);
    SlideTo(P().m_sliderCornerHeight, 10);
    EXPECT_EQ(Sample().m_nCornerWidth, 20);

    FocusOn(P().m_sliderWidth);
    Key(VK_HOME);
    FocusOn(P().m_sliderHeight);
    Key(VK_HOME);
    EXPECT_EQ(SampleSize(), CSize(1, 1));
    EXPECT_EQ(CRect(Sample().m_rcClient), CRect(0, 0, 1, 1));
    EXPECT_EQ(CRect(Sample().m_rcFocus), CRect(3, 3, -2, -2));
    EXPECT_STREQ(Text(P().m_stWidth), "1");
    EXPECT_STREQ(Text(P().m_stHeight), "1");
    // Hovering, pressing and focusing a one-pixel button must all paint safely.
    FocusOn(Sample());
    Click(Sample().GetSafeHwnd(), 0, 0);
    PumpUntilIdle();

    Key(VK_TAB);
    FocusOn(P().m_sliderWidth);
    Key(VK_END);
    FocusOn(P().m_sliderHeight);
    Key(VK_END);
    EXPECT_EQ(SampleSize(), CSize(90, 52));
    EXPECT_EQ(Sample().m_nCornerWidth, 20);
    EXPECT_EQ(Sample().m_nCornerHeight, 10);
    // Rounded corners cut the window: its very corner shows the dialog, its middle the sample.
    CRect rcSample;
    Sample().GetWindowRect(&rcSample);
    EXPECT_EQ(Pixel(rcSample.left, rcSample.top), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(::GetWindowRgn(Sample().GetSafeHwnd(), nullptr), NULLREGION);
}

TEST_F(ButtonPageTest, RoundedCornersShowTheDialogWhereTheyCutTheSampleAway) {
    SlideTo(P().m_sliderCornerWidth, 40);
    SlideTo(P().m_sliderCornerHeight, 20);
    CRect rcSample;
    Sample().GetWindowRect(&rcSample);
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    // Each corner's outermost pixels lie outside the ellipse: the square border drawn there before is gone.
    for (const POINT& pt : {POINT{rcSample.left, rcSample.top}, POINT{rcSample.right - 1, rcSample.top},
                            POINT{rcSample.left, rcSample.bottom - 1}, POINT{rcSample.right - 1, rcSample.bottom - 1},
                            POINT{rcSample.left + 1, rcSample.top + 1}})
        EXPECT_EQ(Pixel(pt.x, pt.y), crFace) << pt.x - rcSample.left << "," << pt.y - rcSample.top;
    // The middle of an edge is still the sample's border.
    EXPECT_NE(Pixel(rcSample.CenterPoint().x, rcSample.top), crFace);
}

TEST_F(ButtonPageTest, ShrinkingClearsTheOldExtentOfTheSample) {
    CRect rcBefore;
    Sample().GetWindowRect(&rcBefore);
    FocusOn(P().m_sliderWidth);
    Key(VK_HOME);
    // Where the right part of the sample was, the dialog shows again.
    EXPECT_EQ(Pixel(rcBefore.left + 60, rcBefore.top + 20), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ButtonPageTest, CheckBoxKindIsCheckedByAClickAndUncheckedByTheNextRefresh) {
    Choose(P().m_cbType, 3);  // "CheckBox"
    EXPECT_EQ(Sample().m_nButtonType, TYPE_CHECKBOX);
    EXPECT_EQ(Sample().m_bPushLike, 0);
    EXPECT_EQ(Sample().m_bChecked, 0);

    Click(Sample().GetSafeHwnd(), 45, 26);
    EXPECT_EQ(Sample().m_bChecked, 1);

    Choose(P().m_cbCursor, 1);  // any edit that refreshes the sample
    EXPECT_EQ(Sample().m_bChecked, 0);
}

TEST_F(ButtonPageTest, AKindChangeToPushLeavesNoCheckBehind) {
    // A checked check box or radio that becomes a push button is unchecked, and paints unpushed.
    for (int nKind : {3, 4, 1, 2}) {
        Choose(P().m_cbType, nKind);
        Sample().SendMessage(BM_SETCHECK, BST_CHECKED, 0);
        ASSERT_EQ(Sample().m_bChecked, 1) << "kind " << nKind;

        Choose(P().m_cbType, 0);  // "Push"
        EXPECT_EQ(Sample().m_bChecked, 0) << "kind " << nKind;
        EXPECT_EQ(Sample().SendMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED) << "kind " << nKind;
        Sample().UpdateWindow();
        EXPECT_NE(Sample().m_nState, STATE_PUSHED) << "kind " << nKind;
    }
}

TEST_F(ButtonPageTest, EveryKindChangeResetsAllTextRectanglesToTheClient) {
    const CRect rcClient(0, 0, 90, 52);
    for (int nKind : {3, 0, 4, 2, 0}) {
        for (int s = 0; s < 4; ++s) Sample().m_rcText[s] = CRect(1, 2, 3, 4);
        Choose(P().m_cbType, nKind);
        if (nKind == 0 || nKind == 2 || nKind == 4) {
            for (int s = 0; s < 4; ++s)
                EXPECT_EQ(CRect(Sample().m_rcText[s]), rcClient) << "kind " << nKind << " state " << s;
        }
    }
    EXPECT_EQ(Sample().m_nButtonType, TYPE_PUSH);
    EXPECT_EQ(Sample().m_bPushLike, 0);
}

TEST_F(ButtonPageTest, CheckGlyphTakesTheSizeAndThePickedPointUntilTheNextRefresh) {
    Choose(P().m_cbType, 3);
    SlideTo(P().m_sliderCheckSize, 40);
    EXPECT_EQ(CRect(Sample().m_rcCheck).Size(), CSize(40, 40));
    EXPECT_STREQ(Text(P().m_stCheckSize), "40");

    Click(P().m_picker.GetSafeHwnd(), 20, 6);
    EXPECT_EQ(CRect(Sample().m_rcCheck), CRect(20, 6, 60, 46));

    Choose(P().m_cbCursor, 2);
    EXPECT_EQ(CRect(Sample().m_rcCheck).Size(), CSize(13, 13));
}

TEST_F(ButtonPageTest, SoundsAndCursorGoToTheWholeButtonWhateverIsTicked) {
    TickOnly({});
    Choose(P().m_cbOverSound, 1);    // "Blop"
    Choose(P().m_cbPushedSound, 2);  // "Photo"
    Choose(P().m_cbCursor, 1);       // "Hand"
    EXPECT_EQ(Sample().m_nOverSound, UINT(IDR_WAVE_BLOP));
    EXPECT_EQ(Sample().m_nPushedSound, UINT(IDR_WAVE_PHOTO));
    EXPECT_EQ(Sample().m_bSoundEnabled, 1);
    EXPECT_NE(Sample().m_hCursor, nullptr);

    // And they show in use: the cursor over the sample, the sounds on hover and on press.
    MoveTo(Dlg().GetSafeHwnd(), 480, 8);
    const host::CursorId cursorElsewhere = Host().CurrentCursor();
    MoveTo(Sample().GetSafeHwnd(), 40, 20);
    MoveTo(Sample().GetSafeHwnd(), 45, 26);
    Advance(1000);
    EXPECT_NE(Host().CurrentCursor(), cursorElsewhere);
    Press(Sample().GetSafeHwnd(), 45, 26);
    Release(Sample().GetSafeHwnd(), 45, 26);
    std::vector<std::string> played;
    for (const host::SoundRecord& r : Sounds()) played.push_back(r.label);
    EXPECT_NE(std::find(played.begin(), played.end(), "#185"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "#187"), played.end());

    Choose(P().m_cbCursor, 0);  // "Default"
    EXPECT_EQ(Sample().m_hCursor, nullptr);
    Choose(P().m_cbOverSound, 0);
    EXPECT_EQ(Sample().m_nOverSound, 0u);
}

TEST_F(ButtonPageTest, ClippingGoesToTheTickedStatesOnly) {
    TickOnly({&Dlg().m_chkOver});
    ClickCenter(P().m_btnClipping);
    EXPECT_EQ(P().m_btnClipping.m_bChecked, 1);
    EXPECT_EQ((std::vector<int>{Sample().m_bClipping[0], Sample().m_bClipping[1], Sample().m_bClipping[2],
                                Sample().m_bClipping[3]}),
              (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(ButtonPageTest, AClipColourGoesToTheTickedStatesAndCancelChangesNothing) {
    const COLORREF crRed = RGB(255, 0, 0);
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    P().m_btnClipColor1.SetBackgroundColor(crRed, TRUE, crFace, crFace, crFace);
    TickOnly({&Dlg().m_chkPushed});

    RunWhenModalIdle([this] { ClickChooserButton(IDCANCEL); });
    ClickCenter(P().m_btnClipColor1);
    EXPECT_EQ(Sample().m_crClip1[1], crFace);

    // The chooser opens on the swatch's colour; OK takes it.
    RunWhenModalIdle([this] { ClickChooserButton(IDOK); });
    ClickCenter(P().m_btnClipColor1);
    EXPECT_EQ(Sample().m_crClip1[1], crRed);
    EXPECT_EQ(Sample().m_crClip1[0], crFace);
    EXPECT_EQ(Sample().m_crClip2[1], crFace);
    EXPECT_EQ(Sample().m_bClipping[1], 0) << "choosing a colour must not turn clipping on";
}

TEST_F(ButtonPageTest, FollowToggleSwitchesTheBackScreenFollowMode) {
    TickOnly({});
    ClickCenter(P().m_btnFollow);
    EXPECT_EQ(Sample().m_bBackScreenFollow, 0);
    ClickCenter(P().m_btnFollow);
    EXPECT_EQ(Sample().m_bBackScreenFollow, 1);
}

TEST_F(ButtonPageTest, AHundredEditsLeaveTheObjectCountsUnchanged) {
    auto edit = [this](int i) {
        switch (i % 6) {
            case 0:
                SlideTo(P().m_sliderWidth, 40 + i % 50);
                break;
            case 1:
                SlideTo(P().m_sliderCornerWidth, 5 + i % 30);
                break;
            case 2:
                SlideTo(P().m_sliderHeight, 20 + i % 30);
                break;
            case 3:
                Choose(P().m_cbType, i % 5);
                break;
            case 4:
                ClickCenter(P().m_btnClipping);
                break;
            case 5:
                Click(P().m_picker.GetSafeHwnd(), i % 60, i % 30);
                break;
        }
    };
    ExpectObjectCountsKeptBy(
        [&] {
            for (int i = 0; i < 6; ++i) edit(i);
        },
        [&] {
            for (int i = 6; i < 106; ++i) edit(i);
        });
}

// Moving the width or height slider put the sample at the top of the main dialog's children, and so first
// in its Tab order; the order stays what the template gives.
TEST_F(ButtonPageTest, ResizingTheSampleKeepsTheTabOrder) {
    auto tabOrder = [this] {
        std::vector<HWND> order;
        HWND hFirst = ::GetNextDlgTabItem(Dlg().GetSafeHwnd(), nullptr, FALSE);
        for (HWND h = hFirst; h != nullptr && order.size() < 200;) {
            order.push_back(h);
            h = ::GetNextDlgTabItem(Dlg().GetSafeHwnd(), h, FALSE);
            if (h == hFirst) break;
        }
        return order;
    };
    const std::vector<HWND> before = tabOrder();
    ASSERT_NE(std::find(before.begin(), before.end(), Sample().GetSafeHwnd()), before.end());
    SlideTo(P().m_sliderWidth, 60);
    SlideTo(P().m_sliderHeight, 40);
    EXPECT_EQ(SampleSize(), CSize(60, 40));
    EXPECT_EQ(tabOrder(), before);
}

}  // namespace
}  // namespace shell_test

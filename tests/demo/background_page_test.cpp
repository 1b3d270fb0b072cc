// The Background & Borders page driven as a person drives it: the colour chooser, the border sizes, the 3D
// effects and the follow toggle, each landing on the sample's ticked states only.
#include "demo/pages/BackgroundPage.h"
#include "pages_fixture.h"

namespace pages_test {
namespace {

// Clicks the buttons of a settings page and checks that each edit reaches the sample button only
// in the states ticked on the dialog. The sample's per-state arrays are indexed 0 normal, 1
// pushed, 2 over and 3 disabled. A test usually sets the ticks, arranges the colour chooser's
// answer if one is needed, clicks, and then reads the members or pixels. Edits also refresh the
// sample, with effects beyond the ticked states.
class BackgroundPage : public PageTest {
protected:
    CBackgroundPage& Page() { return PageAt<CBackgroundPage>(0); }
};

TEST_F(BackgroundPage, ChosenColourGoesToTheTickedStatesOnlyAndToTheSwatch) {
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF crRed = RGB(255, 0, 0);
    TickOnly({&Dlg().m_chkNormal, &Dlg().m_chkDisabled});

    // The answer has to be arranged before the click, because the click opens the chooser and the
    // colour is already applied when it returns.
    AnswerColorChooserWith(crRed);
    ClickCenter(Page().m_btnSetColor);

    EXPECT_EQ(Sample().m_crBackground[0], crRed);
    EXPECT_EQ(Sample().m_crBackground[1], crFace);
    EXPECT_EQ(Sample().m_crBackground[2], crFace);
    EXPECT_EQ(Sample().m_crBackground[3], crRed);
    // The swatch ignores the ticks: all four of its states take the chosen colour.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Page().m_btnSetColor.m_crBackground[s], crRed) << "swatch state " << s;
    // The sample shows its normal face (away from the caption), and the chooser opens on the last colour.
    EXPECT_EQ(ClientPixel(Sample().GetSafeHwnd(), 6, 5), crRed);
    EXPECT_EQ(Page().m_btnSetColor.GetBackgroundColor(STATE_NORMAL), crRed);
}

TEST_F(BackgroundPage, CancelledChooserChangesNeitherSwatchNorSample) {
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    CancelColorChooser();
    ClickCenter(Page().m_btnSetColor);

    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(Sample().m_crBackground[s], crFace) << "state " << s;
        EXPECT_EQ(Page().m_btnSetColor.m_crBackground[s], crFace) << "swatch state " << s;
    }
}

TEST_F(BackgroundPage, BorderAndEffectButtonsWriteOnlyTheOverStateWhenOnlyOverIsTicked) {
    struct Case {
        const char* name;
        COrvelButton CBackgroundPage::*pButton;
        // Points to a whole per-state array, so one loop can check border sizes and 3D effects
        // alike.
        int (COrvelButton::*pMember)[4];
        int nValue;
    };
    const Case cases[] = {
        {"0", &CBackgroundPage::m_btnBorder0, &COrvelButton::m_nBorderSize, 0},
        {"1", &CBackgroundPage::m_btnBorder1, &COrvelButton::m_nBorderSize, 1},
        {"2", &CBackgroundPage::m_btnBorder2, &COrvelButton::m_nBorderSize, 2},
        {"Flat", &CBackgroundPage::m_btnFlat, &COrvelButton::m_n3DEffect, EFFECT_FLAT},
        {"Down", &CBackgroundPage::m_btnDown, &COrvelButton::m_n3DEffect, EFFECT_DOWN},
        {"Up", &CBackgroundPage::m_btnUp, &COrvelButton::m_n3DEffect, EFFECT_UP},
    };
    TickOnly({&Dlg().m_chkOver});
    // The order of the rows matters: sizes 0, 1 and 2 follow each other, so a click on 1 or 2 that
    // did nothing would leave the previous size and fail. nBefore is read again for each row, and
    // the three unticked states must still match it.
    for (const Case& c : cases) {
        int nBefore[4];
        for (int s = 0; s < 4; ++s) nBefore[s] = (Sample().*c.pMember)[s];
        ClickCenter(Page().*c.pButton);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ((Sample().*c.pMember)[s], s == 2 ? c.nValue : nBefore[s]) << c.name << ", state " << s;
    }
}

TEST_F(BackgroundPage, BorderSizeZeroShowsTheFillRightUpToTheEdge) {
    const COLORREF crBlue = RGB(0, 0, 255);
    AnswerColorChooserWith(crBlue);
    ClickCenter(Page().m_btnSetColor);
    HWND hSample = Sample().GetSafeHwnd();
    EXPECT_NE(ClientPixel(hSample, 0, 0), crBlue);  // the 2-pixel raised border

    ClickCenter(Page().m_btnBorder0);
    ClickCenter(Page().m_btnFlat);
    // These are opposite corner pixels of the 90 by 52 sample. The first was not blue while the
    // border covered it, so blue here means the fill has reached the edge.
    EXPECT_EQ(ClientPixel(hSample, 0, 0), crBlue);
    EXPECT_EQ(ClientPixel(hSample, 89, 51), crBlue);
}

TEST_F(BackgroundPage, FollowToggleFlipsCaptionAndTheTickedStatesFlag) {
    // The toggle starts checked, so the first click turns it off, and only the pushed state's flag
    // drops to 0.
    TickOnly({&Dlg().m_chkPushed});
    ClickCenter(Page().m_btnFollow);
    EXPECT_EQ(Page().m_btnFollow.m_bChecked, 0);
    EXPECT_EQ(Page().m_btnFollow.m_strText[0], "No");
    EXPECT_EQ(Page().m_btnFollow.m_strText[1], "No");
    EXPECT_EQ(Sample().m_bFollowBackground[1], 0);
    EXPECT_EQ(Sample().m_bFollowBackground[0], 1);
    EXPECT_EQ(Sample().m_bFollowBackground[2], 1);

    // The space bar works the toggle as well as the mouse.
    FocusOn(Page().m_btnFollow);
    Key(VK_SPACE);
    EXPECT_EQ(Page().m_btnFollow.m_bChecked, 1);
    EXPECT_EQ(Page().m_btnFollow.m_strText[0], "Yes");
    EXPECT_EQ(Sample().m_bFollowBackground[1], 1);
}

TEST_F(BackgroundPage, EveryClickRefreshesTheSampleEvenWithNothingTicked) {
    TickOnly({});
    // The patterns are uneven, 0 1 0 1 and 0 0 0 1, so a refresh that left all states alike would
    // be caught. The 20-pixel glyph set below is a marker: its return to 13 shows that the refresh
    // ran although no state was ticked.
    for (int s = 0; s < 4; ++s) {
        Sample().m_bTransparentMode[s] = (s % 2);
        Sample().m_bClipping[s] = (s == 3);
    }
    Sample().m_rcCheck = CRect(0, 0, 20, 20);
    const int nBorder0 = Sample().m_nBorderSize[0];

    ClickCenter(Page().m_btnBorder1);

    EXPECT_EQ(Sample().m_nBorderSize[0], nBorder0);
    // The refresh puts the glyph back to its standard size and gives back the user's switches.
    EXPECT_EQ(Sample().m_rcCheck.Width(), 13);
    EXPECT_EQ(Sample().m_rcCheck.Height(), 13);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(Sample().m_bTransparentMode[s], s % 2) << "state " << s;
        EXPECT_EQ(Sample().m_bClipping[s], s == 3 ? 1 : 0) << "state " << s;
    }
}

TEST_F(BackgroundPage, AnEditLeavesACheckBoxSampleUnchecked) {
    Sample().m_nButtonType = TYPE_CHECKBOX;
    Sample().SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    // Without this check the final 0 could mean that the box was never checked at all.
    ASSERT_EQ(Sample().m_bChecked, 1);
    ClickCenter(Page().m_btnDown);
    EXPECT_EQ(Sample().m_bChecked, 0);
}

TEST_F(BackgroundPage, AHundredEditsLeaveTheObjectCountsUnchanged) {
    ExpectObjectCountsKeptBy(
        [&] {
            ClickCenter(Page().m_btnBorder1);
            ClickCenter(Page().m_btnBorder2);
        },
        [&] {
            COrvelButton CBackgroundPage::*const buttons[] = {&CBackgroundPage::m_btnBorder0, &CBackgroundPage::m_btnUp,
                                                              &CBackgroundPage::m_btnBorder2,
                                                              &CBackgroundPage::m_btnFollow};
            // Each button gets 25 clicks. That is an odd number, so follow ends off: the counts
            // must hold even though the settings do not return to where they began.
            for (int i = 0; i < 100; ++i) ClickCenter(Page().*buttons[i % 4]);
        });
}

}  // namespace
}  // namespace pages_test

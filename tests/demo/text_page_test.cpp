// The Text page driven as a person drives it: caption, font, size, colour, style boxes, placement buttons,
// the text rectangle picker with Reset, follow mode and the tooltip.
#include <algorithm>
#include <vector>

#include "demo/pages/ButtonPage.h"
#include "demo/pages/TextPage.h"
#include "pages_fixture.h"

namespace pages_test {
namespace {

class TextPage : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        ShowPageTab(1);
    }
    CTextPage& Page() { return PageAt<CTextPage>(1); }
};

TEST_F(TextPage, TypedCaptionGoesToTheTickedStatesAtEachKeystroke) {
    const CString strDefault = Sample().m_strText[1];
    TickOnly({&Dlg().m_chkNormal, &Dlg().m_chkOver});
    ClickCenter(Page().m_editText);
    Type("Go");
    EXPECT_EQ(Sample().m_strText[0], "Go");
    EXPECT_EQ(Sample().m_strText[2], "Go");
    EXPECT_EQ(Sample().m_strText[1], strDefault);

    // Clearing the edit clears the caption of the ticked states.
    Key(VK_BACK);
    EXPECT_EQ(Sample().m_strText[0], "G");
    Key(VK_BACK);
    EXPECT_EQ(Sample().m_strText[0], "");
    EXPECT_EQ(Sample().m_strText[2], "");
}

TEST_F(TextPage, FontAndSizeTakeTheSelectedListItems) {
    ASSERT_GT(Page().m_cbFont.GetCount(), 1);
    FocusOn(Page().m_cbFont);
    Key(VK_DOWN);  // from the first face to the second
    CString strFace;
    Page().m_cbFont.GetLBText(1, strFace);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Sample().m_strFontName[s], strFace) << "state " << s;

    EXPECT_EQ(Page().m_cbSize.GetCurSel(), 2);  // "12" shown from the start
    FocusOn(Page().m_cbSize);
    Key(VK_DOWN);
    Key(VK_DOWN);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Sample().m_nFontHeight[s], 16) << "state " << s;
}

TEST_F(TextPage, StyleBoxesSetAndClearTheirBitPerTickedState) {
    TickOnly({&Dlg().m_chkNormal});
    ClickCenter(Page().m_chkBold);
    TickOnly({&Dlg().m_chkOver});
    ClickCenter(Page().m_chkItalic);

    EXPECT_EQ(Sample().m_nTextStyle[0], TEXTSTYLE_BOLD);
    EXPECT_EQ(Sample().m_nTextStyle[2], TEXTSTYLE_ITALIC);
    EXPECT_EQ(Sample().m_nTextStyle[1], 0u);
    EXPECT_EQ(Sample().m_nTextStyle[3], 0u);

    // Each state keeps its other bits when one box is cleared.
    TickOnly({&Dlg().m_chkNormal, &Dlg().m_chkOver});
    ClickCenter(Page().m_chkUnderline);
    ClickCenter(Page().m_chkStrikeout);
    ClickCenter(Page().m_chkUnderline);
    EXPECT_EQ(Sample().m_nTextStyle[0], TEXTSTYLE_BOLD | TEXTSTYLE_STRIKEOUT);
    EXPECT_EQ(Sample().m_nTextStyle[2], TEXTSTYLE_ITALIC | TEXTSTYLE_STRIKEOUT);
}

TEST_F(TextPage, EachPositionButtonStoresItsPlacementCode) {
    struct Case {
        COrvelButton CTextPage::*pButton;
        UINT nCode;
    };
    const Case cases[] = {
        {&CTextPage::m_btnTopLeft, POS_TOP_LEFT},           {&CTextPage::m_btnTopCenter, POS_TOP_CENTER},
        {&CTextPage::m_btnTopRight, POS_TOP_RIGHT},         {&CTextPage::m_btnMiddleLeft, POS_MIDDLE_LEFT},
        {&CTextPage::m_btnMiddleCenter, POS_MIDDLE_CENTER}, {&CTextPage::m_btnMiddleRight, POS_MIDDLE_RIGHT},
        {&CTextPage::m_btnBottomLeft, POS_BOTTOM_LEFT},     {&CTextPage::m_btnBottomCenter, POS_BOTTOM_CENTER},
        {&CTextPage::m_btnBottomRight, POS_BOTTOM_RIGHT},   {&CTextPage::m_btnWrapLeft, POS_WRAP_LEFT},
        {&CTextPage::m_btnWrapCenter, POS_WRAP_CENTER},     {&CTextPage::m_btnWrapRight, POS_WRAP_RIGHT},
    };
    TickOnly({&Dlg().m_chkDisabled});
    for (const Case& c : cases) {
        ClickCenter(Page().*c.pButton);
        EXPECT_EQ(Sample().m_nTextPosition[3], c.nCode) << "code " << c.nCode;
    }
    EXPECT_EQ(Sample().m_nTextPosition[0], POS_MIDDLE_CENTER);
}

TEST_F(TextPage, PositionButtonsShowTheirArrowsWithAOnePixelBorder) {
    for (COrvelButton* pButton : {&Page().m_btnTopLeft, &Page().m_btnWrapRight}) {
        EXPECT_NE(pButton->m_pBitmap[0], nullptr);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(pButton->m_nBorderSize[s], 1);
        // The focus rectangle is on; the keyboard cues keep it hidden until the keyboard is used.
        EXPECT_EQ(pButton->m_bDrawFocusRect, 1);
        // The black arrow is drawn on the button's face.
        EXPECT_TRUE(ShowsColor(*pButton, RGB(0, 0, 0)));
    }
}

TEST_F(TextPage, PickedRectangleGoesToTheTickedStatesNormalised) {
    TickOnly({&Dlg().m_chkPushed});
    const CRect rcNormal = Sample().m_rcText[0];
    HWND hPicker = Page().m_picker.GetSafeHwnd();
    Click(hPicker, 50, 40);
    RightClick(hPicker, 10, 5);
    EXPECT_EQ(Sample().m_rcText[1], CRect(10, 5, 50, 40));
    EXPECT_EQ(Sample().m_rcText[0], rcNormal);
}

TEST_F(TextPage, ResetGivesTheTickedStatesTheWholePickerAreaOneMessageLater) {
    HWND hPicker = Page().m_picker.GetSafeHwnd();
    Click(hPicker, 20, 10);
    RightClick(hPicker, 30, 20);
    ASSERT_EQ(Sample().m_rcText[0], CRect(20, 10, 30, 20));

    // The click itself only re-arms the picker; its repaint announces the change to the page.
    ClickCenter(Page().m_btnReset);
    CRect rcPicker;
    Page().m_picker.GetClientRect(&rcPicker);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Sample().m_rcText[s], rcPicker) << "state " << s;
}

TEST_F(TextPage, ResetDoesNotTouchTheSampleBeforeThePickerRepaints) {
    Sample().m_rcText[0] = CRect(1, 2, 3, 4);
    ::SendMessage(Page().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_TEXT_RESET, BN_CLICKED),
                  reinterpret_cast<LPARAM>(Page().m_btnReset.GetSafeHwnd()));
    EXPECT_EQ(Sample().m_rcText[0], CRect(1, 2, 3, 4));
    PumpUntilIdle();
    EXPECT_EQ(Sample().m_rcText[0], CRect(0, 0, 90, 52));
}

// Once the Button page had made the sample narrower than the picker, Reset gave a text rectangle wider than
// the sample, so a wrapped caption ran past its right edge on one line instead of wrapping inside it.
TEST_F(TextPage, ResetOnANarrowedSampleWrapsTheCaptionInsideIt) {
    ShowPageTab(4);
    FocusOn(PageAt<CButtonPage>(4).m_sliderWidth);
    for (int i = 0; i < 30; ++i) Key(VK_LEFT);
    ASSERT_EQ(CRect(Sample().m_rcClient), CRect(0, 0, 60, 52));
    ShowPageTab(1);
    ClickCenter(Page().m_editText);
    Type("Hello world");
    for (int s = 0; s < 4; ++s) Sample().m_strFontName[s] = "DejaVu Serif", Sample().m_nFontHeight[s] = 16;
    ClickCenter(Page().m_btnWrapLeft);
    ClickCenter(Page().m_btnReset);
    EXPECT_EQ(Sample().m_rcText[0], Sample().m_rcClient);

    // The caption's ink inside the border, in rows: two lines of it.
    const std::vector<COLORREF> pixels = ClientPixels(Sample());
    ASSERT_EQ(pixels.size(), 60u * 52u);
    const COLORREF crBack = Sample().m_crBackground[0];
    int nLines = 0;
    bool bInLine = false;
    for (int y = 3; y < 49; ++y) {
        bool bInk = false;
        for (int x = 3; x < 57; ++x) bInk = bInk || pixels[std::size_t(y * 60 + x)] != crBack;
        nLines += bInk && !bInLine;
        bInLine = bInk;
    }
    EXPECT_EQ(nLines, 2);
}

TEST_F(TextPage, FollowGoesToTheDisabledStateAloneWhenOnlyDisabledIsTicked) {
    TickOnly({&Dlg().m_chkDisabled});
    ClickCenter(Page().m_btnFollow);
    EXPECT_EQ(Sample().m_bTextFollow[3], 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Sample().m_bTextFollow[s], 1) << "state " << s;
    EXPECT_EQ(Page().m_btnFollow.m_strText[0], "No");
}

TEST_F(TextPage, ChosenTextColourShowsInTheCaption) {
    const COLORREF crGreen = RGB(0, 160, 0);
    AnswerColorChooserWith(crGreen);
    ClickCenter(Page().m_btnSetColor);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Sample().m_crText[s], crGreen) << "state " << s;
    // Anti-aliased glyphs blend into the face, so look for green-dominated pixels rather than the exact colour.
    int nGreen = 0;
    for (COLORREF px : ClientPixels(Sample())) {
        if (GetGValue(px) > GetRValue(px) + 40 && GetGValue(px) > GetBValue(px) + 40) ++nGreen;
    }
    EXPECT_GT(nGreen, 10);
}

TEST_F(TextPage, TooltipIgnoresApplyToAndTakesTheSwatchColours) {
    TickOnly({});
    const CString strCaption = Sample().m_strText[0];

    // A colour chosen before any text already gives the sample its tooltip, with an empty text.
    AnswerColorChooserWith(RGB(0, 0, 128));
    ClickCenter(Page().m_btnTipBackColor);
    ASSERT_NE(Sample().m_ToolTip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Sample().m_ToolTip.GetToolCount(), 1);
    EXPECT_EQ(Sample().m_ToolTip.GetTipBkColor(), RGB(0, 0, 128));
    EXPECT_EQ(Sample().m_ToolTip.GetTipTextColor(), ::GetSysColor(COLOR_INFOTEXT));

    ClickCenter(Page().m_editTipText);
    Type("Hello");
    EXPECT_EQ(Sample().m_ToolTip.GetToolCount(), 1);  // the one tool, updated at each keystroke
    EXPECT_EQ(Sample().m_ToolTip.GetTipBkColor(), RGB(0, 0, 128));
    EXPECT_EQ(Sample().m_strText[0], strCaption);

    // Resting the mouse on the sample brings the tip up in its colours.
    MoveTo(Sample().GetSafeHwnd(), 40, 20);
    MoveTo(Sample().GetSafeHwnd(), 41, 21);
    Advance(1500);
    ASSERT_TRUE(Sample().m_ToolTip.IsWindowVisible());
    EXPECT_TRUE(ShowsColor(Sample().m_ToolTip, RGB(0, 0, 128)));
}

TEST_F(TextPage, AHundredEditsLeaveTheObjectCountsUnchanged) {
    ExpectObjectCountsKeptBy(
        [&] {
            ClickCenter(Page().m_chkBold);
            ClickCenter(Page().m_chkBold);
            ClickCenter(Page().m_editText);
            Type("a");
        },
        [&] {
            for (int i = 0; i < 25; ++i) {
                ClickCenter(Page().m_chkBold);
                ClickCenter(Page().m_btnTopLeft);
                ClickCenter(Page().m_btnWrapCenter);
                Click(Page().m_picker.GetSafeHwnd(), i, i);
            }
        });
}

}  // namespace
}  // namespace pages_test

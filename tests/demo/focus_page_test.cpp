// The Focus page driven by mouse and keyboard: the ten sliders and their labels, the style boxes and the
// focus-rectangle picker with Reset.
#include "demo/pages/FocusPage.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

// Drives the Focus page's controls and checks that the page's labels and the sample button's focus
// members follow. A table of member pointers ties each slider to its label and its sample member,
// so the same loops cover all ten. SetUp brings the page to the front, which also lets the picker
// paint and announce its rectangle. The first test uses the base fixture instead, because it needs
// the page while it is still hidden.
class FocusPageTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        SelectTab(3);
    }
    CFocusPage& P() { return Page<CFocusPage>(3); }
};

// One slider with the label that shows its value and the sample member that stores it. The range
// runs from -nLimit to nLimit; pszMin and pszMax are the label's texts at those ends, with a
// percent sign for the colours and none for the text size.
struct SliderCase {
    const char* name;
    CNotifySlider CFocusPage::*pSlider;
    CStatic CFocusPage::*pLabel;
    int COrvelButton::*pMember;
    int nLimit;
    const char* pszMin;
    const char* pszMax;
};
// The order matters: a row's index plus 1 is its slider's tag, so "back red" is 1 and "text size"
// is 10. A new slider also changes the foreign tags and the % 10 used further down.
const SliderCase kSliderCases[] = {
    {"back red", &CFocusPage::m_sldBackRed, &CFocusPage::m_stBackRed, &COrvelButton::m_nFocusBackRed, 400, "-400%",
     "400%"},
    {"back green", &CFocusPage::m_sldBackGreen, &CFocusPage::m_stBackGreen, &COrvelButton::m_nFocusBackGreen, 400,
     "-400%", "400%"},
    {"back blue", &CFocusPage::m_sldBackBlue, &CFocusPage::m_stBackBlue, &COrvelButton::m_nFocusBackBlue, 400, "-400%",
     "400%"},
    {"border red", &CFocusPage::m_sldBorderRed, &CFocusPage::m_stBorderRed, &COrvelButton::m_nFocusBorderRed, 400,
     "-400%", "400%"},
    {"border green", &CFocusPage::m_sldBorderGreen, &CFocusPage::m_stBorderGreen, &COrvelButton::m_nFocusBorderGreen,
     400, "-400%", "400%"},
    {"border blue", &CFocusPage::m_sldBorderBlue, &CFocusPage::m_stBorderBlue, &COrvelButton::m_nFocusBorderBlue, 400,
     "-400%", "400%"},
    {"text red", &CFocusPage::m_sldTextRed, &CFocusPage::m_stTextRed, &COrvelButton::m_nFocusTextRed, 400, "-400%",
     "400%"},
    {"text green", &CFocusPage::m_sldTextGreen, &CFocusPage::m_stTextGreen, &COrvelButton::m_nFocusTextGreen, 400,
     "-400%", "400%"},
    {"text blue", &CFocusPage::m_sldTextBlue, &CFocusPage::m_stTextBlue, &COrvelButton::m_nFocusTextBlue, 400, "-400%",
     "400%"},
    {"text size", &CFocusPage::m_sldSize, &CFocusPage::m_stSize, &COrvelButton::m_nFocusTextSize, 100, "-100", "100"},
};

TEST_F(MainDialogTest, FocusPageIsSetUpBeforeItIsFirstShownAndItsPickerSpeaksOnlyThen) {
    CFocusPage& page = Page<CFocusPage>(3);
    ASSERT_FALSE(page.IsWindowVisible());
    int nTag = 1;
    // Tags run in the table's order: background, border, text colours, then the size.
    for (const SliderCase& c : kSliderCases) {
        CNotifySlider& slider = page.*c.pSlider;
        EXPECT_EQ(slider.m_nTag, nTag++) << c.name;
        EXPECT_EQ(slider.GetRangeMin(), -c.nLimit) << c.name;
        EXPECT_EQ(slider.GetRangeMax(), c.nLimit) << c.name;
        // The thumb agrees with the label's "0" and the sample's 0.
        EXPECT_EQ(slider.GetPos(), 0) << c.name;
        EXPECT_STREQ(Text(page.*c.pLabel), "0") << c.name;
    }
    EXPECT_TRUE(page.m_picker.m_bChanged) << "a hidden picker has not painted, so it has not announced yet";

    // A rectangle the picker would not report, so the check below can pass only if showing the
    // page makes the picker announce its own.
    Sample().m_rcFocus = CRect(0, 0, 1, 1);
    SelectTab(3);
    EXPECT_FALSE(page.m_picker.m_bChanged);
    // The sample is 90 x 52 pixels, so this is its area less 3 on each side: 90 - 3 = 87 and 52 -
    // 3 = 49.
    EXPECT_EQ(CRect(Sample().m_rcFocus), CRect(3, 3, 87, 49));
}

TEST_F(FocusPageTest, EverySliderAtItsEndsShowsAndStoresItsLimits) {
    for (const SliderCase& c : kSliderCases) {
        FocusOn(P().*c.pSlider);
        Key(VK_HOME);
        EXPECT_STREQ(Text(P().*c.pLabel), c.pszMin) << c.name;
        EXPECT_EQ(Sample().*c.pMember, -c.nLimit) << c.name;
        Key(VK_END);
        EXPECT_STREQ(Text(P().*c.pLabel), c.pszMax) << c.name;
        EXPECT_EQ(Sample().*c.pMember, c.nLimit) << c.name;
    }
}

TEST_F(FocusPageTest, DraggingASliderToTheLeftEndReadsMinus400Percent) {
    CNotifySlider& slider = P().m_sldBorderGreen;
    CRect rcThumb;
    slider.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
    const CPoint pt = rcThumb.CenterPoint();
    Press(slider.GetSafeHwnd(), pt.x, pt.y);
    // The drag starts at the thumb's centre, at value 0, and 200 pixels must be enough to reach
    // the left end, where the value stops at -400.
    MoveTo(slider.GetSafeHwnd(), pt.x - 200, pt.y);
    Release(slider.GetSafeHwnd(), pt.x - 200, pt.y);
    EXPECT_STREQ(Text(P().m_stBorderGreen), "-400%");
    EXPECT_EQ(Sample().m_nFocusBorderGreen, -400);
}

TEST_F(FocusPageTest, ReportsWithAForeignTagAreIgnored) {
    // Valid tags are 1 to 10, so 0 and 11 are the nearest misses on either side. WPARAM is
    // unsigned, which turns -1 into its largest value.
    for (WPARAM nTag : {WPARAM(0), WPARAM(11), WPARAM(-1)}) {
        P().PostMessage(WM_SLIDER_CHANGED, nTag, 77);
        PumpUntilIdle();
    }
    for (const SliderCase& c : kSliderCases) {
        EXPECT_EQ(Sample().*c.pMember, 0) << c.name;
        EXPECT_STREQ(Text(P().*c.pLabel), "0") << c.name;
    }
}

TEST_F(FocusPageTest, StyleBoxesSetAndClearOnlyTheirOwnBit) {
    ClickCenter(P().m_chkStrikeout);
    ClickCenter(P().m_chkBold);
    EXPECT_EQ(Sample().m_nFocusTextStyle, TEXTSTYLE_STRIKEOUT | TEXTSTYLE_BOLD);
    ClickCenter(P().m_chkItalic);
    ClickCenter(P().m_chkUnderline);
    ClickCenter(P().m_chkStrikeout);
    // Strikeout was clicked twice and is off again, while the other three bits stay as they were
    // set.
    EXPECT_EQ(Sample().m_nFocusTextStyle, TEXTSTYLE_BOLD | TEXTSTYLE_ITALIC | TEXTSTYLE_UNDERLINE);
    // The focus effect belongs to the whole button: "Apply to" has no say.
    TickOnly({});
    ClickCenter(P().m_chkBold);
    EXPECT_EQ(Sample().m_nFocusTextStyle, TEXTSTYLE_ITALIC | TEXTSTYLE_UNDERLINE);
}

TEST_F(FocusPageTest, APickBecomesTheSamplesFocusRectangleAndResetRestoresIt) {
    const CRect rcDefault(3, 3, 87, 49);
    EXPECT_EQ(CRect(Sample().m_rcFocus), rcDefault);

    // The sample gets the focus first, so that the check after the clicks can tell whether picking
    // took it away.
    FocusOn(Sample());
    HWND hPicker = P().m_picker.GetSafeHwnd();
    Click(hPicker, 70, 40);
    RightClick(hPicker, 0, 0);  // the frame counts
    // The two clicks are opposite corners: (70, 40) from the left button and (0, 0) from the right
    // one.
    EXPECT_EQ(CRect(Sample().m_rcFocus), CRect(0, 0, 70, 40));
    EXPECT_EQ(::GetFocus(), Sample().GetSafeHwnd()) << "picking must not take the focus from the sample";

    ClickCenter(P().m_btnReset);
    // Reset has to change both the picker's own rectangle and the sample's; checking one alone
    // would miss the two drifting apart.
    EXPECT_EQ(CRect(P().m_picker.m_rcPicked), rcDefault);
    EXPECT_EQ(CRect(Sample().m_rcFocus), rcDefault);
}

TEST_F(FocusPageTest, AHundredEditsLeaveTheObjectCountsUnchanged) {
    auto edit = [this](int i) {
        // Step i picks everything from its number. Step 7 moves "text green" right, clicks Bold
        // and picks at (12, 12); step 10 moves "back red" left, clicks Bold, picks at (15, 15) and
        // then presses Reset. As 10 is even, a slider's steps are all odd or all even, so each one
        // moves in a single direction.
        const SliderCase& c = kSliderCases[i % 10];
        FocusOn(P().*c.pSlider);
        Key(i % 2 ? VK_RIGHT : VK_LEFT);
        ClickCenter(i % 3 ? P().m_chkBold : P().m_chkItalic);
        Click(P().m_picker.GetSafeHwnd(), 5 + i % 40, 5 + i % 20);
        if (i % 10 == 0) ClickCenter(P().m_btnReset);
    };
    // edit(0) is passed as a step of its own, apart from the hundred. It already goes through a
    // slider, a style box, the picker and Reset.
    ExpectObjectCountsKeptBy([&] { edit(0); },
                             [&] {
                                 for (int i = 1; i <= 100; ++i) edit(i);
                             });
}

}  // namespace
}  // namespace shell_test

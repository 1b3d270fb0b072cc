// The rectangle picker, the notifying slider and the font list, each bound from a page template to a small
// host page that records what they announce.
#include <strings.h>

#include <algorithm>
#include <utility>

#include "demo/controls/FontNameCombo.h"
#include "demo/controls/NotifySlider.h"
#include "demo/controls/RectPicker.h"
#include "demo/pages/TextPage.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

constexpr COLORREF kPickColor = RGB(200, 215, 230);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The Focus page's template with only a picker and one slider bound, counting their reports.
class ControlHost : public CDialog {
public:
    ControlHost() : CDialog(IDD_FOCUS_PAGE, nullptr) {}

    CRectPicker m_picker;
    CNotifySlider m_slider;
    int m_nPickerReports = 0;
    CRect m_rcAtReport;
    std::vector<std::pair<WPARAM, LPARAM>> m_sliderReports;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_FOCUS_PICKER, m_picker);
        DDX_Control(pDX, IDC_FOCUS_BACK_RED, m_slider);
    }
    void OnOK() override {}
    void OnCancel() override {}

    LRESULT OnPickerChanged(WPARAM, LPARAM) {
        ++m_nPickerReports;
        m_rcAtReport = m_picker.m_rcPicked;
        return 0;
    }
    LRESULT OnSliderChanged(WPARAM wParam, LPARAM lParam) {
        m_sliderReports.emplace_back(wParam, lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlHost, CDialog)
ON_MESSAGE(WM_RECTPICKER_CHANGED, OnPickerChanged)
ON_MESSAGE(WM_SLIDER_CHANGED, OnSliderChanged)
END_MESSAGE_MAP()

class PageControls : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        // The host takes the tab control's place so that nothing covers it.
        Dlg().m_tabPages.ShowWindow(SW_HIDE);
        ASSERT_TRUE(host_.Create(IDD_FOCUS_PAGE, &Dlg()));
        host_.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        host_.m_slider.m_nTag = 7;
        PumpUntilIdle();
        host_.m_nPickerReports = 0;
        host_.m_sliderReports.clear();
    }
    void TearDown() override {
        if (host_.GetSafeHwnd() != nullptr) host_.DestroyWindow();
        MainDialogTest::TearDown();
    }

    HWND Picker() { return host_.m_picker.GetSafeHwnd(); }
    HWND Slider() { return host_.m_slider.GetSafeHwnd(); }
    // A point on the slider's channel at a fraction of its width.
    POINT SliderPoint(double fraction) {
        CRect rc;
        host_.m_slider.GetClientRect(&rc);
        return {LONG(rc.Width() * fraction), rc.Height() / 2};
    }

    ControlHost host_;
};

TEST_F(PageControls, PickerStartsWithItsWholeClientAndAnnouncesNothing) {
    CRect rc;
    host_.m_picker.GetClientRect(&rc);
    EXPECT_EQ(CRect(host_.m_picker.m_rcCorners), rc);
    EXPECT_EQ(CRect(host_.m_picker.m_rcPicked), rc);
    EXPECT_EQ(host_.m_nPickerReports, 0);
    // The sample's size, so that its pixels are the sample's.
    EXPECT_EQ(rc.Size(), CSize(90, 52));
}

TEST_F(PageControls, PickerNormalisesAPickMadeRightToLeftAndPaintsIt) {
    Click(Picker(), 50, 30);
    RightClick(Picker(), 10, 5);
    EXPECT_EQ(CRect(host_.m_picker.m_rcCorners), CRect(50, 30, 10, 5));
    EXPECT_EQ(CRect(host_.m_picker.m_rcPicked), CRect(10, 5, 50, 30));
    EXPECT_EQ(host_.m_rcAtReport, CRect(10, 5, 50, 30));
    EXPECT_EQ(host_.m_nPickerReports, 2);

    EXPECT_EQ(ClientPixel(Picker(), 0, 0), kBlack);  // the frame
    EXPECT_EQ(ClientPixel(Picker(), 10, 5), kPickColor);
    EXPECT_EQ(ClientPixel(Picker(), 49, 29), kPickColor);
    EXPECT_EQ(ClientPixel(Picker(), 50, 30), kWhite);  // right and bottom are outside
    EXPECT_EQ(ClientPixel(Picker(), 9, 5), kWhite);
}

TEST_F(PageControls, PickerClicksNeitherPressNorFocusNorClick) {
    HWND hFocus = ::GetFocus();
    Click(Picker(), 20, 20);
    EXPECT_EQ(::GetFocus(), hFocus);
    EXPECT_EQ(host_.m_picker.SendMessage(BM_GETSTATE) & BST_PUSHED, 0);
}

TEST_F(PageControls, TwoClicksBeforeARepaintGiveOneAnnouncement) {
    host_.m_picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    host_.m_picker.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 20));
    PumpUntilIdle();
    EXPECT_EQ(host_.m_nPickerReports, 1);
    EXPECT_EQ(host_.m_rcAtReport, CRect(4, 4, 40, 20));
}

TEST_F(PageControls, SamePointForBothCornersGivesAnEmptyPickThatIsStillAnnounced) {
    Click(Picker(), 30, 20);
    RightClick(Picker(), 30, 20);
    EXPECT_EQ(host_.m_nPickerReports, 2);
    EXPECT_TRUE(host_.m_rcAtReport.IsRectEmpty());
    EXPECT_EQ(ClientPixel(Picker(), 30, 20), kWhite);
}

TEST_F(PageControls, PointModeMarksOnlyTheFirstCornerAndRightClicksAnnounceNothing) {
    host_.m_picker.m_bPointMode = TRUE;
    Click(Picker(), 40, 20);
    EXPECT_EQ(host_.m_nPickerReports, 1);
    EXPECT_EQ(ClientPixel(Picker(), 40, 20), kBlack);
    EXPECT_EQ(ClientPixel(Picker(), 41, 21), kBlack);
    EXPECT_EQ(ClientPixel(Picker(), 42, 20), kWhite);
    EXPECT_EQ(ClientPixel(Picker(), 45, 25), kWhite);  // no rectangle fill in point mode

    // A right click above and left of the dot moves the dot to the normalised top-left, silently.
    RightClick(Picker(), 10, 8);
    EXPECT_EQ(host_.m_nPickerReports, 1);
    EXPECT_EQ(ClientPixel(Picker(), 10, 8), kBlack);
    EXPECT_EQ(ClientPixel(Picker(), 40, 20), kWhite);
}

TEST_F(PageControls, AnOwnerSetPickIsAnnouncedByThePickersNextPaint) {
    host_.m_picker.m_rcCorners = CRect(3, 3, 87, 49);
    host_.m_picker.m_bChanged = TRUE;
    PumpUntilIdle();
    EXPECT_EQ(host_.m_nPickerReports, 0);  // nothing until it paints
    host_.m_picker.InvalidateRect(nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(host_.m_nPickerReports, 1);
    EXPECT_EQ(host_.m_rcAtReport, CRect(3, 3, 87, 49));
}

TEST_F(PageControls, ArrowKeysMoveTheCornersForKeyboardUsersWithinThePicker) {
    FocusOn(host_.m_picker);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(CRect(host_.m_picker.m_rcPicked), CRect(2, 1, 90, 52));
    EXPECT_GE(host_.m_nPickerReports, 1);

    KeyDown(VK_SHIFT);
    Key(VK_LEFT);
    Key(VK_DOWN);  // the far edge is as far as it goes
    KeyUp(VK_SHIFT);
    EXPECT_EQ(CRect(host_.m_picker.m_rcPicked), CRect(2, 1, 89, 52));

    for (int i = 0; i < 5; ++i) Key(VK_LEFT);
    EXPECT_EQ(host_.m_picker.m_rcPicked.left, 0);
    // The dialog did not take the arrows for moving the focus.
    EXPECT_EQ(::GetFocus(), host_.m_picker.GetSafeHwnd());
}

TEST_F(PageControls, SliderPressedAndReleasedWithoutMovingReportsExactlyTwice) {
    const POINT pt = SliderPoint(0.9);
    const int nBefore = host_.m_slider.GetPos();
    MoveTo(Slider(), pt.x, pt.y);
    host_.m_sliderReports.clear();
    Press(Slider(), pt.x, pt.y);
    Release(Slider(), pt.x, pt.y);

    ASSERT_EQ(host_.m_sliderReports.size(), 2u);
    EXPECT_EQ(host_.m_sliderReports[0], std::make_pair(WPARAM(7), LPARAM(nBefore)));  // before the thumb moved
    EXPECT_EQ(host_.m_sliderReports[1], std::make_pair(WPARAM(7), LPARAM(host_.m_slider.GetPos())));
}

TEST_F(PageControls, SliderReportsNothingForMovesWithoutTheButton) {
    for (double f : {0.1, 0.5, 0.9, 0.3}) MoveTo(Slider(), SliderPoint(f).x, SliderPoint(f).y);
    EXPECT_TRUE(host_.m_sliderReports.empty());
}

TEST_F(PageControls, SliderDragReportsEachMoveAndTheReleaseCarriesTheFinalPosition) {
    // Grab the thumb where it sits, then drag it to the left end.
    CRect rcThumb;
    host_.m_slider.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
    const CPoint ptGrab = rcThumb.CenterPoint();
    Press(Slider(), ptGrab.x, ptGrab.y);
    MoveTo(Slider(), ptGrab.x - 10, ptGrab.y);
    MoveTo(Slider(), ptGrab.x - 10, ptGrab.y);  // no move, no report
    MoveTo(Slider(), -50, ptGrab.y);
    Release(Slider(), -50, ptGrab.y);

    ASSERT_EQ(host_.m_sliderReports.size(), 4u);  // press, two moves, release
    EXPECT_EQ(host_.m_slider.GetPos(), host_.m_slider.GetRangeMin());
    EXPECT_EQ(host_.m_sliderReports.back().second, LPARAM(host_.m_slider.GetRangeMin()));

    // Once released, moving reports nothing again.
    host_.m_sliderReports.clear();
    MoveTo(Slider(), ptGrab.x, ptGrab.y);
    EXPECT_TRUE(host_.m_sliderReports.empty());
}

TEST_F(PageControls, SliderReportsEveryKeyWithThePositionAfterIt) {
    FocusOn(host_.m_slider);
    host_.m_slider.SetPos(50);
    Key(VK_RIGHT);
    Key(VK_END);
    Key(VK_END);  // does not move, still reports
    Key(VK_HOME);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {{7, 51},
                                                             {7, host_.m_slider.GetRangeMax()},
                                                             {7, host_.m_slider.GetRangeMax()},
                                                             {7, host_.m_slider.GetRangeMin()}};
    EXPECT_EQ(host_.m_sliderReports, expected);
}

TEST_F(PageControls, SliderMovedByTheWheelReportsWhereTheThumbWent) {
    FocusOn(host_.m_slider);
    host_.m_slider.SetPos(50);
    const POINT pt = SliderPoint(0.5);
    Wheel(ToScreen(Slider(), pt.x, pt.y).x, ToScreen(Slider(), pt.x, pt.y).y, -120);
    ASSERT_NE(host_.m_slider.GetPos(), 50) << "the trackbar no longer moves on the wheel";
    ASSERT_EQ(host_.m_sliderReports.size(), 1u);
    EXPECT_EQ(host_.m_sliderReports[0].second, LPARAM(host_.m_slider.GetPos()));
}

TEST_F(PageControls, FontListHoldsEveryInstalledFaceSortedWithTheFirstSelected) {
    CComboBox& combo = Page<CTextPage>(1).m_cbFont;
    ASSERT_GT(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    std::vector<std::string> faces;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString str;
        combo.GetLBText(i, str);
        faces.emplace_back(LPCTSTR(str));
    }
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    // The face the dialog font maps to is installed with the program.
    EXPECT_NE(std::find(faces.begin(), faces.end(), "Liberation Sans"), faces.end());
}

}  // namespace
}  // namespace shell_test

/*
 * Turns the page's sliders, check boxes and rectangle picker into the focus settings of the main
 * dialog's sample button. One table ties each slider to its label, its limit and the sample member
 * it sets; start-up walks that table to hand out tags, and a slider message is later matched to
 * its row by the same tag. The picker writes the focus rectangle, and the check boxes switch
 * single bits of the focus text style. The sample is reached through m_pMainDlg, and nothing is
 * written to it while that pointer is null.
 */
#include "demo/pages/FocusPage.h"

#include "demo/DemoDlg.h"
#include "demo/pages/PageCommon.h"
#include "resources/resource.h"

namespace {

constexpr int kColorShiftLimit = 400;  // percent, either way
constexpr int kSizeShiftLimit = 100;

// One row per slider, by tag: the slider, its value label, how the label reads, and the sample member it sets.
struct FocusSlider {
    int nTag;
    // Pointers to members name no particular page, so the table can be constant and is bound to an
    // object only where this->* is used.
    CNotifySlider CFocusPage::*pSlider;
    CStatic CFocusPage::*pLabel;
    // Must take exactly one int. The doubled percent sign prints one, so position -50 reads
    // "-50%".
    const char* pszFormat;
    int nLimit;
    int COrvelButton::*pMember;
};

// Tags must differ, because the lookup stops at the first match. Each slider and label named here
// also needs its DDX_Control line, since InitSliders goes through the whole table.
const FocusSlider kSliders[] = {
    {1, &CFocusPage::m_sldBackRed, &CFocusPage::m_stBackRed, "%d%%", kColorShiftLimit, &COrvelButton::m_nFocusBackRed},
    {2, &CFocusPage::m_sldBackGreen, &CFocusPage::m_stBackGreen, "%d%%", kColorShiftLimit,
     &COrvelButton::m_nFocusBackGreen},
    {3, &CFocusPage::m_sldBackBlue, &CFocusPage::m_stBackBlue, "%d%%", kColorShiftLimit,
     &COrvelButton::m_nFocusBackBlue},
    {4, &CFocusPage::m_sldBorderRed, &CFocusPage::m_stBorderRed, "%d%%", kColorShiftLimit,
     &COrvelButton::m_nFocusBorderRed},
    {5, &CFocusPage::m_sldBorderGreen, &CFocusPage::m_stBorderGreen, "%d%%", kColorShiftLimit,
     &COrvelButton::m_nFocusBorderGreen},
    {6, &CFocusPage::m_sldBorderBlue, &CFocusPage::m_stBorderBlue, "%d%%", kColorShiftLimit,
     &COrvelButton::m_nFocusBorderBlue},
    {7, &CFocusPage::m_sldTextRed, &CFocusPage::m_stTextRed, "%d%%", kColorShiftLimit, &COrvelButton::m_nFocusTextRed},
    {8, &CFocusPage::m_sldTextGreen, &CFocusPage::m_stTextGreen, "%d%%", kColorShiftLimit,
     &COrvelButton::m_nFocusTextGreen},
    {9, &CFocusPage::m_sldTextBlue, &CFocusPage::m_stTextBlue, "%d%%", kColorShiftLimit,
     &COrvelButton::m_nFocusTextBlue},
    {10, &CFocusPage::m_sldSize, &CFocusPage::m_stSize, "%d", kSizeShiftLimit, &COrvelButton::m_nFocusTextSize},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a tag that no
// row has.
const FocusSlider* FindSlider(WPARAM nTag) {
    for (const FocusSlider& row : kSliders) {
        if (WPARAM(row.nTag) == nTag) return &row;
    }
    return nullptr;
}

}  // namespace

CFocusPage::CFocusPage(CWnd* pParent) : CDialog(IDD_FOCUS_PAGE, pParent), m_pMainDlg(nullptr) {}

void CFocusPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FOCUS_UNDERLINED, m_chkUnderline);
    DDX_Control(pDX, IDC_FOCUS_STRIKEOUT, m_chkStrikeout);
    DDX_Control(pDX, IDC_FOCUS_RESET, m_btnReset);
    DDX_Control(pDX, IDC_FOCUS_ITALIC, m_chkItalic);
    DDX_Control(pDX, IDC_FOCUS_BOLD, m_chkBold);
    DDX_Control(pDX, IDC_FOCUS_TEXT_SIZE, m_sldSize);
    DDX_Control(pDX, IDC_FOCUS_TEXT_SIZE_LABEL, m_stSize);
    DDX_Control(pDX, IDC_FOCUS_PICKER, m_picker);
    DDX_Control(pDX, IDC_FOCUS_BORDER_RED_LABEL, m_stBorderRed);
    DDX_Control(pDX, IDC_FOCUS_BORDER_GREEN_LABEL, m_stBorderGreen);
    DDX_Control(pDX, IDC_FOCUS_BORDER_BLUE_LABEL, m_stBorderBlue);
    DDX_Control(pDX, IDC_FOCUS_TEXT_RED_LABEL, m_stTextRed);
    DDX_Control(pDX, IDC_FOCUS_TEXT_GREEN_LABEL, m_stTextGreen);
    DDX_Control(pDX, IDC_FOCUS_TEXT_BLUE_LABEL, m_stTextBlue);
    DDX_Control(pDX, IDC_FOCUS_TEXT_BLUE, m_sldTextBlue);
    DDX_Control(pDX, IDC_FOCUS_TEXT_GREEN, m_sldTextGreen);
    DDX_Control(pDX, IDC_FOCUS_TEXT_RED, m_sldTextRed);
    DDX_Control(pDX, IDC_FOCUS_BORDER_BLUE, m_sldBorderBlue);
    DDX_Control(pDX, IDC_FOCUS_BORDER_GREEN, m_sldBorderGreen);
    DDX_Control(pDX, IDC_FOCUS_BORDER_RED, m_sldBorderRed);
    DDX_Control(pDX, IDC_FOCUS_BACK_BLUE_LABEL, m_stBackBlue);
    DDX_Control(pDX, IDC_FOCUS_BACK_GREEN_LABEL, m_stBackGreen);
    DDX_Control(pDX, IDC_FOCUS_BACK_BLUE, m_sldBackBlue);
    DDX_Control(pDX, IDC_FOCUS_BACK_GREEN, m_sldBackGreen);
    DDX_Control(pDX, IDC_FOCUS_BACK_RED_LABEL, m_stBackRed);
    DDX_Control(pDX, IDC_FOCUS_BACK_RED, m_sldBackRed);
}

// All ten sliders send the same message, so one handler serves them and tells them apart by the
// tag in wParam.
BEGIN_MESSAGE_MAP(CFocusPage, CDialog)
ON_BN_CLICKED(IDC_FOCUS_RESET, OnReset)
ON_BN_CLICKED(IDC_FOCUS_BOLD, OnBold)
ON_BN_CLICKED(IDC_FOCUS_ITALIC, OnItalic)
ON_BN_CLICKED(IDC_FOCUS_UNDERLINED, OnUnderline)
ON_BN_CLICKED(IDC_FOCUS_STRIKEOUT, OnStrikeout)
ON_MESSAGE(WM_SLIDER_CHANGED, OnSliderChanged)
ON_MESSAGE(WM_RECTPICKER_CHANGED, OnRectPickerChanged)
END_MESSAGE_MAP()

BOOL CFocusPage::OnInitDialog() {
    // Must come first: the base call runs DoDataExchange, which attaches the control members that
    // the steps below use.
    CDialog::OnInitDialog();
    InitSliders();

    // The page is still hidden: the picker announces this rectangle when the page is first shown.
    ResetPicker();
    // ResetPicker sets the corners but not m_rcPicked, so the copy has to follow it.
    m_picker.m_rcPicked = m_picker.m_rcCorners;
    return TRUE;
}

void CFocusPage::InitSliders() {
    for (const FocusSlider& row : kSliders) {
        CNotifySlider& slider = this->*row.pSlider;
        slider.m_nTag = row.nTag;
        // The limit counts both ways: the colour sliders run from -400 to 400, the size slider
        // from -100 to 100.
        slider.SetRange(-row.nLimit, row.nLimit, FALSE);
        // The thumb starts in the middle, where the label's "0" and the sample's 0 are.
        slider.SetPos(0);
    }
}

void CFocusPage::ResetPicker() {
    CRect rc;
    m_picker.GetClientRect(&rc);
    // Negative amounts shrink the rectangle by 3 pixels on each side: a 90 x 52 client area gives
    // (3, 3, 87, 49).
    rc.InflateRect(-3, -3);
    m_picker.m_rcCorners = rc;
    m_picker.m_bChanged = TRUE;
}

LRESULT CFocusPage::OnSliderChanged(WPARAM wParam, LPARAM lParam) {
    const FocusSlider* pRow = FindSlider(wParam);
    if (pRow == nullptr) return 0;
    const int nPosition = static_cast<int>(lParam);

    // The label follows the thumb even when there is no main dialog to pass the value to.
    ShowNumber(this->*pRow->pLabel, nPosition, pRow->pszFormat);

    // Shows the next time the sample is drawn with the focus.
    if (m_pMainDlg != nullptr) m_pMainDlg->m_btnSample.*pRow->pMember = nPosition;
    return 0;
}

LRESULT CFocusPage::OnRectPickerChanged(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (m_pMainDlg == nullptr) return 0;
    // The picker has the sample's size, so its pixels are the sample's.
    m_pMainDlg->m_btnSample.m_rcFocus = m_picker.m_rcPicked;
    RepaintButton(m_pMainDlg->m_btnSample);
    return 0;
}

void CFocusPage::OnReset() {
    ResetPicker();
    // ResetPicker only changes fields, so the repaint is requested here. The sliders and check
    // boxes keep their settings.
    m_picker.InvalidateRect(nullptr, TRUE);
}

// Changes one bit and keeps the rest: with bold and italic set, clearing the bold box leaves
// italic. The box's current state decides, so a repeated call gives the same result.
void CFocusPage::ApplyStyleBit(CButton& box, UINT nBit) {
    if (m_pMainDlg == nullptr) return;
    UINT& nStyle = m_pMainDlg->m_btnSample.m_nFocusTextStyle;
    if (box.GetCheck() == BST_CHECKED) nStyle |= nBit;
    else nStyle &= ~nBit;
}

void CFocusPage::OnBold() { ApplyStyleBit(m_chkBold, TEXTSTYLE_BOLD); }
void CFocusPage::OnItalic() { ApplyStyleBit(m_chkItalic, TEXTSTYLE_ITALIC); }
void CFocusPage::OnUnderline() { ApplyStyleBit(m_chkUnderline, TEXTSTYLE_UNDERLINE); }
void CFocusPage::OnStrikeout() { ApplyStyleBit(m_chkStrikeout, TEXTSTYLE_STRIKEOUT); }

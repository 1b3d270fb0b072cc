#include "demo/pages/ButtonPage.h"

#include <algorithm>

#include "demo/DemoDlg.h"
#include "demo/Translate.h"
#include "demo/pages/PageCommon.h"
#include "resources/resource.h"

namespace {

enum SliderTag { TAG_WIDTH = 1, TAG_HEIGHT = 2, TAG_CORNER_WIDTH = 3, TAG_CORNER_HEIGHT = 4, TAG_CHECK_SIZE = 5 };

// The sample is 60 x 32 dialog units, 90 x 52 pixels: the largest size and corner the sliders offer.
constexpr int kMaxWidth = 90;
constexpr int kMaxHeight = 52;
constexpr int kMaxCheckSize = 100;
constexpr int kDefaultCheckSize = 13;

struct ButtonKind {
    int nType;
    BOOL bPushLike;
};
// In the order of the "Type" list.
constexpr ButtonKind kKinds[] = {
    {TYPE_PUSH, FALSE}, {TYPE_RADIO, FALSE}, {TYPE_RADIO, TRUE}, {TYPE_CHECKBOX, FALSE}, {TYPE_CHECKBOX, TRUE},
};
// In the order of the sound lists: "None", "Blop", "Photo", "Bubble", "Reverse".
constexpr UINT kSounds[] = {0, IDR_WAVE_BLOP, IDR_WAVE_PHOTO, IDR_WAVE_BUBBLE, IDR_WAVE_REVERSE};
// In the order of the "Cursor" list: "Default", "Hand", "Arrow".
constexpr UINT kCursors[] = {0, IDC_CURSOR_HAND, IDC_CURSOR_ARROW};

// The list's current choice in the table, or fallback when nothing (or something unknown) is selected.
template <class T, size_t N>
T Choice(CComboBox& combo, const T (&table)[N], T fallback) {
    const int nSel = combo.GetCurSel();
    return nSel >= 0 && size_t(nSel) < N ? table[nSel] : fallback;
}

}  // namespace

CButtonPage::CButtonPage(CWnd* pParent) : CDialog(IDD_BUTTON_PAGE, pParent), m_pMainDlg(nullptr) {}

void CButtonPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BTN_CURSOR, m_cbCursor);
    DDX_Control(pDX, IDC_BTN_PUSHEDSOUND, m_cbPushedSound);
    DDX_Control(pDX, IDC_BTN_OVERSOUND, m_cbOverSound);
    DDX_Control(pDX, IDC_BTN_PREVIEW, m_picker);
    DDX_Control(pDX, IDC_BTN_CHECKSIZE, m_sliderCheckSize);
    DDX_Control(pDX, IDC_BTN_CHECKSIZE_LABEL, m_stCheckSize);
    DDX_Control(pDX, IDC_BTN_CLIPCOLOR2, m_btnClipColor2);
    DDX_Control(pDX, IDC_BTN_CLIPCOLOR1, m_btnClipColor1);
    DDX_Control(pDX, IDC_BTN_FOLLOW, m_btnFollow);
    DDX_Control(pDX, IDC_BTN_CLIPPING, m_btnClipping);
    DDX_Control(pDX, IDC_BTN_CORNER_WIDTH_LABEL, m_stCornerWidth);
    DDX_Control(pDX, IDC_BTN_CORNER_HEIGHT_LABEL, m_stCornerHeight);
    DDX_Control(pDX, IDC_BTN_CORNER_WIDTH, m_sliderCornerWidth);
    DDX_Control(pDX, IDC_BTN_CORNER_HEIGHT, m_sliderCornerHeight);
    DDX_Control(pDX, IDC_BTN_WIDTH, m_sliderWidth);
    DDX_Control(pDX, IDC_BTN_HEIGHT, m_sliderHeight);
    DDX_Control(pDX, IDC_BTN_WIDTH_LABEL, m_stWidth);
    DDX_Control(pDX, IDC_BTN_HEIGHT_LABEL, m_stHeight);
    DDX_Control(pDX, IDC_BTN_TYPE, m_cbType);
}

BEGIN_MESSAGE_MAP(CButtonPage, CDialog)
ON_CBN_SELCHANGE(IDC_BTN_TYPE, OnSelchangeType)
ON_BN_CLICKED(IDC_BTN_CLIPPING, OnClipping)
ON_BN_CLICKED(IDC_BTN_CLIPCOLOR1, OnClipColor1)
ON_BN_CLICKED(IDC_BTN_CLIPCOLOR2, OnClipColor2)
ON_CBN_SELCHANGE(IDC_BTN_OVERSOUND, OnSelchangeSound)
ON_CBN_SELCHANGE(IDC_BTN_PUSHEDSOUND, OnSelchangeSound)
ON_CBN_SELCHANGE(IDC_BTN_CURSOR, OnSelchangeCursor)
ON_BN_CLICKED(IDC_BTN_FOLLOW, OnFollow)
ON_MESSAGE(WM_SLIDER_CHANGED, OnSliderChanged)
ON_MESSAGE(WM_RECTPICKER_CHANGED, OnRectPickerChanged)
END_MESSAGE_MAP()

BOOL CButtonPage::OnInitDialog() {
    CDialog::OnInitDialog();

    // "Push", "Default", "None", "None": what the sample already is; nothing is sent to it.
    m_cbType.SetCurSel(0);
    m_cbCursor.SetCurSel(0);
    m_cbOverSound.SetCurSel(0);
    m_cbPushedSound.SetCurSel(0);

    InitSliders();

    // The toggles read "Yes" while pressed in and "No" otherwise, so they never need re-captioning.
    m_btnClipping.SetTexts(Tr("toggle", "No"), TRUE, Tr("toggle", "Yes"), Tr("toggle", "No"), "");
    SetUpPageButton(m_btnClipping, FALSE);
    SetUpPageButton(m_btnClipColor1, FALSE);
    SetUpPageButton(m_btnClipColor2, FALSE);
    m_btnFollow.SetTexts(Tr("toggle", "No"), TRUE, Tr("toggle", "Yes"), Tr("toggle", "No"), "");
    SetUpPageButton(m_btnFollow, TRUE);

    m_picker.m_bPointMode = TRUE;
    return TRUE;
}

void CButtonPage::InitSliders() {
    m_sliderWidth.m_nTag = TAG_WIDTH;
    m_sliderWidth.SetRange(1, kMaxWidth, FALSE);
    m_sliderWidth.SetPos(kMaxWidth);

    m_sliderHeight.m_nTag = TAG_HEIGHT;
    m_sliderHeight.SetRange(1, kMaxHeight, FALSE);
    m_sliderHeight.SetPos(kMaxHeight);

    m_sliderCornerWidth.m_nTag = TAG_CORNER_WIDTH;
    m_sliderCornerWidth.SetRange(0, kMaxWidth, FALSE);
    m_sliderCornerWidth.SetPos(0);

    m_sliderCornerHeight.m_nTag = TAG_CORNER_HEIGHT;
    m_sliderCornerHeight.SetRange(0, kMaxHeight, FALSE);
    m_sliderCornerHeight.SetPos(0);

    m_sliderCheckSize.m_nTag = TAG_CHECK_SIZE;
    m_sliderCheckSize.SetRange(1, kMaxCheckSize, FALSE);
    m_sliderCheckSize.SetPos(kDefaultCheckSize);

    // The labels start at the values the thumbs stand on.
    ShowNumber(m_stWidth, m_sliderWidth.GetPos());
    ShowNumber(m_stHeight, m_sliderHeight.GetPos());
    ShowNumber(m_stCornerWidth, m_sliderCornerWidth.GetPos());
    ShowNumber(m_stCornerHeight, m_sliderCornerHeight.GetPos());
    ShowNumber(m_stCheckSize, m_sliderCheckSize.GetPos());
}

void CButtonPage::OnSelchangeType() {
    if (m_pMainDlg == nullptr) return;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    const int nSel = m_cbType.GetCurSel();
    if (nSel >= 0 && nSel < int(std::size(kKinds))) {
        sample.m_nButtonType = kKinds[nSel].nType;
        sample.m_bPushLike = kKinds[nSel].bPushLike;
    }
    const CRect rcEmpty(0, 0, 0, 0);
    sample.SetTextRects(sample.m_rcClient, TRUE, rcEmpty, rcEmpty, rcEmpty);
    RefreshSample(sample);
    RepaintButton(sample);
}

LRESULT CButtonPage::OnSliderChanged(WPARAM wParam, LPARAM lParam) {
    if (m_pMainDlg == nullptr) return 0;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    const int nPosition = static_cast<int>(lParam);

    switch (static_cast<int>(wParam)) {
        case TAG_WIDTH:
        case TAG_HEIGHT:
            ResizeSampleWindow(static_cast<int>(wParam), nPosition);
            break;
        case TAG_CORNER_WIDTH:
            ShowNumber(m_stCornerWidth, nPosition);
            sample.m_nCornerWidth = nPosition;
            RefreshSample(sample);
            InvalidateUnderSample();
            break;
        case TAG_CORNER_HEIGHT:
            ShowNumber(m_stCornerHeight, nPosition);
            sample.m_nCornerHeight = nPosition;
            RefreshSample(sample);
            InvalidateUnderSample();
            break;
        case TAG_CHECK_SIZE:
            // The glyph keeps its corner; the next refresh from any page puts it back to its default size.
            sample.m_rcCheck.right = sample.m_rcCheck.left + nPosition;
            sample.m_rcCheck.bottom = sample.m_rcCheck.top + nPosition;
            ShowNumber(m_stCheckSize, nPosition);
            break;
        default:
            break;
    }
    RepaintButton(sample);
    return 0;
}

// The rounded sample paints only inside its corners; what lies outside them must come from the dialog,
// or the square picture painted there before stays on the screen.
void CButtonPage::InvalidateUnderSample() {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    if (CWnd* pParent = sample.GetParent()) {
        CRect rc;
        sample.GetWindowRect(&rc);
        pParent->ScreenToClient(&rc);
        pParent->InvalidateRect(&rc, TRUE);
    }
}

void CButtonPage::ResizeSampleWindow(int nTag, int nPosition) {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    CWnd* pParent = sample.GetParent();
    if (pParent == nullptr) return;

    // Clear the old extent first, or a shrinking sample leaves its old picture behind.
    InvalidateUnderSample();
    CRect rc;
    sample.GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);

    if (nTag == TAG_WIDTH) {
        rc.right = rc.left + nPosition;
        ShowNumber(m_stWidth, nPosition);
    } else {
        rc.bottom = rc.top + nPosition;
        ShowNumber(m_stHeight, nPosition);
    }
    // The sample keeps its place among its siblings: their order is the dialog's Tab order, and the top of it
    // would make the sample the first stop.
    sample.SetWindowPos(&wndTop, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW | SWP_NOZORDER);

    // The corners the user chose, not the ones an earlier smaller size clamped them to.
    sample.m_nCornerWidth = m_sliderCornerWidth.GetPos();
    sample.m_nCornerHeight = m_sliderCornerHeight.GetPos();
    ResizeSample(rc);
}

void CButtonPage::ResizeSample(const CRect& rcSample) {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    const int w = rcSample.Width();
    const int h = rcSample.Height();

    sample.m_rcClient = CRect(0, 0, w, h);
    sample.m_rcFocus = CRect(3, 3, w - 3, h - 3);
    const CRect rcEmpty(0, 0, 0, 0);
    sample.SetTextRects(rcEmpty, TRUE, rcEmpty, rcEmpty, rcEmpty);

    const int nWidestBorder = *std::max_element(std::begin(sample.m_nBorderSize), std::end(sample.m_nBorderSize));
    CRect rcInner(sample.m_rcClient);
    rcInner.DeflateRect(nWidestBorder + 1, nWidestBorder + 1);

    // Every state, ticked or not: a bitmap goes back to its own size at its placement.
    for (int nState : {STATE_NORMAL, STATE_OVER, STATE_PUSHED, STATE_DISABLED}) {
        const CSize* pSize = sample.GetBitmapSize(nState);
        sample.m_rcBitmap[nState - STATE_NORMAL] = CRect(0, 0, pSize->cx, pSize->cy);
        sample.PlaceBitmapRect(rcInner, nState);
    }
    RefreshSample(sample);
}

LRESULT CButtonPage::OnRectPickerChanged(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (m_pMainDlg == nullptr) return 0;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    const int nSize = m_sliderCheckSize.GetPos();
    const CRect& rcPicked = m_picker.m_rcPicked;
    sample.m_rcCheck = CRect(rcPicked.left, rcPicked.top, rcPicked.left + nSize, rcPicked.top + nSize);
    RepaintButton(sample);
    return 0;
}

void CButtonPage::OnClipping() {
    if (m_pMainDlg == nullptr) return;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    const BOOL bClipping = m_btnClipping.m_bChecked;
    SetForTickedStates(*m_pMainDlg, sample.m_bClipping, bClipping);
    RefreshSample(sample);
    RepaintButton(sample);
}

void CButtonPage::OnClipColor1() {
    COLORREF cr = 0;
    if (ChooseSwatchColor(m_btnClipColor1, CC_SOLIDCOLOR, cr)) ApplyClipColor(cr, 1);
}

void CButtonPage::OnClipColor2() {
    COLORREF cr = 0;
    if (ChooseSwatchColor(m_btnClipColor2, CC_SOLIDCOLOR, cr)) ApplyClipColor(cr, 2);
}

void CButtonPage::ApplyClipColor(COLORREF cr, int nWhich) {
    if (m_pMainDlg == nullptr) return;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    ForEachTickedState(m_pMainDlg->GetApplyMask(), [&](int s) {
        if (nWhich == 1) sample.m_crClip1[s] = cr;
        else sample.m_crClip2[s] = cr;
    });
    RefreshSample(sample);
    RepaintButton(sample);
}

void CButtonPage::OnSelchangeSound() {
    if (m_pMainDlg == nullptr) return;
    const UINT nPushed = Choice(m_cbPushedSound, kSounds, 0u);
    const UINT nOver = Choice(m_cbOverSound, kSounds, 0u);
    m_pMainDlg->m_btnSample.SetSounds(nPushed, nOver);
}

void CButtonPage::OnSelchangeCursor() {
    if (m_pMainDlg == nullptr) return;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    RefreshSample(sample);
    sample.SetButtonCursor(Choice(m_cbCursor, kCursors, 0u));
}

void CButtonPage::OnFollow() {
    if (m_pMainDlg == nullptr) return;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    sample.m_bBackScreenFollow = m_btnFollow.m_bChecked;
    RepaintButton(sample);
}

/*
 * Browses a circular list of pictures in a preview button and edits how the main dialog's sample
 * button shows its bitmap. Browsing touches only the preview; clicking the preview hands the
 * current picture to the ticked states. The other handlers write rectangles, positions, colours,
 * modes or alpha into the sample's per-state arrays, and then repaint it, after a refresh where
 * the layout or the bitmap itself is affected. The list and m_posCurrent must be filled before any
 * browsing, and m_pMainDlg must be set before any handler that edits the sample.
 */
#include "demo/pages/BitmapPage.h"

#include <algorithm>

#include "demo/DemoDlg.h"
#include "demo/Translate.h"
#include "demo/pages/PageCommon.h"

namespace {

// Directions for ShowBitmap; any other value would keep the position and just reload the current
// picture.
constexpr int kShowNext = 1;
constexpr int kShowPrevious = 2;
// The slider's m_nTag, which comes back as wParam of WM_SLIDER_CHANGED and tells OnSliderChanged
// whose label to update.
constexpr int kTransparencySliderTag = 1;

// Added at the head one after the other, so the list reads back to front: 161 first, the None picture last.
constexpr UINT kBitmapsAddedAtHead[] = {
    IDB_NONE,        IDB_PICTURE_173, IDB_PICTURE_174, IDB_PICTURE_175, IDB_PICTURE_176, IDB_PICTURE_177,
    IDB_PICTURE_178, IDB_PICTURE_179, IDB_PICTURE_180, IDB_PICTURE_181, IDB_PICTURE_182, IDB_PICTURE_183,
    IDB_PICTURE_162, IDB_PICTURE_165, IDB_PICTURE_166, IDB_PICTURE_163, IDB_PICTURE_161,
};

}  // namespace

// A NULL position means that the list is not filled yet: until then CurrentBitmapId gives 0 and
// IsNoneEntry gives FALSE.
CBitmapPage::CBitmapPage(CWnd* pParent) : CDialog(IDD, pParent), m_posCurrent(NULL), m_pMainDlg(NULL) {}

void CBitmapPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BMP_TRANSPARENCY_LABEL, m_stTransparency);
    DDX_Control(pDX, IDC_BMP_TRANSPARENCY, m_sliderTransparency);
    DDX_Control(pDX, IDC_BMP_FOLLOW, m_btnFollow);
    DDX_Control(pDX, IDC_POS_TOP_RIGHT, m_btnTopRight);
    DDX_Control(pDX, IDC_POS_TOP_LEFT, m_btnTopLeft);
    DDX_Control(pDX, IDC_POS_TOP_CENTER, m_btnTopCenter);
    DDX_Control(pDX, IDC_POS_MIDDLE_RIGHT, m_btnMiddleRight);
    DDX_Control(pDX, IDC_POS_MIDDLE_LEFT, m_btnMiddleLeft);
    DDX_Control(pDX, IDC_POS_MIDDLE_CENTER, m_btnMiddleCenter);
    DDX_Control(pDX, IDC_POS_BOTTOM_RIGHT, m_btnBottomRight);
    DDX_Control(pDX, IDC_POS_BOTTOM_LEFT, m_btnBottomLeft);
    DDX_Control(pDX, IDC_POS_BOTTOM_CENTER, m_btnBottomCenter);
    DDX_Control(pDX, IDC_BMP_RESET, m_btnReset);
    DDX_Control(pDX, IDC_BMP_TRANSPARENTMODE, m_btnTransparentMode);
    DDX_Control(pDX, IDC_BMP_TRANSCOLOR2, m_btnTransColor2);
    DDX_Control(pDX, IDC_BMP_TRANSCOLOR1, m_btnTransColor1);
    DDX_Control(pDX, IDC_BMP_PICKER, m_picker);
    DDX_Control(pDX, IDC_BMP_PREV, m_btnPrevBitmap);
    DDX_Control(pDX, IDC_BMP_NEXT, m_btnNextBitmap);
    DDX_Control(pDX, IDC_BMP_PREVIEW, m_btnPreview);
}

// The last two entries are notifications from the slider and the rectangle picker, which carry no
// control id in the map; a page with a second slider would have to tell them apart by tag.
BEGIN_MESSAGE_MAP(CBitmapPage, CDialog)
ON_BN_CLICKED(IDC_BMP_NEXT, OnNextBitmap)
ON_BN_CLICKED(IDC_BMP_PREV, OnPrevBitmap)
ON_BN_CLICKED(IDC_BMP_PREVIEW, OnApplyBitmap)
ON_BN_CLICKED(IDC_BMP_TRANSCOLOR1, OnTransColor1)
ON_BN_CLICKED(IDC_BMP_TRANSCOLOR2, OnTransColor2)
ON_BN_CLICKED(IDC_BMP_TRANSPARENTMODE, OnTransparentMode)
ON_BN_CLICKED(IDC_BMP_RESET, OnReset)
ON_BN_CLICKED(IDC_POS_TOP_LEFT, OnTopLeft)
ON_BN_CLICKED(IDC_POS_TOP_CENTER, OnTopCenter)
ON_BN_CLICKED(IDC_POS_TOP_RIGHT, OnTopRight)
ON_BN_CLICKED(IDC_POS_MIDDLE_LEFT, OnMiddleLeft)
ON_BN_CLICKED(IDC_POS_MIDDLE_CENTER, OnMiddleCenter)
ON_BN_CLICKED(IDC_POS_MIDDLE_RIGHT, OnMiddleRight)
ON_BN_CLICKED(IDC_POS_BOTTOM_LEFT, OnBottomLeft)
ON_BN_CLICKED(IDC_POS_BOTTOM_CENTER, OnBottomCenter)
ON_BN_CLICKED(IDC_POS_BOTTOM_RIGHT, OnBottomRight)
ON_BN_CLICKED(IDC_BMP_FOLLOW, OnFollow)
ON_MESSAGE(WM_SLIDER_CHANGED, OnSliderChanged)
ON_MESSAGE(WM_RECTPICKER_CHANGED, OnRectPickerChanged)
END_MESSAGE_MAP()

BOOL CBitmapPage::OnInitDialog() {
    CDialog::OnInitDialog();

    SetUpPageButton(m_btnPreview);
    m_btnPreview.SetAccessibleName("Apply picture");
    m_btnNextBitmap.SetAccessibleName(ArrowButtonName(IDB_TRIANGLE_RIGHT));
    m_btnNextBitmap.LoadBitmaps(IDB_TRIANGLE_RIGHT, TRUE, 0, 0, 0);
    SetUpPageButton(m_btnNextBitmap);
    m_btnPrevBitmap.SetAccessibleName(ArrowButtonName(IDB_TRIANGLE_LEFT));
    m_btnPrevBitmap.LoadBitmaps(IDB_TRIANGLE_LEFT, TRUE, 0, 0, 0);
    SetUpPageButton(m_btnPrevBitmap);

    // Needs the preview attached and set up, because filling the list also loads the first picture
    // into it.
    FillBitmapList();

    SetUpArrowButton(m_btnTopLeft, IDB_ARROW_UPLEFT);
    SetUpArrowButton(m_btnTopCenter, IDB_ARROW_UP);
    SetUpArrowButton(m_btnTopRight, IDB_ARROW_UPRIGHT);
    SetUpArrowButton(m_btnMiddleLeft, IDB_ARROW_LEFT);
    SetUpArrowButton(m_btnMiddleCenter, IDB_ARROW_CENTER);
    SetUpArrowButton(m_btnMiddleRight, IDB_ARROW_RIGHT);
    SetUpArrowButton(m_btnBottomLeft, IDB_ARROW_DOWNLEFT);
    SetUpArrowButton(m_btnBottomCenter, IDB_ARROW_DOWN);
    SetUpArrowButton(m_btnBottomRight, IDB_ARROW_DOWNRIGHT);

    SetUpPageButton(m_btnTransColor1);
    SetUpPageButton(m_btnTransColor2);

    // Pressed in it reads "Yes", out "No".
    m_btnTransparentMode.SetTexts(Tr("toggle", "No"), TRUE, Tr("toggle", "Yes"), Tr("toggle", "No"), "");
    SetUpPageButton(m_btnTransparentMode);

    SetUpPageButton(m_btnReset);
    SetUpPageButton(m_btnFollow, TRUE);

    InitSlider();
    return TRUE;
}

void CBitmapPage::InitSlider() {
    m_sliderTransparency.m_nTag = kTransparencySliderTag;
    // The thumb position goes unscaled into the sample's m_nAlpha, so this range is also the range
    // of alpha values the user can set.
    m_sliderTransparency.SetRange(0, 255, FALSE);
    m_sliderTransparency.SendMessage(TBM_SETPOS, TRUE, 0);
}

// Only redraws. Handlers that change the bitmap, its rectangle or its transparent colours call
// RefreshSample before this.
void CBitmapPage::RepaintSample() { RepaintButton(m_pMainDlg->m_btnSample); }

// ---- The picture list ----

void CBitmapPage::FillBitmapList() {
    // AddHead reverses the table: read from the head, the list runs 161, 163, 166, 165, 162, 183
    // and so on down to 173, then IDB_NONE.
    for (UINT nId : kBitmapsAddedAtHead) m_listBitmaps.AddHead(nId);
    m_posCurrent = m_listBitmaps.GetHeadPosition();
    // The head has no previous entry, so this wraps round and the page starts on the None picture.
    ShowBitmap(kShowPrevious);
}

// For the None entry this is IDB_NONE, a real picture for the preview, and not 0. Code that wants
// to remove a bitmap has to ask IsNoneEntry.
UINT CBitmapPage::CurrentBitmapId() const { return m_posCurrent != NULL ? m_listBitmaps.GetAt(m_posCurrent) : 0; }

// The entry is known by its place at the tail, not by its id, so IDB_NONE must stay first in
// kBitmapsAddedAtHead and nothing may be added behind it.
BOOL CBitmapPage::IsNoneEntry() const {
    return m_posCurrent != NULL && m_posCurrent == m_listBitmaps.GetTailPosition();
}

// Moves one entry in the given direction, wrapping at both ends, and loads that entry into the
// preview. From 161 at the head, next gives 163 and previous gives the None picture; from None,
// next gives 161. m_posCurrent must not be NULL when a direction is given, since GetNext and
// GetPrev need a valid position.
void CBitmapPage::ShowBitmap(int nDirection) {
    POSITION pos = m_posCurrent;
    if (nDirection == kShowNext) {
        // GetNext returns the entry at pos and moves pos on, leaving NULL after the tail. The
        // returned id is dropped; only the new position matters, and working on a copy keeps
        // m_posCurrent valid throughout.
        m_listBitmaps.GetNext(pos);
        m_posCurrent = pos != NULL ? pos : m_listBitmaps.GetHeadPosition();
    } else if (nDirection == kShowPrevious) {
        m_listBitmaps.GetPrev(pos);
        m_posCurrent = pos != NULL ? pos : m_listBitmaps.GetTailPosition();
    }

    // The old picture lives in the preview's memory DC; the DC goes first so the new load can make its own.
    m_btnPreview.m_dcBitmap[0].DeleteDC();
    // Empties the rectangle the previous picture used, so that the new one is shown at its own
    // size.
    m_btnPreview.SetBitmapRects(CRect(0, 0, 0, 0), TRUE, CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0));
    m_btnPreview.LoadBitmaps(CurrentBitmapId(), TRUE, 0, 0, 0);
    m_btnPreview.ApplySettings(NULL, -1, FALSE);
    RepaintButton(m_btnPreview);
}

void CBitmapPage::OnNextBitmap() { ShowBitmap(kShowNext); }
void CBitmapPage::OnPrevBitmap() { ShowBitmap(kShowPrevious); }

// Works in two steps: the ticked states first lose their old picture, then the new one is loaded
// for them in a single call. For the None entry the first step is the whole job, as clearing the
// pointer, the DC and the region flag is what takes the picture away.
void CBitmapPage::OnApplyBitmap() {
    const UINT nMask = m_pMainDlg->GetApplyMask();
    const UINT nId = CurrentBitmapId();
    const BOOL bNone = IsNoneEntry();
    COrvelButton& sample = m_pMainDlg->m_btnSample;

    ForEachTickedState(nMask, [&](int i) {
        // The main dialog's record of each state's picture is kept in step with the sample; None
        // is recorded as 0, not as IDB_NONE.
        m_pMainDlg->m_sampleSources.nBitmapId[i] = bNone ? 0 : nId;
        // An empty rectangle lets the sample size the new picture itself.
        ::SetRectEmpty(&sample.m_rcBitmap[i]);
        sample.m_dcBitmap[i].DeleteDC();
        if (bNone) {
            sample.m_pBitmap[i] = NULL;
            sample.m_bBitmapRgnValid[i] = FALSE;
        }
    });

    if (!bNone) {
        // Unticked states are passed 0 in place of an id. With only the pushed state ticked, the
        // call becomes LoadBitmaps(0, FALSE, nId, 0, 0).
        auto idFor = [&](UINT nBit) { return (nMask & nBit) ? nId : 0u; };
        sample.LoadBitmaps(idFor(APPLY_NORMAL), FALSE, idFor(APPLY_PUSHED), idFor(APPLY_OVER), idFor(APPLY_DISABLED));
        RefreshSample(sample);
    }
    RepaintSample();
}

// ---- Rectangle and placement ----

LRESULT CBitmapPage::OnRectPickerChanged(WPARAM, LPARAM) {
    // A copy, so that the widening below does not alter the picker's own rectangle.
    RECT rcPicked = m_picker.m_rcPicked;
    // An empty rectangle would mean "size it yourself" to the sample; keep the user's pick at least a pixel.
    if (rcPicked.right == rcPicked.left || rcPicked.bottom == rcPicked.top) {
        // Both sides grow even if only one is empty: (10, 20, 10, 50) becomes (10, 20, 11, 51).
        // The picker has already normalised the corners, so right and bottom are never smaller
        // than left and top and the test for equality is enough.
        rcPicked.right += 1;
        rcPicked.bottom += 1;
    }
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_rcBitmap, rcPicked);
    RefreshSample(sample);
    RepaintSample();
    return 0;
}

void CBitmapPage::OnReset() { ResetPicker(m_picker); }

// Puts the bitmap of each ticked state at one of nine places inside the border. The rectangle
// restarts from the picture's own size, so one drawn in the picker is lost.
void CBitmapPage::SetBitmapPosition(UINT nPosition) {
    const UINT nMask = m_pMainDlg->GetApplyMask();
    COrvelButton& sample = m_pMainDlg->m_btnSample;

    // The widest border of all four states is used, ticked or not, so the bitmap stays at the same
    // place when the sample changes state and its border width changes with it.
    int nBorder = sample.m_nBorderSize[0];
    for (int i = 1; i < 4; ++i) nBorder = std::max(nBorder, sample.m_nBorderSize[i]);
    CRect rcInner(sample.m_rcClient);
    // Negative amounts shrink the rectangle, here by the border and one more pixel. A 90 x 52
    // client area with a widest border of 2 gives (3, 3, 87, 49).
    rcInner.InflateRect(-(nBorder + 1), -(nBorder + 1));

    ForEachTickedState(nMask, [&](int i) {
        // The arrays are indexed from 0 while the sample's methods take state constants, which
        // follow on from STATE_NORMAL in the same order.
        const int nState = STATE_NORMAL + i;
        const SIZE* pSize = sample.GetBitmapSize(nState);
        ::SetRect(&sample.m_rcBitmap[i], 0, 0, pSize->cx, pSize->cy);
        // PlaceBitmapRect is given only the inner area and the state, so the size and the position
        // must both be stored in the sample before the call.
        sample.m_nBitmapPosition[i] = nPosition;
        sample.PlaceBitmapRect(rcInner, nState);
    });

    RefreshSample(sample);
    RepaintSample();
}

void CBitmapPage::OnTopLeft() { SetBitmapPosition(POS_TOP_LEFT); }
void CBitmapPage::OnTopCenter() { SetBitmapPosition(POS_TOP_CENTER); }
void CBitmapPage::OnTopRight() { SetBitmapPosition(POS_TOP_RIGHT); }
void CBitmapPage::OnMiddleLeft() { SetBitmapPosition(POS_MIDDLE_LEFT); }
void CBitmapPage::OnMiddleCenter() { SetBitmapPosition(POS_MIDDLE_CENTER); }
void CBitmapPage::OnMiddleRight() { SetBitmapPosition(POS_MIDDLE_RIGHT); }
void CBitmapPage::OnBottomLeft() { SetBitmapPosition(POS_BOTTOM_LEFT); }
void CBitmapPage::OnBottomCenter() { SetBitmapPosition(POS_BOTTOM_CENTER); }
void CBitmapPage::OnBottomRight() { SetBitmapPosition(POS_BOTTOM_RIGHT); }

// ---- Transparency ----

void CBitmapPage::ApplyTransparentColor(COLORREF crColor, int nWhich) {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    ForEachTickedState(m_pMainDlg->GetApplyMask(), [&](int i) {
        if (nWhich == 1) sample.m_crTransparent1[i] = crColor;
        else sample.m_crTransparent2[i] = crColor;
    });
    // A transparent colour is no use without transparent mode, so every state gets it.
    sample.SetTransparentModes(TRUE, TRUE, FALSE, FALSE, FALSE);
    RefreshSample(sample);
    RepaintSample();
}

void CBitmapPage::OnTransColor1() {
    COLORREF crChosen = 0;
    if (ChooseSwatchColor(m_btnTransColor1, CC_SOLIDCOLOR, crChosen)) ApplyTransparentColor(crChosen, 1);
    m_btnTransparentMode.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
}

void CBitmapPage::OnTransColor2() {
    COLORREF crChosen = 0;
    if (ChooseSwatchColor(m_btnTransColor2, CC_SOLIDCOLOR, crChosen)) ApplyTransparentColor(crChosen, 2);
    m_btnTransparentMode.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
}

void CBitmapPage::OnTransparentMode() {
    // Unlike picking a transparent colour, which turns the mode on for every state, the toggle
    // acts through the main dialog's ticked states.
    ApplyToggle(*m_pMainDlg, m_btnTransparentMode, m_pMainDlg->m_btnSample.m_bTransparentMode);
    RepaintSample();
}

// lParam is the thumb position. At 128 the label reads 128 and m_nAlpha becomes 128 for each
// ticked state; the label shows the raw value, not a percentage.
LRESULT CBitmapPage::OnSliderChanged(WPARAM wParam, LPARAM lParam) {
    const int nPos = static_cast<int>(lParam);
    if (wParam == kTransparencySliderTag) ShowNumber(m_stTransparency, nPos);
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_nAlpha, nPos);
    RepaintSample();
    return 0;
}

// ---- Follow mode ----

void CBitmapPage::OnFollow() {
    ApplyToggle(*m_pMainDlg, m_btnFollow, m_pMainDlg->m_btnSample.m_bBitmapFollow);
    RepaintSample();
}

/*
 * Runs the dialog around one sample button. Start-up attaches the controls, loads the picture,
 * creates the pages and then dresses the sample. From there the layer switches write straight into
 * the sample's members and repaint it. The state boxes act as a filter that is read at the moment
 * of use, and both mouse and keyboard switch pages through ShowPage.
 */
#include "demo/DemoDlg.h"

#include "demo/pages/PageCommon.h"
#include "resources/resource.h"

CDemoDlg::CDemoDlg(CWnd* pParent) : CDialog(IDD_ORVELBUTTONDEMO_DIALOG, pParent) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CDemoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DISABLE_BORDER, m_chkBorder);
    DDX_Control(pDX, IDC_USE_BACKSCREEN, m_chkUseBackScreen);
    DDX_Control(pDX, IDC_DISABLE_TEXT, m_chkText);
    DDX_Control(pDX, IDC_DISABLE_FOCUSRECT, m_chkFocusRect);
    DDX_Control(pDX, IDC_DISABLE_FOCUSEFFECT, m_chkFocusEffect);
    DDX_Control(pDX, IDC_DISABLE_BITMAP, m_chkBitmap);
    DDX_Control(pDX, IDC_DISABLE_BACKGROUND, m_chkBackground);
    DDX_Control(pDX, IDC_DISABLE_BUTTON, m_chkButton);
    DDX_Control(pDX, IDC_SAMPLE, m_btnSample);
    DDX_Control(pDX, IDC_APPLY_PUSHED, m_chkPushed);
    DDX_Control(pDX, IDC_APPLY_OVER, m_chkOver);
    DDX_Control(pDX, IDC_APPLY_NORMAL, m_chkNormal);
    DDX_Control(pDX, IDC_APPLY_DISABLED, m_chkDisabled);
    DDX_Control(pDX, IDC_APPLY_ALLSTATES, m_chkAllStates);
    DDX_Control(pDX, IDC_TAB, m_tabPages);
    DDX_Control(pDX, IDC_COPY_AS_CODE, m_btnCopyAsCode);
}

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, OnSelchangeTab)
ON_BN_CLICKED(IDC_APPLY_ALLSTATES, OnAllStates)
ON_BN_CLICKED(IDC_DISABLE_BUTTON, OnDisableButton)
ON_WM_ERASEBKGND()
ON_BN_CLICKED(IDC_USE_BACKSCREEN, OnUseBackScreen)
ON_BN_CLICKED(IDC_DISABLE_BACKGROUND, OnDisableBackground)
ON_BN_CLICKED(IDC_DISABLE_BITMAP, OnDisableBitmap)
ON_BN_CLICKED(IDC_DISABLE_TEXT, OnDisableText)
ON_BN_CLICKED(IDC_DISABLE_FOCUSRECT, OnDisableFocusRect)
ON_BN_CLICKED(IDC_DISABLE_FOCUSEFFECT, OnDisableFocusEffect)
ON_BN_CLICKED(IDC_DISABLE_BORDER, OnDisableBorder)
ON_WM_HELPINFO()
ON_BN_CLICKED(IDC_COPY_AS_CODE, CopySampleAsCode)
END_MESSAGE_MAP()

BOOL CDemoDlg::OnInitDialog() {
    // The base call runs DoDataExchange; everything after it relies on the controls being
    // attached.
    CDialog::OnInitDialog();

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    m_bmpBackground.Attach(::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_BACKGROUND)));

    m_tabPages.CreatePages(this);

    // The sample takes the piece of the picture under it as its back screen; that switches its fill off,
    // and the sample starts with its fill on.
    m_btnSample.ApplySettings(static_cast<HBITMAP>(m_bmpBackground.GetSafeHandle()), -1, FALSE);
    m_btnSample.SetDrawBackground(TRUE, TRUE, FALSE, FALSE, FALSE);
    // The sample's focus rectangle is part of the look the pages give it: it shows to a mouse user too.
    m_btnSample.m_bFollowCues = FALSE;

    // SetCheck sends no click notification, so the handler is called by hand to tick the four
    // state boxes as well.
    m_chkAllStates.SetCheck(BST_CHECKED);
    OnAllStates();

    // The pages come first in the tab order now that the keyboard reaches them; the focus still starts on
    // "Normal", where Esc ends the dialog (a page ignores Esc).
    m_chkNormal.SetFocus();
    return FALSE;
}

// The bits do not follow the array order: Pushed is element 1 but bit 0x4, Over is element 2 but
// bit 0x2. Normal and Pushed ticked give 0x1 | 0x4 = 0x5; no tick gives 0.
UINT CDemoDlg::GetApplyMask() {
    UINT nMask = 0;
    if (m_chkNormal.GetCheck() != 0) nMask |= APPLY_NORMAL;
    if (m_chkOver.GetCheck() != 0) nMask |= APPLY_OVER;
    if (m_chkPushed.GetCheck() != 0) nMask |= APPLY_PUSHED;
    if (m_chkDisabled.GetCheck() != 0) nMask |= APPLY_DISABLED;
    return nMask;
}

// The copying goes one way: unticking a single state later leaves this box ticked.
void CDemoDlg::OnAllStates() {
    const int nCheck = m_chkAllStates.GetCheck() == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
    m_chkNormal.SetCheck(nCheck);
    m_chkDisabled.SetCheck(nCheck);
    m_chkOver.SetCheck(nCheck);
    m_chkPushed.SetCheck(nCheck);
}

void CDemoDlg::OnDisableButton() {
    // Enabling or disabling repaints the sample by itself.
    m_btnSample.EnableWindow(m_chkButton.GetCheck() == 0);
}

void CDemoDlg::OnDisableBackground() {
    // The box says "disable", so unticked means draw. Background is kept per state and changes for
    // the ticked states; the bitmap, text, focus and border switches set one flag for the whole
    // button.
    const BOOL bDraw = m_chkBackground.GetCheck() == 0;
    ForEachTickedState(GetApplyMask(), [&](int s) { m_btnSample.m_bDrawBackground[s] = bDraw; });
    RepaintButton(m_btnSample);
}

void CDemoDlg::OnDisableBitmap() {
    m_btnSample.m_bDrawBitmap = m_chkBitmap.GetCheck() == 0;
    RepaintButton(m_btnSample);
}

void CDemoDlg::OnDisableText() {
    m_btnSample.m_bDrawText = m_chkText.GetCheck() == 0;
    RepaintButton(m_btnSample);
}

void CDemoDlg::OnDisableFocusRect() {
    m_btnSample.m_bDrawFocusRect = m_chkFocusRect.GetCheck() == 0;
    RepaintButton(m_btnSample);
}

void CDemoDlg::OnDisableFocusEffect() {
    m_btnSample.m_bFocusEffect = m_chkFocusEffect.GetCheck() == 0;
    RepaintButton(m_btnSample);
}

void CDemoDlg::OnDisableBorder() {
    m_btnSample.m_bDrawBorder = m_chkBorder.GetCheck() == 0;
    RepaintButton(m_btnSample);
}

void CDemoDlg::OnUseBackScreen() {
    // The children repaint with the dialog, over the new background.
    InvalidateRect(nullptr, TRUE);
}

BOOL CDemoDlg::OnEraseBkgnd(CDC* pDC) {
    if (m_chkUseBackScreen.GetCheck() != BST_CHECKED) return static_cast<BOOL>(Default());

    BITMAP bm{};
    m_bmpBackground.GetObject(sizeof(BITMAP), &bm);

    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap* pOldBitmap = dcMem.SelectObject(&m_bmpBackground);

    CRect rc;
    GetClientRect(&rc);

    // Where the client area is larger than the picture, a framed face-coloured rectangle shows around it.
    CBrush brFace;
    brFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    CBrush* pOldBrush = pDC->SelectObject(&brFace);
    pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
    // brFace must not be deleted while a DC still holds it, so the old brush goes back before the
    // scope ends.
    pDC->SelectObject(pOldBrush);

    pDC->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcMem, 0, 0, SRCCOPY);

    // A bitmap can be selected into just one memory DC at a time; releasing it here lets the next
    // erase select it again.
    dcMem.SelectObject(pOldBitmap);
    return TRUE;
}

void CDemoDlg::OnPaint() {
    const BOOL bIconic = (GetStyle() & WS_MINIMIZE) != 0;
    // CPaintDC validates the update region, so it is created only on the minimised path; made
    // earlier, it would leave the default painting nothing to draw.
    if (!bIconic) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    CRect rc;
    GetClientRect(&rc);
    // The + 1 rounds an odd gap up: a width of 101 and an icon of 32 leave 69, and (69 + 1) / 2
    // places it at 35.
    const int x = (rc.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CDemoDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CDemoDlg::OnSelchangeTab(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    m_tabPages.ShowPage(m_tabPages.GetCurSel());
    *pResult = 0;
}

// These keys are taken before the dialog's own keyboard handling sees them. Shift matters for Tab
// and C alone: Ctrl+C without it falls through, so an edit field can still copy.
BOOL CDemoDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0) {
        const bool bBack = ::GetKeyState(VK_SHIFT) < 0;
        switch (pMsg->wParam) {
            case VK_TAB:
                SelectPageByKeyboard(bBack ? -1 : 1);
                return TRUE;
            case VK_NEXT:
                SelectPageByKeyboard(1);
                return TRUE;
            case VK_PRIOR:
                SelectPageByKeyboard(-1);
                return TRUE;
            case 'C':
                if (bBack) {
                    CopySampleAsCode();
                    return TRUE;
                }
                break;
            default:
                break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDemoDlg::SelectPageByKeyboard(int nStep) {
    const int nCount = m_tabPages.GetItemCount();
    if (nCount <= 0) return;
    // % keeps the sign of its left operand, hence the second + nCount: with 5 pages, stepping back
    // from 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4.
    const int nPage = ((m_tabPages.GetCurSel() + nStep) % nCount + nCount) % nCount;
    // Focus inside the page about to be hidden would be left on an invisible control.
    HWND hFocus = ::GetFocus();
    // Must be asked before ShowPage hides the page. The tab control is not its own child, so focus
    // on the tab row stays where it is.
    const bool bFocusInPages = hFocus != nullptr && ::IsChild(m_tabPages.GetSafeHwnd(), hFocus);

    // SetCurSel sends no TCN_SELCHANGE, so ShowPage is called directly.
    m_tabPages.SetCurSel(nPage);
    m_tabPages.ShowPage(nPage);

    if (bFocusInPages && nPage < CPageTabCtrl::PAGE_COUNT && m_tabPages.m_pPages[nPage] != nullptr) {
        if (CWnd* pFirst = m_tabPages.m_pPages[nPage]->GetNextDlgTabItem(nullptr)) pFirst->SetFocus();
    }
}

void CDemoDlg::CopySampleAsCode() {
    const CString strCode = StyleAsCode(m_btnSample, m_sampleSources, "m_btnSample");
    user::SetClipboardText(strCode.GetString());
}

BOOL CDemoDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
    // There is no help; F1 does nothing.
    return FALSE;
}

#include "demo/PageTabCtrl.h"

#include "demo/DemoDlg.h"
#include "demo/Translate.h"
#include "demo/pages/BackgroundPage.h"
#include "demo/pages/BitmapPage.h"
#include "demo/pages/ButtonPage.h"
#include "demo/pages/FocusPage.h"
#include "demo/pages/TextPage.h"
#include "resources/resource.h"

CPageTabCtrl::~CPageTabCtrl() {
    for (CDialog*& pPage : m_pPages) {
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) pPage->DestroyWindow();
        delete pPage;
        pPage = nullptr;
    }
}

void CPageTabCtrl::CreatePages(CDemoDlg* pMainDlg) {
    // The pages' controls join the main dialog's tab order, so the keyboard reaches them.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // Each page is a dialog that erases and paints all of itself, so the tab's body is not painted under it
    // first.
    ModifyStyle(0, WS_CLIPCHILDREN);

    CRect rcClient;
    GetClientRect(&rcClient);

    // The pages sit below the tab row. No tab exists yet, so item 0's rectangle stands for the row; a tab
    // control that cannot say so yet is asked for its display area instead.
    CRect rcItem(0, 0, 0, 0);
    if (!GetItemRect(0, &rcItem) || rcItem.bottom <= 0) {
        CRect rcDisplay = rcClient;
        AdjustRect(FALSE, &rcDisplay);
        rcItem.SetRect(0, 0, 0, rcDisplay.top);
    }

    CRect rcPage(rcItem.left, rcItem.bottom, rcClient.right - rcItem.left, rcClient.bottom);
    rcPage.InflateRect(-2, -3);

    CreatePage<CBackgroundPage>(0, IDD_BACKGROUND_PAGE, Tr("tab", "Background && Borders"), rcPage, pMainDlg);
    CreatePage<CTextPage>(1, IDD_TEXT_PAGE, Tr("tab", "Text"), rcPage, pMainDlg);
    CreatePage<CBitmapPage>(2, IDD_BITMAP_PAGE, Tr("tab", "Bitmap"), rcPage, pMainDlg);
    CreatePage<CFocusPage>(3, IDD_FOCUS_PAGE, Tr("tab", "Focus"), rcPage, pMainDlg);
    CreatePage<CButtonPage>(4, IDD_BUTTON_PAGE, Tr("tab", "Button"), rcPage, pMainDlg);
}

template <class TPage>
void CPageTabCtrl::CreatePage(int nIndex, UINT nTemplate, LPCTSTR pszTabText, const CRect& rcPage, CDemoDlg* pMainDlg) {
    auto* pPage = new TPage(nullptr);
    m_pPages[nIndex] = pPage;
    // The page's OnInitDialog runs inside Create, before it knows the main dialog.
    pPage->Create(nTemplate, this);
    InsertItem(TCIF_TEXT, nIndex, pszTabText, 0, 0);
    pPage->SetWindowPos(&wndTop, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(),
                        nIndex == 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    pPage->m_pMainDlg = pMainDlg;
}

void CPageTabCtrl::ShowPage(int nPage) {
    for (int i = 0; i < GetItemCount() && i < PAGE_COUNT; ++i) {
        if (m_pPages[i] != nullptr) m_pPages[i]->ShowWindow(SW_HIDE);
    }
    // A selection outside the pages (none, or a stray index) leaves them all hidden rather than crashing.
    if (nPage >= 0 && nPage < PAGE_COUNT && m_pPages[nPage] != nullptr) m_pPages[nPage]->ShowWindow(SW_SHOW);
}

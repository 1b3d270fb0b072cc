#include "demo/PageTabCtrl.h"

#include <algorithm>

#include "demo/DemoDlg.h"
#include "demo/Translate.h"
#include "demo/pages/BackgroundPage.h"
#include "demo/pages/BitmapPage.h"
#include "demo/pages/ButtonPage.h"
#include "demo/pages/FocusPage.h"
#include "demo/pages/TextPage.h"
#include "resources/resource.h"

namespace {
constexpr int kPageMargin = 6;  // kept inside a page past the controls that made it grow
}  // namespace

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

    CreatePage<CBackgroundPage>(0, IDD_BACKGROUND_PAGE, Tr("tab", "Background && Borders"), pMainDlg);
    CreatePage<CTextPage>(1, IDD_TEXT_PAGE, Tr("tab", "Text"), pMainDlg);
    CreatePage<CBitmapPage>(2, IDD_BITMAP_PAGE, Tr("tab", "Bitmap"), pMainDlg);
    CreatePage<CFocusPage>(3, IDD_FOCUS_PAGE, Tr("tab", "Focus"), pMainDlg);
    CreatePage<CButtonPage>(4, IDD_BUTTON_PAGE, Tr("tab", "Button"), pMainDlg);

    // A page whose translated texts needed more room than the tab's body has makes the tab, and the main dialog
    // with it, grow by what it lacks.
    CSize grow(0, 0);
    for (CDialog* pPage : m_pPages) {
        const SIZE reach = user::TranslatedExtent(pPage->GetSafeHwnd());
        if (reach.cx > 0) grow.cx = std::max(grow.cx, reach.cx + kPageMargin - rcPage.Width());
        if (reach.cy > 0) grow.cy = std::max(grow.cy, reach.cy + kPageMargin - rcPage.Height());
    }
    if (grow.cx > 0 || grow.cy > 0) {
        user::GrowDialogItem(::GetParent(GetSafeHwnd()), GetSafeHwnd(), int(grow.cx), int(grow.cy));
        rcPage.right += grow.cx;
        rcPage.bottom += grow.cy;
    }
    for (int i = 0; i < PAGE_COUNT; ++i)
        m_pPages[i]->SetWindowPos(&wndTop, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(),
                                  i == 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
}

template <class TPage>
void CPageTabCtrl::CreatePage(int nIndex, UINT nTemplate, LPCTSTR pszTabText, CDemoDlg* pMainDlg) {
    auto* pPage = new TPage(nullptr);
    m_pPages[nIndex] = pPage;
    // The page's OnInitDialog runs inside Create, before it knows the main dialog.
    pPage->Create(nTemplate, this);
    InsertItem(TCIF_TEXT, nIndex, pszTabText, 0, 0);
    pPage->m_pMainDlg = pMainDlg;
}

void CPageTabCtrl::ShowPage(int nPage) {
    for (int i = 0; i < GetItemCount() && i < PAGE_COUNT; ++i) {
        if (m_pPages[i] != nullptr) m_pPages[i]->ShowWindow(SW_HIDE);
    }
    // A selection outside the pages (none, or a stray index) leaves them all hidden rather than crashing.
    if (nPage >= 0 && nPage < PAGE_COUNT && m_pPages[nPage] != nullptr) m_pPages[nPage]->ShowWindow(SW_SHOW);
}

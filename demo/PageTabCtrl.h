// The main dialog's tab control: it creates the five property pages inside itself and shows one at a time.
#pragma once

#include "platform/framework/afxwin.h"

class CDemoDlg;

class CPageTabCtrl : public CTabCtrl {
public:
    static constexpr int PAGE_COUNT = 5;

    CPageTabCtrl() = default;
    ~CPageTabCtrl() override;
    CPageTabCtrl(const CPageTabCtrl&) = delete;
    CPageTabCtrl& operator=(const CPageTabCtrl&) = delete;

    // Creates every page (each runs its OnInitDialog here), gives each a tab, shows page 0 and hands
    // each page the main dialog.
    void CreatePages(CDemoDlg* pMainDlg);
    // Hides every page and shows page nPage; an index outside the pages only hides them.
    void ShowPage(int nPage);

    CDialog* m_pPages[PAGE_COUNT] = {};

private:
    template <class TPage>
    void CreatePage(int nIndex, UINT nTemplate, LPCTSTR pszTabText, CDemoDlg* pMainDlg);
};

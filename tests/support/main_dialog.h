// The main dialog on the headless desktop, made and destroyed when the fixture says, with the few ways a person
// drives it that every suite above the demo needs. A fixture that wants the dialog up for each test calls
// CreateDialog in its SetUp; one that compares the desktop before and after the dialog calls it when it likes.
#pragma once

#include <memory>

#include "demo/DemoDlg.h"
#include "platform/gdi/device.h"
#include "resources/resource.h"
#include "support/desktop.h"

namespace desktop {

class MainDialogSession : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        AfxWinInit();
    }

    void TearDown() override {
        DestroyDialog();
        Desktop::TearDown();
    }

public:
    // Creates the main dialog, shows it and lets it paint.
    void CreateDialog() {
        dlg_ = std::make_unique<CDemoDlg>();
        ASSERT_TRUE(dlg_->Create(IDD_ORVELBUTTONDEMO_DIALOG, nullptr));
        dlg_->ShowWindow(SW_SHOW);
        PumpUntilIdle();
    }

    void DestroyDialog() {
        if (dlg_ && dlg_->GetSafeHwnd() != nullptr) dlg_->DestroyWindow();
        dlg_.reset();
        PumpUntilIdle();
    }

    bool DialogAlive() { return dlg_ && ::IsWindow(dlg_->GetSafeHwnd()) && ::IsWindowVisible(dlg_->GetSafeHwnd()); }

    CDemoDlg& Dlg() { return *dlg_; }
    COrvelButton& Sample() { return dlg_->m_btnSample; }
    template <class TPage>
    TPage& Page(int nIndex) {
        return static_cast<TPage&>(*dlg_->m_tabPages.m_pPages[nIndex]);
    }

    // A click in the middle of a window (a check box, a button).
    void ClickCenter(CWnd& wnd) {
        CRect rc;
        wnd.GetClientRect(&rc);
        Click(wnd.GetSafeHwnd(), rc.Width() / 2, rc.Height() / 2);
    }

    // Clicks the tab of a page, as a person switches pages.
    void SelectTab(int nIndex) {
        CRect rc;
        ASSERT_TRUE(dlg_->m_tabPages.GetItemRect(nIndex, &rc));
        Click(dlg_->m_tabPages.GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
    }

private:
    std::unique_ptr<CDemoDlg> dlg_;
};

}  // namespace desktop

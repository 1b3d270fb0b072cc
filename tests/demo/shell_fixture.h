// The main dialog running modelessly on the headless desktop, driven the way a person drives it.
#pragma once

#include <memory>
#include <vector>

#include "demo/DemoDlg.h"
#include "platform/gdi/device.h"
#include "resources/resource.h"
#include "support/desktop.h"

namespace shell_test {

class MainDialogTest : public desktop::Desktop {
protected:
    void SetUp() override
    {
        Desktop::SetUp();
        AfxWinInit();
        dlg_ = std::make_unique<CDemoDlg>();
        ASSERT_TRUE(dlg_->Create(IDD_ORVELBUTTONDEMO_DIALOG, nullptr));
        dlg_->ShowWindow(SW_SHOW);
        PumpUntilIdle();
    }

    void TearDown() override
    {
        if (dlg_ && dlg_->GetSafeHwnd() != nullptr)
            dlg_->DestroyWindow();
        dlg_.reset();
        Desktop::TearDown();
    }

public:
    CDemoDlg& Dlg() { return *dlg_; }
    COrvelButton& Sample() { return dlg_->m_btnSample; }
    template <class TPage>
    TPage& Page(int nIndex)
    {
        return static_cast<TPage&>(*dlg_->m_tabPages.m_pPages[nIndex]);
    }

    // A click in the middle of a window (a check box, a button).
    void ClickCenter(CWnd& wnd)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        Click(wnd.GetSafeHwnd(), rc.Width() / 2, rc.Height() / 2);
    }

    // Clicks the tab of a page, as a person switches pages.
    void SelectTab(int nIndex)
    {
        CRect rc;
        ASSERT_TRUE(dlg_->m_tabPages.GetItemRect(nIndex, &rc));
        Click(dlg_->m_tabPages.GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
    }

    // Gives a control the keyboard focus without clicking it (a click would move a slider's thumb).
    void FocusOn(CWnd& wnd)
    {
        ::SetFocus(wnd.GetSafeHwnd());
        PumpUntilIdle();
    }

    // Unticks "All states", then ticks the given "Apply to" boxes.
    void TickOnly(std::initializer_list<CButton*> boxes)
    {
        if (dlg_->m_chkAllStates.GetCheck() != BST_CHECKED)
            ClickCenter(dlg_->m_chkAllStates);  // tick, which ticks all four
        ClickCenter(dlg_->m_chkAllStates);      // clear, which clears all four
        for (CButton* pBox : boxes)
            ClickCenter(*pBox);
    }

    // The screen pixels of a window's client area, row after row.
    std::vector<COLORREF> ClientPixels(CWnd& wnd)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        std::vector<COLORREF> pixels;
        pixels.reserve(size_t(rc.Width()) * size_t(rc.Height()));
        for (int y = 0; y < rc.Height(); ++y) {
            for (int x = 0; x < rc.Width(); ++x)
                pixels.push_back(ClientPixel(wnd.GetSafeHwnd(), x, y));
        }
        return pixels;
    }

private:
    std::unique_ptr<CDemoDlg> dlg_;
};

}  // namespace shell_test

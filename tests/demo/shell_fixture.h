// The main dialog running modelessly on the headless desktop, driven the way a person drives it.
#pragma once

#include <functional>
#include <vector>

#include "platform/gdi/device.h"
#include "support/main_dialog.h"

namespace shell_test {

class MainDialogTest : public desktop::MainDialogSession {
protected:
    void SetUp() override {
        MainDialogSession::SetUp();
        CreateDialog();
    }

public:
    // Gives a control the keyboard focus without clicking it (a click would move a slider's thumb).
    void FocusOn(CWnd& wnd) {
        ::SetFocus(wnd.GetSafeHwnd());
        PumpUntilIdle();
    }

    // Unticks "All states", then ticks the given "Apply to" boxes.
    void TickOnly(std::initializer_list<CButton*> boxes) {
        if (Dlg().m_chkAllStates.GetCheck() != BST_CHECKED)
            ClickCenter(Dlg().m_chkAllStates);  // tick, which ticks all four
        ClickCenter(Dlg().m_chkAllStates);      // clear, which clears all four
        for (CButton* pBox : boxes) ClickCenter(*pBox);
    }

    CString Text(CWnd& wnd) {
        CString str;
        wnd.GetWindowText(str);
        return str;
    }

    // A button of the colour chooser that a click has opened.
    void ClickChooserButton(int nId) {
        HWND hButton = ::GetDlgItem(::GetActiveWindow(), nId);
        ASSERT_NE(hButton, nullptr);
        RECT rc;
        ::GetClientRect(hButton, &rc);
        Click(hButton, rc.right / 2, rc.bottom / 2);
    }

    // Runs `warmUp` (first paints may set up what later paints reuse), takes the live graphics objects, runs
    // `edits` and expects the same objects alive after them: edits that leak show here.
    void ExpectObjectCountsKeptBy(const std::function<void()>& warmUp, const std::function<void()>& edits) {
        warmUp();
        const gdi::ObjectCounts before = gdi::LiveObjectCounts();
        edits();
        EXPECT_EQ(gdi::LiveObjectCounts(), before);
    }

    // The screen pixels of a window's client area, row after row.
    std::vector<COLORREF> ClientPixels(CWnd& wnd) {
        CRect rc;
        wnd.GetClientRect(&rc);
        std::vector<COLORREF> pixels;
        pixels.reserve(size_t(rc.Width()) * size_t(rc.Height()));
        for (int y = 0; y < rc.Height(); ++y) {
            for (int x = 0; x < rc.Width(); ++x) pixels.push_back(ClientPixel(wnd.GetSafeHwnd(), x, y));
        }
        return pixels;
    }
};

}  // namespace shell_test

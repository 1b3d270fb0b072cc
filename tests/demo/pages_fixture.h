// The main dialog with one property page brought to the front, and answers for the colour chooser that a
// page's swatch opens.
#pragma once

#include <string>

#include "demo/pages/PageCommon.h"
#include "platform/controls/color_chooser_parts.h"
#include "platform/gdi/device.h"
#include "platform/user/dialog.h"
#include "shell_fixture.h"

namespace pages_test {

class PageTest : public shell_test::MainDialogTest {
public:
    template <class TPage>
    TPage& PageAt(int nIndex) {
        return Page<TPage>(nIndex);
    }

    // Brings a page to the front by its tab, as a person does before using it.
    void ShowPageTab(int nIndex) { SelectTab(nIndex); }

    // The next colour chooser that opens is answered with this colour and OK.
    void AnswerColorChooserWith(COLORREF cr);
    // The next colour chooser that opens is closed with its Cancel button.
    void CancelColorChooser() {
        RunWhenModalIdle([this] { ClickChooserButton(IDCANCEL); });
    }

    // Whether any pixel of the window's client area has this colour.
    bool ShowsColor(CWnd& wnd, COLORREF cr) {
        for (COLORREF px : ClientPixels(wnd)) {
            if (px == cr) return true;
        }
        return false;
    }

    std::string TextOf(CWnd& wnd) { return std::string(static_cast<LPCTSTR>(Text(wnd))); }
};

inline void PageTest::AnswerColorChooserWith(COLORREF cr) {
    RunWhenModalIdle([this, cr] {
        // The chooser's own red, green and blue fields, as a person types them, then OK.
        HWND hChooser = ::GetActiveWindow();
        ::SetDlgItemInt(hChooser, controls::kIdRed, GetRValue(cr), FALSE);
        ::SetDlgItemInt(hChooser, controls::kIdGreen, GetGValue(cr), FALSE);
        ::SetDlgItemInt(hChooser, controls::kIdBlue, GetBValue(cr), FALSE);
        ClickChooserButton(IDOK);
    });
}

}  // namespace pages_test

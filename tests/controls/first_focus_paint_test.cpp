// The control that holds the focus when a dialog opens must show it from the first paint.
#include <functional>
#include <string>

#include "controls_fixture.h"
#include "platform/user/dialog.h"
#include "support/dialog_item.h"

namespace controls_test {
namespace {

// Opens a modal dialog, takes the pixels of the first control as soon as the modal loop is idle,
// moves the focus away and back, and takes them again; the two pictures must be equal. The work
// sits in a callback handed to RunWhenModalIdle before DialogBoxIndirectParam, because that call
// returns only after the callback has ended the dialog. The second test repeats this for a button
// in a child dialog below a tab control; HostProc creates that page and leaves its handle in
// g_page for the callback.
res::DialogItemTemplate PushButton(UINT id, int y, DWORD kind = BS_PUSHBUTTON) {
    return desktop::Item(id, "Button", WS_VISIBLE | WS_TABSTOP | kind, "Press", 20, y, 50, 14);
}

// TRUE for WM_INITDIALOG leaves the first focus to the dialog manager, and that choice is what the
// tests look at. Other messages get FALSE and so the default handling.
INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class FirstFocusPaint : public ControlsTest {
protected:
    std::vector<COLORREF> Pixels(HWND h) {
        RECT rc;
        GetClientRect(h, &rc);
        std::vector<COLORREF> out;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) out.push_back(ClientPixel(h, x, y));
        return out;
    }

    // Opens the dialog and, once it is idle, reads the control that should have the focus (found in the open
    // dialog by `first`), moves the focus to the dialog's control `other` and back, and closes it. The focused
    // control must have the focus at the opening and look then as it does after the focus came back.
    void ExpectFocusShownAtOpening(const res::DialogTemplate& t, DLGPROC proc, std::function<HWND(HWND)> first,
                                   UINT other) {
        std::vector<COLORREF> atOpen, afterRefocus;
        HWND focusAtOpen = nullptr, control = nullptr;
        RunWhenModalIdle([&] {
            HWND dlg = GetActiveWindow();
            control = first(dlg);
            focusAtOpen = GetFocus();
            atOpen = Pixels(control);
            SetFocus(GetDlgItem(dlg, int(other)));
            SetFocus(control);
            PumpUntilIdle();
            afterRefocus = Pixels(control);
            EndDialog(dlg, IDOK);
        });
        DialogBoxIndirectParam(nullptr, &t, Parent(), proc, 0);
        EXPECT_EQ(focusAtOpen, control);
        ASSERT_FALSE(atOpen.empty());
        EXPECT_EQ(atOpen, afterRefocus);
    }
};

// A repaint at the focus change, done while the dialog still had its own paint to come, was covered by the
// dialog's background and stayed so until the focus left.
TEST_F(FirstFocusPaint, ModalDialogShowsTheFocusOnItsFirstControl) {
    for (DWORD kind : {DWORD(BS_PUSHBUTTON), DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTOCHECKBOX | BS_PUSHLIKE)}) {
        res::DialogTemplate t;
        t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
        t.cx = 150;
        t.cy = 80;
        t.fontFace = "MS Sans Serif";
        t.fontPointSize = 8;
        t.items = {PushButton(10, 10, kind), PushButton(11, 40)};
        SCOPED_TRACE("kind " + std::to_string(kind));
        ExpectFocusShownAtOpening(
            t, &QuietProc, [](HWND dlg) { return GetDlgItem(dlg, 10); }, 11);
    }
}

// The same for a control inside a page: a child dialog in a tab control, two windows below the dialog
// whose loop this is.
const res::DialogTemplate& PageTemplate() {
    static const res::DialogTemplate t = [] {
        res::DialogTemplate p;
        p.style = WS_CHILD | DS_SETFONT | DS_CONTROL;
        p.exStyle = WS_EX_CONTROLPARENT;
        p.cx = 120;
        p.cy = 60;
        p.fontFace = "MS Sans Serif";
        p.fontPointSize = 8;
        p.items = {PushButton(10, 10), PushButton(11, 30)};
        return p;
    }();
    return t;
}

HWND g_page = nullptr;

INT_PTR CALLBACK HostProc(HWND dlg, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    HWND tab = GetDlgItem(dlg, 20);
    // The search for the first tab stop enters a child window only if it has WS_EX_CONTROLPARENT,
    // so both levels need it: the tab control here and the page in its template.
    SetWindowLongPtr(tab, GWL_EXSTYLE, GetWindowLongPtr(tab, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    g_page = CreateDialogIndirectParam(nullptr, &PageTemplate(), tab, &QuietProc, 0);
    // The page's template has no WS_VISIBLE, so it is shown here, before TRUE lets the dialog
    // manager pick a visible control.
    SetWindowPos(g_page, HWND_TOP, 4, 24, 180, 90, SWP_SHOWWINDOW);
    return TRUE;
}

TEST_F(FirstFocusPaint, ModalDialogShowsTheFocusOnAControlInsideAPage) {
    res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 120;
    t.fontFace = "MS Sans Serif";
    t.fontPointSize = 8;
    res::DialogItemTemplate tab;
    tab.id = 20;
    tab.className = "SysTabControl32";
    tab.style = WS_CHILD | WS_VISIBLE;
    tab.x = 5;
    tab.y = 5;
    tab.cx = 150;
    tab.cy = 100;
    t.items = {tab, PushButton(12, 105)};
    ExpectFocusShownAtOpening(
        t, &HostProc, [](HWND) { return GetDlgItem(g_page, 10); }, 12);
}

}  // namespace
}  // namespace controls_test

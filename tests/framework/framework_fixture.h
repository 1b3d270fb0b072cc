// A fresh desktop with the framework started, and small dialog templates built in the test.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/framework/afxwin.h"
#include "platform/user/dialog.h"
#include "support/desktop.h"
#include "support/dialog_item.h"

namespace framework_test {

using desktop::Item;
// A dialog template in dialog units with the 8 pt dialog font.
res::DialogTemplate Template(DWORD style, int cx, int cy, std::initializer_list<res::DialogItemTemplate> items,
                             const char* caption = "Test");

constexpr DWORD kPopupDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kAutoRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kAutoCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

class FrameworkTest : public desktop::Desktop {
protected:
    void SetUp() override;
    // A modeless dialog made by the dialog manager with no procedure of its own.
    HWND MakeDialog(const res::DialogTemplate& t, HWND parent = nullptr);
    static int IdOf(HWND h) { return h ? ::GetDlgCtrlID(h) : 0; }
    static int FocusId() { return IdOf(::GetFocus()); }
};

}  // namespace framework_test

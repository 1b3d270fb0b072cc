// Messages that pass between a combo box and the edit field and list it is made of. They sit in a private
// range below WM_APP that no public message of these classes uses.
#pragma once

#include "platform/user/messages.h"

namespace controls {

constexpr UINT kComboPrivateBase = 0x7F00;
// To the edit: forward navigation keys and focus changes to this combo box (wParam: the combo).
constexpr UINT kEditAttachToCombo = kComboPrivateBase + 0;
// To the combo, from its edit: the edit lost the focus to the window in wParam.
constexpr UINT kComboEditLostFocus = kComboPrivateBase + 1;
// To the list, from its combo: lParam is the combo that owns it.
constexpr UINT kListAttachToCombo = kComboPrivateBase + 2;
// To the combo, from its list: the user chose item wParam with the mouse (or -1: clicked outside, close).
constexpr UINT kComboListChose = kComboPrivateBase + 3;
constexpr UINT kComboListCancel = kComboPrivateBase + 4;
// To the list: the highlighted item (wParam), and scrolling it into view; returns the previous one.
constexpr UINT kListSetHighlight = kComboPrivateBase + 5;
constexpr UINT kListGetHighlight = kComboPrivateBase + 6;
// To the list: a key the combo hands on while the list is open (wParam: virtual key); TRUE when used.
constexpr UINT kListKey = kComboPrivateBase + 7;

}  // namespace controls

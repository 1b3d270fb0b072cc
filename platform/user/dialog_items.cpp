// The dialog-item helpers: messages, text, numbers and check marks by control id.
#include <cstdlib>
#include <string>

#include "platform/user/dialog.h"
#include "platform/user/user.h"

// Turns a dialog handle and a control id into a window with GetDlgItem, then reads or changes that
// control. The number helpers go through the control's text, and the check mark helpers send
// button messages. Since 0 can be both a value and a failure, GetDlgItemInt reports success
// separately through `translated`. The last two functions deal with dialog units instead of
// controls.
LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = ::GetDlgItem(hDlg, id);
    return item ? ::SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int id, LPCTSTR text) {
    HWND item = ::GetDlgItem(hDlg, id);
    return item ? ::SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int id, LPTSTR buffer, int maxCount) {
    HWND item = ::GetDlgItem(hDlg, id);
    if (!item) {
        // Leaves the caller an empty string rather than old buffer contents.
        if (buffer && maxCount > 0) buffer[0] = '\0';
        return 0;
    }
    return UINT(::GetWindowText(item, buffer, maxCount));
}

BOOL SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned) {
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // not.
    const std::string text = isSigned ? std::to_string(int(value)) : std::to_string(value);
    return SetDlgItemText(hDlg, id, text.c_str());
}

UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND item = ::GetDlgItem(hDlg, id);
    if (!item) return 0;
    const std::string text = user::WindowText(item);
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (negative && !isSigned) return 0;
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return 0;
    // Accumulate in 64 bits so that an overflow is seen, not wrapped.
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checked after every digit, so `value` cannot outgrow 64 bits: 4294967296 is refused at
        // its last digit.
        if (value > 0xFFFFFFFFLL) return 0;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\0') return 0;
    if (negative) value = -value;
    // -2147483648 still passes as signed, 2147483648 does not.
    if (isSigned && (value > 0x7FFFFFFFLL || value < -0x80000000LL)) return 0;
    if (translated) *translated = TRUE;
    return UINT(value);
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
    HWND item = ::GetDlgItem(hDlg, id);
    if (!item) return FALSE;
    ::SendMessage(item, BM_SETCHECK, WPARAM(check), 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) { return UINT(SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0)); }

BOOL CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId) {
    // Both ends of the range are included; ids without a control are skipped silently.
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessage(hDlg, id, BM_SETCHECK, WPARAM(id == checkId ? BST_CHECKED : BST_UNCHECKED), 0);
    return TRUE;
}

BOOL MapDialogRect(HWND hDlg, LPRECT rect) {
    if (!rect || !::IsWindow(hDlg)) return FALSE;
    // Rounds to nearest with the base units BuildDialog uses: 7 across gives 42 / 4 = 10.5, so 11.
    rect->left = MulDiv(rect->left, 6, 4);
    rect->right = MulDiv(rect->right, 6, 4);
    rect->top = MulDiv(rect->top, 13, 8);
    rect->bottom = MulDiv(rect->bottom, 13, 8);
    return TRUE;
}

LONG GetDialogBaseUnits() { return LONG(MAKELONG(6, 13)); }

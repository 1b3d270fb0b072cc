// Keyboard navigation in dialogs: the tab and group walks, Enter and Esc, mnemonics, and the default push
// button's look following the focus.
#include <strings.h>
#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace {

constexpr UINT kEditSetSel = 0x00B1;  // EM_SETSEL
constexpr DWORD kButtonTypeMask = 0x0F;
constexpr DWORD kStaticNoPrefix = 0x80;  // SS_NOPREFIX
constexpr DWORD kStaticTypeMask = 0x1F;
constexpr long kHeadingSlack = 3;  // pixels a heading's edges may stand off the control below it

DWORD StyleOf(HWND h) { return DWORD(::GetWindowLongPtr(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return DWORD(::GetWindowLongPtr(h, GWL_EXSTYLE)); }
LRESULT DlgCode(HWND h, WPARAM key = 0, LPMSG msg = nullptr) {
    return h ? ::SendMessage(h, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)) : 0;
}
bool IsControlParent(HWND h) { return (ExStyleOf(h) & WS_EX_CONTROLPARENT) != 0; }
// A control's own visibility: the walks also serve a dialog that is not shown yet (its initialisation checks a
// radio, and the group hears of it).
bool IsUsable(HWND h) { return (StyleOf(h) & WS_VISIBLE) && ::IsWindowEnabled(h); }

// The dialog's controls in tab order: children in z-order, with the children of a control-parent child (a
// page) taking that child's place.
void CollectControls(HWND parent, std::vector<HWND>& out) {
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (IsControlParent(c)) {
            if (IsUsable(c)) CollectControls(c, out);
        } else {
            out.push_back(c);
        }
    }
}

bool IsPushButton(HWND h) { return (DlgCode(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Push buttons of the plain kinds can change between the default and the ordinary look; an owner-drawn
// button keeps its style.
void SetPushButtonLook(HWND b, bool asDefault) {
    if (!b) return;
    const DWORD kind = StyleOf(b) & kButtonTypeMask;
    if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON) return;
    const DWORD wanted = asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (kind != wanted) ::SendMessage(b, BM_SETSTYLE, wanted, TRUE);
}

// The dialog that owns the default button for a control: the nearest dialog that is not a page.
HWND OwningDialog(HWND hDlg) {
    HWND d = hDlg;
    while (d && (StyleOf(d) & WS_CHILD) && IsControlParent(d)) {
        HWND up = ::GetParent(d);
        if (!up || !user::IsDialogWindow(up)) break;
        d = up;
    }
    return d;
}

void FocusControl(HWND hDlg, HWND target) {
    if (!target) return;
    ::SetFocus(target);
    if (DlgCode(target) & DLGC_HASSETSEL) ::SendMessage(target, kEditSetSel, 0, -1);
    user::UpdateDefaultPushButton(hDlg, target);
}

// A group box answers as a static does; its class tells it from a static frame of the same style number.
bool IsGroupBox(HWND h) {
    char cls[16] = {};
    ::GetClassName(h, cls, int(sizeof cls));
    return ::strcasecmp(cls, "Button") == 0 && (StyleOf(h) & kButtonTypeMask) == BS_GROUPBOX;
}

// The mnemonic of a control's text: the character after a single '&', lower-cased; 0 when none.
int MnemonicOf(HWND h) {
    const LRESULT code = DlgCode(h);
    const bool isStatic = (code & DLGC_STATIC) && !IsGroupBox(h);
    if (isStatic && (StyleOf(h) & kStaticNoPrefix)) return 0;
    if (isStatic && (StyleOf(h) & kStaticTypeMask) > 2 && (StyleOf(h) & kStaticTypeMask) != 0x0B)
        return 0;  // icons, bitmaps and frames show no text
    const std::string text = user::WindowText(h);
    for (size_t i = 0; i + 1 < text.size() && text[i]; ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::tolower(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

// The control of hDlg's tab order that holds h: h itself, or the control whose inner window it is (the edit
// of a combo box), found by going up until the parent is hDlg or a page inside it.
HWND TabOrderControlOf(HWND hDlg, HWND h) {
    while (h && h != hDlg) {
        HWND parent = ::GetParent(h);
        if (!parent) return nullptr;
        if (parent == hDlg || (IsControlParent(parent) && ::IsChild(hDlg, parent))) return h;
        h = parent;
    }
    return nullptr;
}

bool IsLabel(HWND h) { return (DlgCode(h) & DLGC_STATIC) || IsGroupBox(h); }
bool TakesFocus(HWND h) { return IsUsable(h) && !IsLabel(h); }
RECT ScreenRect(HWND h) {
    RECT rc{};
    ::GetWindowRect(h, &rc);
    return rc;
}

// The control a label names. A group box names the first control inside its frame, in tab order. A label
// names the control that follows it as a reader goes: the nearest one to its right on its row, else the
// nearest one below it, under its middle; a heading, a label that starts where the control below it starts and
// is no wider, names that control whatever is on its row (the colour chooser's "Basic colors:" over its grid).
// Where neither is there, the next control in template order.
HWND LabelledControl(const std::vector<HWND>& controls, size_t at) {
    HWND label = controls[at];
    const RECT l = ScreenRect(label);
    HWND parent = ::GetParent(label);
    if (IsGroupBox(label)) {
        for (HWND c : controls) {
            const RECT r = ScreenRect(c);
            if (::GetParent(c) == parent && TakesFocus(c) && (StyleOf(c) & WS_TABSTOP) && r.left >= l.left &&
                r.right <= l.right && r.top >= l.top && r.bottom <= l.bottom)
                return c;
        }
        return nullptr;
    }
    HWND beside = nullptr;
    long besideDistance = 0;
    for (HWND c : controls) {
        if (::GetParent(c) != parent || !TakesFocus(c)) continue;
        const RECT r = ScreenRect(c);
        if (r.top < l.bottom && r.bottom > l.top && r.left > l.left) {
            const long distance = r.left - l.left;
            if (!beside || distance < besideDistance) beside = c, besideDistance = distance;
        }
    }
    HWND below = nullptr;
    long belowDistance = 0;
    const long middle = (l.left + l.right) / 2;
    for (HWND c : controls) {
        if (::GetParent(c) != parent || !TakesFocus(c)) continue;
        const RECT r = ScreenRect(c);
        if (r.top < l.bottom || r.right <= l.left || r.left >= l.right) continue;
        // Rows first, then how far the control's middle is from the label's.
        const long distance = (r.top - l.bottom) * 10000 + std::abs((r.left + r.right) / 2 - middle);
        if (!below || distance < belowDistance) below = c, belowDistance = distance;
    }
    if (below) {
        const RECT b = ScreenRect(below);
        const bool heading = std::abs(b.left - l.left) <= kHeadingSlack && b.right + kHeadingSlack >= l.right;
        if (heading || !beside) return below;
    }
    if (beside) return beside;
    for (size_t k = 1; k < controls.size(); ++k) {
        HWND next = controls[(at + k) % controls.size()];
        if (TakesFocus(next)) return next;
    }
    return nullptr;
}

// Acts on a mnemonic: a label passes the focus to the control it names; a button takes the focus and is
// clicked (a push button, check box or radio button alike). Repeated letters take turns from the focus on.
bool ActivateMnemonic(HWND hDlg, int ch) {
    if (ch <= 0) return false;
    ch = std::tolower(ch);
    std::vector<HWND> controls;
    CollectControls(hDlg, controls);
    if (controls.empty()) return false;
    HWND focus = TabOrderControlOf(hDlg, ::GetFocus());
    size_t start = 0;
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == focus) start = i + 1;
    for (size_t n = 0; n < controls.size(); ++n) {
        const size_t at = (start + n) % controls.size();
        HWND c = controls[at];
        if (!::IsWindowVisible(c) || MnemonicOf(c) != ch) continue;
        if (IsLabel(c)) {
            if (HWND target = LabelledControl(controls, at)) FocusControl(::GetParent(target), target);
            return true;
        }
        if (!::IsWindowEnabled(c)) continue;
        FocusControl(::GetParent(c), c);
        if (DlgCode(c) & DLGC_BUTTON) ::SendMessage(c, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

bool ShiftDown() { return ::GetKeyState(VK_SHIFT) < 0; }

// The dialog whose Enter and Esc a key pressed in h is: the innermost dialog that holds h, so that a page's
// keys go to the page, and a page's own OK and Cancel decide what they do.
HWND InnermostDialogOf(HWND hDlg, HWND h) {
    for (HWND d = h; d && d != hDlg; d = ::GetParent(d))
        if (user::IsDialogWindow(d)) return d;
    return hDlg;
}

// From the first keyboard navigation on, focus rectangles and mnemonics show.
void ShowKeyboardCues(HWND hDlg) {
    ::SendMessage(hDlg, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

// Enter and Esc become the command of the default button (or the focused push button) and of IDCANCEL.
void SendButtonCommand(HWND hDlg, UINT id) {
    HWND button = ::GetDlgItem(hDlg, int(id));
    if (button && !::IsWindowEnabled(button)) {
        ::MessageBeep(0);
        return;
    }
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(int(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous) {
    if (!::IsWindow(hDlg)) return nullptr;
    std::vector<HWND> controls;
    CollectControls(hDlg, controls);
    const size_t n = controls.size();
    if (n == 0) return nullptr;
    auto isStop = [](HWND c) { return IsUsable(c) && (StyleOf(c) & WS_TABSTOP); };
    size_t at = n;  // not found: start before the first (or after the last)
    HWND from = TabOrderControlOf(hDlg, hCtl);
    for (size_t i = 0; i < n; ++i)
        if (controls[i] == from) at = i;
    for (size_t k = 1; k <= n; ++k) {
        size_t i;
        if (at == n) i = previous ? n - k : k - 1;
        else i = previous ? (at + n - k) % n : (at + k) % n;
        if (isStop(controls[i])) return controls[i];
    }
    return from ? from : hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous) {
    if (!::IsWindow(hDlg)) return nullptr;
    if (!hCtl) return GetNextDlgTabItem(hDlg, nullptr, previous);
    HWND parent = ::GetParent(hCtl);
    if (!parent) return nullptr;
    // The group: from the nearest control at or before hCtl with WS_GROUP, up to the next one with WS_GROUP.
    std::vector<HWND> siblings;
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) siblings.push_back(c);
    size_t at = siblings.size();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == hCtl) at = i;
    if (at == siblings.size()) return nullptr;
    size_t first = at;
    while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP)) --first;
    size_t last = at + 1;
    while (last < siblings.size() && !(StyleOf(siblings[last]) & WS_GROUP)) ++last;
    std::vector<HWND> group(siblings.begin() + long(first), siblings.begin() + long(last));
    const size_t n = group.size();
    const size_t self = at - first;
    for (size_t k = 1; k < n; ++k) {
        HWND c = group[previous ? (self + n - k) % n : (self + k) % n];
        if (IsUsable(c)) return c;
    }
    return hCtl;
}

BOOL IsDialogMessage(HWND hDlg, LPMSG msg) {
    if (!msg || !::IsWindow(hDlg)) return FALSE;
    if (msg->hwnd != hDlg && !::IsChild(hDlg, msg->hwnd)) return FALSE;
    HWND focus = msg->hwnd;
    HWND keysDialog = InnermostDialogOf(hDlg, focus);
    switch (msg->message) {
        case WM_KEYDOWN: {
            const int vk = int(msg->wParam);
            const LRESULT code = DlgCode(focus, msg->wParam, msg);
            if (vk == VK_TAB || vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN) ShowKeyboardCues(hDlg);
            if (code & DLGC_WANTMESSAGE) break;
            switch (vk) {
                case VK_TAB:
                    if (code & DLGC_WANTTAB) break;
                    FocusControl(hDlg, GetNextDlgTabItem(hDlg, focus, ShiftDown() ? TRUE : FALSE));
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (code & DLGC_WANTARROWS) break;
                    if (focus == hDlg) return TRUE;
                    HWND next = GetNextDlgGroupItem(hDlg, focus, (vk == VK_LEFT || vk == VK_UP) ? TRUE : FALSE);
                    if (!next || next == focus) return TRUE;
                    FocusControl(::GetParent(next), next);
                    // Moving onto an automatic radio button selects it.
                    const LRESULT nextCode = DlgCode(next);
                    if ((nextCode & DLGC_RADIOBUTTON) && (StyleOf(next) & kButtonTypeMask) == BS_AUTORADIOBUTTON)
                        ::SendMessage(next, BM_CLICK, 0, 0);
                    return TRUE;
                }
                case VK_RETURN: {
                    // A focused push button is pressed where it is (a page's button tells its page); otherwise the
                    // command goes to the innermost dialog that holds the focus: a page decides for itself.
                    if (focus != hDlg && IsPushButton(focus) && ::IsWindowEnabled(focus)) {
                        ::SendMessage(::GetParent(focus), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                                      reinterpret_cast<LPARAM>(focus));
                        return TRUE;
                    }
                    const LRESULT def = ::SendMessage(keysDialog, DM_GETDEFID, 0, 0);
                    SendButtonCommand(keysDialog,
                                      HIWORD(DWORD_PTR(def)) == DC_HASDEFID ? LOWORD(DWORD_PTR(def)) : IDOK);
                    return TRUE;
                }
                case VK_ESCAPE:
                    SendButtonCommand(keysDialog, IDCANCEL);
                    return TRUE;
                default:
                    break;
            }
            break;
        }
        case WM_SYSKEYDOWN: {
            const int vk = int(msg->wParam);
            ShowKeyboardCues(hDlg);
            if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
                if (ActivateMnemonic(hDlg, vk)) return TRUE;
                ::MessageBeep(0);
                return TRUE;
            }
            break;
        }
        case WM_SYSCHAR:
            return TRUE;  // the key-down already acted on it
        case WM_CHAR: {
            const LRESULT code = DlgCode(focus, msg->wParam, msg);
            if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
            const int ch = int(msg->wParam);
            if (ch > ' ' && ch < 0x80 && ActivateMnemonic(hDlg, ch)) return TRUE;
            break;
        }
        default:
            break;
    }
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
}

namespace user {

void UpdateDefaultPushButton(HWND hDlg, HWND newFocus) {
    HWND dlg = OwningDialog(hDlg);
    if (!user::IsDialogWindow(dlg)) return;
    std::vector<HWND> controls;
    CollectControls(dlg, controls);
    const bool focusIsPush = newFocus && IsPushButton(newFocus);
    HWND defaultButton = nullptr;
    if (!focusIsPush) {
        const LRESULT def = ::SendMessage(dlg, DM_GETDEFID, 0, 0);
        if (HIWORD(DWORD_PTR(def)) == DC_HASDEFID) defaultButton = ::GetDlgItem(dlg, LOWORD(DWORD_PTR(def)));
    }
    HWND wanted = focusIsPush ? newFocus : defaultButton;
    for (HWND c : controls)
        if (c != wanted && (DlgCode(c) & DLGC_DEFPUSHBUTTON)) SetPushButtonLook(c, false);
    SetPushButtonLook(wanted, true);
}

std::vector<std::pair<HWND, HWND>> LabelsAndControls(HWND hDlg) {
    std::vector<HWND> controls;
    CollectControls(hDlg, controls);
    std::vector<std::pair<HWND, HWND>> pairs;
    for (size_t at = 0; at < controls.size(); ++at)
        if (IsLabel(controls[at]) && ::IsWindowVisible(controls[at]))
            if (HWND target = LabelledControl(controls, at)) pairs.emplace_back(controls[at], target);
    return pairs;
}

}  // namespace user

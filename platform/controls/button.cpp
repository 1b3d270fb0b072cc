// The Button window procedure: state, mouse and keyboard behaviour, notifications and owner-draw requests.
#include "platform/controls/button.h"

#include <optional>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/user/accessibility.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace {

// The state kept for one button. `pushed` is how it looks, while `mouseHeld` and `spaceHeld` say
// which input is being tracked. The two can differ: dragging off the button clears `pushed` but
// leaves `mouseHeld`, and BM_SETSTATE sets `pushed` with neither held.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool mouseHeld = false;  // a press with the mouse is being tracked
    bool spaceHeld = false;  // a press with the space key is waiting for its release
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    HICON icon = nullptr;
};

controls::StateMap<ButtonState>& States() { return controls::StateMap<ButtonState>::Instance(); }

// Read from the window on every call, not cached, because SetCheck and BM_SETSTYLE rewrite the
// style while the button lives.
DWORD StyleOf(HWND h) { return DWORD(::GetWindowLongPtr(h, GWL_STYLE)); }
// The kind is a number within the masked bits, not a set of flags, so it has to be compared with
// ==.
DWORD TypeOf(HWND h) { return StyleOf(h) & BS_TYPEMASK; }

bool IsCheckType(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadioType(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
// The gate for everything about checks: for other kinds SetCheck does nothing, and BM_GETCHECK and
// BM_GETSTATE leave `s.check` out.
bool KeepsCheck(DWORD type) { return IsCheckType(type) || IsRadioType(type); }

// The last two flags are negative: they are set when the cues hide the focus rectangle or the
// mnemonic underline, so an owner that ignores them draws both.
UINT ItemState(HWND h, const ButtonState& s) {
    UINT state = 0;
    if (s.pushed) state |= ODS_SELECTED;
    if (s.focused) state |= ODS_FOCUS;
    if (!::IsWindowEnabled(h)) state |= ODS_DISABLED;
    const controls::Cues cues = controls::CuesOf(h);
    if (!cues.showFocus) state |= ODS_NOFOCUSRECT;
    if (cues.mnemonicFormat) state |= ODS_NOACCEL;
    return state;
}

// Asks the parent for the owner-drawn button's picture, on `dc` or on a window DC of the button.
void SendDrawItem(HWND h, const ButtonState& s, UINT action, HDC dc) {
    HWND parent = ::GetParent(h);
    if (!parent) return;
    // Only a DC fetched here is released here; one passed in from WM_PAINT still belongs to
    // BeginPaint and EndPaint.
    const bool ownDC = dc == nullptr;
    if (ownDC) dc = ::GetDC(h);
    if (!dc) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = UINT(::GetDlgCtrlID(h));
    dis.itemAction = action;
    dis.itemState = ItemState(h, s);
    dis.hwndItem = h;
    dis.hDC = dc;
    ::GetClientRect(h, &dis.rcItem);
    ::SendMessage(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
    if (ownDC) ::ReleaseDC(h, dc);
}

// An owner-drawn button passes the request on to its parent; for the others the state, style and
// cues are gathered into one picture, so PaintButton need not know ButtonState.
void Paint(HWND h, const ButtonState& s, HDC dc) {
    if (TypeOf(h) == BS_OWNERDRAW) {
        SendDrawItem(h, s, ODA_DRAWENTIRE, dc);
        return;
    }
    controls::ButtonPicture picture;
    picture.style = StyleOf(h);
    picture.check = s.check;
    picture.pushed = s.pushed;
    picture.focused = s.focused;
    const controls::Cues cues = controls::CuesOf(h);
    picture.showFocus = cues.showFocus;
    picture.mnemonicFormat = cues.mnemonicFormat;
    picture.enabled = ::IsWindowEnabled(h) != FALSE;
    picture.font = s.font;
    picture.bitmap = s.bitmap;
    picture.icon = s.icon;
    controls::PaintButton(h, dc, picture);
}

// Repaints now, unless the parent is still to paint: its picture would then cover this one, and the parent's
// painting brings this window's turn after it anyway.
void RepaintNow(HWND h) {
    ::InvalidateRect(h, nullptr, TRUE);
    HWND parent = ::GetParent(h);
    // With a null rectangle, GetUpdateRect only tells whether the parent has anything left to
    // paint, and FALSE keeps it from erasing the parent's background.
    if (!parent || !::GetUpdateRect(parent, nullptr, FALSE)) ::UpdateWindow(h);
}

// Shows a change of state at once: an owner-drawn button is asked for the picture with the action that names
// the change; the others repaint.
void Refresh(HWND h, const ButtonState& s, UINT action) {
    // A hidden button needs no picture now: its state is already stored, and WM_PAINT draws from
    // that once it is shown.
    if (!::IsWindowVisible(h)) return;
    if (TypeOf(h) == BS_OWNERDRAW) {
        SendDrawItem(h, s, action, nullptr);
        return;
    }
    RepaintNow(h);
}

// The early return matters because every WM_MOUSEMOVE of a tracked press comes through here: only
// a real change repaints and is announced. The new value is stored before Refresh, which draws
// from `s`.
void SetPushed(HWND h, ButtonState& s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    Refresh(h, s, ODA_SELECT);
    user::a11y::AnnounceState(h, host::a11y::Pressed, pushed);
}

// Brings the value into the range the kind allows before storing it: 7 becomes BST_CHECKED, and
// BST_INDETERMINATE becomes BST_CHECKED on any kind without a third state.
void SetCheck(HWND h, ButtonState& s, UINT check) {
    const DWORD type = TypeOf(h);
    if (!KeepsCheck(type)) return;
    if (check > BST_INDETERMINATE) check = BST_CHECKED;
    if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) check = BST_CHECKED;
    // Tab reaches an automatic radio group through its checked button.
    if (type == BS_AUTORADIOBUTTON) {
        const DWORD style = StyleOf(h);
        const DWORD wanted = check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        // Done before the unchanged-check return below, so that clearing a radio button that is
        // already clear still takes away a WS_TABSTOP it was created with.
        if (wanted != style) ::SetWindowLongPtr(h, GWL_STYLE, LONG_PTR(wanted));
    }
    if (s.check == check) return;
    const UINT before = s.check;
    s.check = check;
    Refresh(h, s, ODA_SELECT);
    // Each bit is announced only if it flipped. Going from checked to indeterminate announces
    // both, Checked off and Indeterminate on; going from unchecked to checked announces the first
    // alone.
    if ((before == BST_CHECKED) != (check == BST_CHECKED))
        user::a11y::AnnounceState(h, host::a11y::Checked, check == BST_CHECKED);
    if ((before == BST_INDETERMINATE) != (check == BST_INDETERMINATE))
        user::a11y::AnnounceState(h, host::a11y::Indeterminate, check == BST_INDETERMINATE);
}

// Every sibling in h's group: from the nearest control at or before h with WS_GROUP up to the next one.
std::vector<HWND> GroupOf(HWND h) {
    // For siblings A, B, C, D with WS_GROUP on A and D, and h = C: `at` is 2, `first` walks back
    // to 0, `last` stops at 3, and the result is A, B, C.
    std::vector<HWND> siblings;
    HWND parent = ::GetParent(h);
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) siblings.push_back(c);
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != h) ++at;
    // Not found among the parent's children: the button forms a group of its own, and Click has no
    // others to clear.
    if (at == siblings.size()) return {h};
    size_t first = at;
    while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP)) --first;
    // The search starts after h, so that a WS_GROUP on h itself opens the group and does not end
    // it.
    size_t last = at + 1;
    while (last < siblings.size() && !(StyleOf(siblings[last]) & WS_GROUP)) ++last;
    return std::vector<HWND>(siblings.begin() + long(first), siblings.begin() + long(last));
}

// The effect of a click: automatic kinds change their check, then the parent hears BN_CLICKED.
void Click(HWND h) {
    // Looked up again by handle, because the callers have just run SetPushed, which may send
    // WM_DRAWITEM to the parent; a button without state is left alone.
    auto s = States().Get(h);
    if (!s) return;
    switch (TypeOf(h)) {
        case BS_AUTOCHECKBOX:
            // Anything but unchecked turns to unchecked, so a leftover indeterminate value is
            // cleared as well.
            SetCheck(h, *s, s->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
            break;
        case BS_AUTO3STATE:
            // The cycle is unchecked, checked, indeterminate, and back to unchecked.
            SetCheck(h, *s,
                     s->check == BST_UNCHECKED ? BST_CHECKED
                     : s->check == BST_CHECKED ? BST_INDETERMINATE
                                               : BST_UNCHECKED);
            break;
        case BS_AUTORADIOBUTTON:
            // GroupOf returns a copy of the handles, so the messages sent in the loop cannot
            // disturb the walk. The others are cleared before h is checked, so the group does not
            // pass through a state with two checked buttons.
            for (HWND other : GroupOf(h)) {
                if (other == h) continue;
                // The group may also hold labels or edit fields; asking for the dialog code picks
                // out the radio buttons without knowing window classes.
                if (::SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                    ::SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
            }
            SetCheck(h, *s, BST_CHECKED);
            break;
        // The manual kinds keep their check here; it is for the program to change it with
        // BM_SETCHECK when it hears BN_CLICKED.
        default:
            break;
    }
    // Sent last, so that a parent asking for BM_GETCHECK in its handler gets the new value, and
    // nothing here touches the button after the handler has run.
    controls::NotifyCommand(h, BN_CLICKED);
}

// The coordinates are signed: under capture the mouse may be left of or above the button, and a
// low word of 0xFFFB is then x = -5, not 65531.
bool PointInClient(HWND h, LPARAM lParam) {
    RECT rc{};
    ::GetClientRect(h, &rc);
    return PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

// Besides serving the dialog's keyboard handling, the DLGC_RADIOBUTTON answer is what Click looks
// for when it clears the rest of a group.
LRESULT DialogCode(HWND h) {
    switch (TypeOf(h)) {
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
        case BS_USERBUTTON:
        case BS_PUSHBOX:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

void Press(HWND h, ButtonState& s) {
    if (::GetFocus() != h) ::SetFocus(h);
    // The focus change may have destroyed or disabled the button.
    if (!::IsWindow(h) || !::IsWindowEnabled(h)) return;
    // From here on the mouse handlers treat the press as tracked; the capture below keeps moves
    // and the release coming when the pointer leaves the button.
    s.mouseHeld = true;
    ::SetCapture(h);
    SetPushed(h, s, true);
}

// What the button is to assistive tools: its kind's role, its caption, its check and pushed bit; its one action
// is a click, sent as the mouse would give it.
LRESULT Accessible(HWND h, const ButtonState& s, user::a11y::Query& q) {
    namespace bits = host::a11y;
    using Role = bits::Role;
    const DWORD type = TypeOf(h);
    // The button has no inner parts, so only part 0, the button itself, is answered for.
    if (q.part != 0) return FALSE;
    switch (q.ask) {
        case user::a11y::Query::Ask::Describe: {
            bits::Node& node = *q.node;
            // The defaults go in first; the lines below then correct or add to them by kind.
            user::a11y::DescribeByDefault(h, node);
            const bool pushLike = (StyleOf(h) & BS_PUSHLIKE) != 0;
            if (type == BS_GROUPBOX) {
                node.role = Role::Grouping;
                node.states &= ~std::uint32_t(bits::Focusable);
                return TRUE;
            }
            node.states |= bits::Focusable;
            if (s.pushed) node.states |= bits::Pressed;
            node.interfaces |= bits::HasAction;
            if (KeepsCheck(type)) {
                // A push-like check box or radio button looks like a push button that stays down,
                // so it is presented as a toggle button.
                node.role = pushLike ? Role::ToggleButton : IsRadioType(type) ? Role::RadioButton : Role::CheckBox;
                node.states |= bits::Checkable;
                if (s.check == BST_CHECKED) node.states |= bits::Checked;
                if (s.check == BST_INDETERMINATE) node.states |= bits::Indeterminate;
                node.actions = {IsRadioType(type) && !pushLike ? "click" : "toggle"};
            } else {
                node.role = Role::PushButton;
                if (type == BS_DEFPUSHBUTTON) node.states |= bits::Default;
                node.actions = {"press"};
            }
            return TRUE;
        }
        case user::a11y::Query::Ask::DoAction:
            // Refused in the same cases in which BM_CLICK does nothing, so that `done` is not
            // reported for a click that had no effect.
            if (q.index != 0 || type == BS_GROUPBOX || !::IsWindowEnabled(h)) return FALSE;
            ::SendMessage(h, BM_CLICK, 0, 0);
            q.done = true;
            return TRUE;
        default:
            return FALSE;
    }
}

// ---- Handlers, one kind of message each; nullopt means the message is not of that kind.

std::optional<LRESULT> OnWindowMessage(HWND h, ButtonState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> answer = controls::FontAndTextMessage(h, s.font, message, wParam, lParam))
        return answer;
    switch (message) {
        case WM_GETDLGCODE:
            return DialogCode(h);
        case WM_GETOBJECT:
            if (user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam)) return Accessible(h, s, *q);
            return 0;
        case WM_NCHITTEST:
            // A group box frames the controls inside it; the mouse goes through to them.
            return TypeOf(h) == BS_GROUPBOX ? HTTRANSPARENT : ::DefWindowProc(h, message, wParam, lParam);
        case WM_ENABLE:
            // Disabling drops a press under way without a click. `mouseHeld` is cleared before the
            // capture is released, so that the WM_CAPTURECHANGED this brings finds no press to
            // end.
            if (!wParam) {
                s.spaceHeld = false;
                if (s.mouseHeld) {
                    s.mouseHeld = false;
                    if (::GetCapture() == h) ::ReleaseCapture();
                }
                // Set directly and not through SetPushed, since the invalidation below repaints
                // the button in any case.
                s.pushed = false;
            }
            ::InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = ::BeginPaint(h, &ps);
            if (dc) Paint(h, s, dc);
            ::EndPaint(h, &ps);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<LRESULT> OnMouseMessage(HWND h, ButtonState& s, UINT message, WPARAM, LPARAM lParam) {
    const DWORD type = TypeOf(h);
    switch (message) {
        case WM_LBUTTONDBLCLK:
            // Radio and owner-drawn buttons report the double click; the others take it as a second press.
            if (IsRadioType(type) || type == BS_OWNERDRAW || (StyleOf(h) & BS_NOTIFY)) {
                // With BS_NOTIFY a push button or check box reports the double click and then
                // still takes the press, so two quick clicks toggle an automatic check box twice.
                controls::NotifyCommand(h, BN_DOUBLECLICKED);
                if (IsRadioType(type) || type == BS_OWNERDRAW) return 0;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            if (type == BS_GROUPBOX) return 0;
            Press(h, s);
            return 0;
        case WM_MOUSEMOVE:
            // Dragging off the button lifts it and dragging back pushes it again; the press stays
            // tracked until the release.
            if (s.mouseHeld) SetPushed(h, s, PointInClient(h, lParam));
            return 0;
        case WM_LBUTTONUP: {
            if (!s.mouseHeld) return 0;
            // Worked out before the lines below reset the state. Both conditions count: the
            // release must be inside, and the button must still be pushed.
            const bool clicked = s.pushed && PointInClient(h, lParam);
            s.mouseHeld = false;
            if (::GetCapture() == h) ::ReleaseCapture();
            SetPushed(h, s, false);
            // Comes last, with the press fully undone, because the parent's BN_CLICKED handler may
            // do anything, even destroy the button.
            if (clicked) Click(h);
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Another window took the capture, so the press ends without a click. The button
            // capturing again for itself does not count.
            if (s.mouseHeld && reinterpret_cast<HWND>(lParam) != h) {
                s.mouseHeld = false;
                SetPushed(h, s, false);
            }
            return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> OnKeyMessage(HWND h, ButtonState& s, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam != WPARAM(VK_SPACE) || TypeOf(h) == BS_GROUPBOX) return std::nullopt;
            // A held key repeats WM_KEYDOWN; only the first one pushes. Space during a mouse press
            // is swallowed, so one press cannot end in two clicks.
            if (!s.mouseHeld && !s.spaceHeld) {
                s.spaceHeld = true;
                SetPushed(h, s, true);
            }
            return 0;
        case WM_KEYUP: {
            // A release whose press went elsewhere, such as when the focus moved here with space
            // down, is no click.
            if (wParam != WPARAM(VK_SPACE) || !s.spaceHeld) return std::nullopt;
            s.spaceHeld = false;
            const bool clicked = s.pushed;
            SetPushed(h, s, false);
            if (clicked) Click(h);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<LRESULT> OnFocusMessage(HWND h, ButtonState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_UPDATEUISTATE:
            // The underlines and the focus rectangle come and go on every button, focused or not.
            return controls::RepaintForCues(h, wParam, lParam);
        case WM_SETFOCUS:
            s.focused = true;
            Refresh(h, s, ODA_FOCUS);
            // Done before BN_SETFOCUS goes out, so a dialog that reacts to the notification finds
            // its default button already updated.
            if (HWND parent = ::GetParent(h); parent && user::IsDialogWindow(parent))
                user::UpdateDefaultPushButton(parent, h);
            if (StyleOf(h) & BS_NOTIFY) controls::NotifyCommand(h, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Losing the focus cancels any press: with both held flags cleared, a later release of
            // the key or the mouse finds nothing to click.
            s.focused = false;
            s.spaceHeld = false;
            if (s.mouseHeld) {
                s.mouseHeld = false;
                if (::GetCapture() == h) ::ReleaseCapture();
            }
            // Cleared without SetPushed so that the one Refresh below shows both the lost focus
            // and the raised button.
            s.pushed = false;
            Refresh(h, s, ODA_FOCUS);
            if (StyleOf(h) & BS_NOTIFY) controls::NotifyCommand(h, BN_KILLFOCUS);
            return 0;
    }
    return std::nullopt;
}

// The room the text takes and what the button paints around it: the push frame and its inset, a check box's
// glyph and gap, a group box's title margins (button_paint.cpp draws the same).
SIZE IdealSize(HWND h, const ButtonState& s, DWORD type) {
    // The mnemonic mark is taken out first, as it is not drawn as a character and would make the
    // text measure too wide.
    const std::string shown = user::a11y::WithoutMnemonic(user::WindowText(h));
    // A memory DC that serves only to measure; its own font is selected back before it is deleted.
    HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, s.font ? s.font : controls::DefaultControlFont());
    SIZE size = controls::TextSize(dc, shown);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    RECT client;
    ::GetClientRect(h, &client);
    const bool pushLike = (StyleOf(h) & BS_PUSHLIKE) != 0;
    // For a text 40 wide: group box 56, check box or radio button 57, push button 48, default push
    // button 50. A push-like check box counts as a push button, 48.
    if (type == BS_GROUPBOX) size.cx += 2 * 8;
    else if ((IsCheckType(type) || IsRadioType(type)) && !pushLike) size.cx += 13 + 4;
    else size.cx += 2 * 4 + (type == BS_DEFPUSHBUTTON ? 2 : 0);
    // The height never comes out below the present client height: a 15 high text in a 24 high
    // button gives 24.
    size.cy = std::max(size.cy, LONG(client.bottom - client.top));
    return size;
}

std::optional<LRESULT> OnButtonMessage(HWND h, ButtonState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD type = TypeOf(h);
    switch (message) {
        case BM_GETCHECK:
            return KeepsCheck(type) ? LRESULT(s.check) : 0;
        case BM_SETCHECK:
            SetCheck(h, s, UINT(wParam));
            return 0;
        case BM_GETSTATE:
            // The check value sits in the low bits, with the pushed and focus bits added beside
            // it.
            return LRESULT((KeepsCheck(type) ? s.check : 0) | (s.pushed ? BST_PUSHED : 0) |
                           (s.focused ? BST_FOCUS : 0));
        case BM_SETSTATE:
            // Changes only the look: no press is tracked and no BN_CLICKED follows.
            SetPushed(h, s, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            const DWORD style = StyleOf(h);
            // Only the kind is replaced; WS_TABSTOP, BS_PUSHLIKE and the other style bits of the
            // window stay. `s.check` is kept too and counts again if the new kind keeps a check.
            const DWORD updated = (style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK);
            if (updated != style) ::SetWindowLongPtr(h, GWL_STYLE, LONG_PTR(updated));
            if (lParam) RepaintNow(h);
            return 0;
        }
        case BCM_GETIDEALSIZE: {
            auto* size = reinterpret_cast<SIZE*>(lParam);
            if (!size) return FALSE;
            *size = IdealSize(h, s, type);
            return TRUE;
        }
        case BM_CLICK:
            // The two messages below carry the point (0,0), which lies inside any client area that
            // is not empty, so the release counts as a click.
            if (!::IsWindowEnabled(h) || type == BS_GROUPBOX) return 0;
            // Pressed and released in place, as a mouse click on the button would be.
            ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            ::SendMessage(h, WM_LBUTTONUP, 0, 0);
            return 0;
        case BM_SETIMAGE: {
            // The button stores handles without destroying them: the previous one goes back to the
            // sender. Any other image type stores nothing and returns 0.
            LRESULT old = 0;
            if (wParam == IMAGE_BITMAP) {
                old = reinterpret_cast<LRESULT>(s.bitmap);
                s.bitmap = reinterpret_cast<HBITMAP>(lParam);
            } else if (wParam == IMAGE_ICON) {
                old = reinterpret_cast<LRESULT>(s.icon);
                s.icon = reinterpret_cast<HICON>(lParam);
            }
            ::InvalidateRect(h, nullptr, TRUE);
            return old;
        }
        case BM_GETIMAGE:
            if (wParam == IMAGE_BITMAP) return reinterpret_cast<LRESULT>(s.bitmap);
            if (wParam == IMAGE_ICON) return reinterpret_cast<LRESULT>(s.icon);
            return 0;
    }
    return std::nullopt;
}

LRESULT ButtonMessage(HWND h, ButtonState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first handler with an answer ends the search. An answer of 0 still counts, as it differs
    // from nullopt; only messages that no handler claims reach DefWindowProc.
    for (auto handler : {OnWindowMessage, OnMouseMessage, OnKeyMessage, OnFocusMessage, OnButtonMessage})
        if (const std::optional<LRESULT> answer = handler(h, s, message, wParam, lParam)) return *answer;
    return ::DefWindowProc(h, message, wParam, lParam);
}

}  // namespace

BOOL RegisterButtonClass() {
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive; without it a second press would be a plain
    // WM_LBUTTONDOWN and BN_DOUBLECLICKED would not be sent. The other two styles repaint the
    // whole button when its size changes.
    return controls::RegisterControlClass(WC_BUTTON, controls::ControlProc<ButtonState, ButtonMessage>,
                                          CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

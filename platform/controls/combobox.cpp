/*
 * Implements the combo box control as a thin coordinator around two other windows: a popup list
 * that holds the items and the current selection, and an edit field for the kinds that allow
 * typing. Most CB_ messages are translated into LB_ messages for the list, while keys, mouse and
 * focus changes pass through a small open/close state machine built on DropDown and CloseUp. User
 * changes are reported to the parent as CBN_ notifications, whose handlers may destroy the combo.
 * State is therefore looked up again after several of those calls before it is touched.
 */
#include "platform/controls/combobox.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/controls/combo_private.h"
#include "platform/controls/control_support.h"
#include "platform/user/accessibility.h"

namespace controls {
namespace {

constexpr int kEditId = 1001;  // the id Windows gives a combo's edit field

// How an open list ends. Choose keeps the highlighted item and reports it, Cancel goes back to the
// item that was current when the list opened, and Quiet keeps the highlighted item but sends only
// CBN_CLOSEUP.
enum class Close { Choose, Cancel, Quiet };

// Per-window state. It stores no items and no current index: both are asked from the list each
// time, so there is no second copy to keep in step.
struct ComboBox {
    DWORD kind = CBS_DROPDOWN;
    HWND edit = nullptr;
    HWND list = nullptr;
    HFONT font = nullptr;
    int fieldHeight = 21;
    int dropHeight = 100;  // the list's room, from the height the combo was created with
    bool dropped = false;
    // The item Cancel restores, and the one Choose compares with to decide whether CBN_SELCHANGE
    // is due. It is -1 when nothing was selected.
    int selectionAtDrop = -1;
    bool arrowPressed = false;
    bool focused = false;
    // True while the combo itself writes to the edit, so that the resulting EN_UPDATE and
    // EN_CHANGE are not passed to the parent as typing.
    bool settingEditText = false;
    bool resizing = false;
};

StateMap<ComboBox>& States() { return StateMap<ComboBox>::Instance(); }

HFONT FontOf(const ComboBox& c) { return c.font ? c.font : DefaultControlFont(); }
// The 8 extra pixels cover the 2-pixel border above and below and leave 4 for the text to breathe:
// a font 13 pixels high gives a field of 21.
int FieldHeightFor(HFONT font) { return FontHeight(font) + 8; }
bool IsDropList(const ComboBox& c) { return c.kind == CBS_DROPDOWNLIST; }

// Without a list, which is the case before OnCreate and after WM_DESTROY, the answer is CB_ERR.
// That has the same value as LB_ERR, -1, so callers handle a missing list and a failed request
// alike.
LRESULT ToList(const ComboBox& c, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return c.list ? SendMessage(c.list, message, wParam, lParam) : LRESULT(CB_ERR);
}

int Current(const ComboBox& c) { return int(ToList(c, LB_GETCURSEL)); }

// Gives an empty string for an index the list rejects, including -1. LB_GETTEXTLEN does not count
// the terminator but LB_GETTEXT writes it, so the buffer is one byte longer and is trimmed
// afterwards.
std::string ItemText(const ComboBox& c, int index) {
    const LRESULT len = ToList(c, LB_GETTEXTLEN, WPARAM(index));
    if (len < 0) return {};
    std::string text(std::size_t(len) + 1, '\0');
    ToList(c, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(len));
    return text;
}

// The button takes the width of a scroll bar at the right, inside the 2-pixel border. With a
// client width of 100 and a scroll bar of 17 it spans 81 to 98, and FieldRect gets 2 to 81. The
// max keeps the left edge inside the border when the combo is narrower than the button.
RECT ArrowRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    InflateRect(&rc, -2, -2);
    rc.left = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

RECT FieldRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    InflateRect(&rc, -2, -2);
    rc.right = ArrowRect(hwnd).left;
    return rc;
}

void LayoutEdit(HWND hwnd, const ComboBox& c) {
    if (!c.edit) return;
    RECT field = FieldRect(hwnd);
    field.left += 1;
    MoveWindow(c.edit, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
}

// Keeps the closed combo one field high; a new height given from outside is the field plus the list.
void FitHeight(HWND hwnd, ComboBox& c) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // SetWindowPos below sends WM_SIZE back here before it returns. The flag ends that nested call
    // even if the client height did not come out as fieldHeight, so it is neither taken for list
    // room nor resized again.
    if (rc.bottom == c.fieldHeight || c.resizing) return;
    // Only a height above the field changes the list's room: with a field of 21, a height of 171
    // gives the list 150, while a height of 15 just grows back to 21.
    if (rc.bottom > c.fieldHeight) c.dropHeight = rc.bottom - c.fieldHeight;
    c.resizing = true;
    SetWindowPos(hwnd, nullptr, 0, 0, rc.right, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    c.resizing = false;
}

// Selects the whole field with the caret at its start, so that a long text shows its beginning.
void SelectAllFromStart(const ComboBox& c) { SendMessage(c.edit, EM_SETSEL, WPARAM(GetWindowTextLength(c.edit)), 0); }

// Copies the current item into the edit, or clears the edit when nothing is selected. A drop-down
// list has no edit, so repainting is enough there: Paint reads the text from the list.
void ShowSelectionInField(HWND hwnd, ComboBox& c) {
    if (c.edit) {
        const int cur = Current(c);
        c.settingEditText = true;
        const std::string text = cur >= 0 ? ItemText(c, cur) : std::string();
        SetWindowText(c.edit, text.c_str());
        SelectAllFromStart(c);
        c.settingEditText = false;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The list's place on the screen: below the field, or above it when it does not fit below and there is more
// room above; never off the screen. The list is a window of its own: it may reach past the combo's dialog.
RECT DropRect(HWND hwnd, const ComboBox& c) {
    RECT combo;
    GetWindowRect(hwnd, &combo);
    const RECT bounds{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The lower limits of 1 keep the divisions valid when the list answers 0 or an error, and give
    // an empty list the height of one row.
    const int itemHeight = std::max(1, int(ToList(c, LB_GETITEMHEIGHT)));
    const int count = std::max(1, int(ToList(c, LB_GETCOUNT)));
    const int maxRows = std::max(1, (c.dropHeight - 2) / itemHeight);
    // Rounds the room down to whole rows plus 2 pixels for the list's border. With rows of 13 and
    // room for 50 pixels, (50 - 2) / 13 gives 3 rows, so 41 pixels. The clamp limits stay in order
    // because count and maxRows are both at least 1.
    auto fit = [&](int room) {
        return std::clamp((room - 2) / itemHeight, 1, std::min(count, maxRows)) * itemHeight + 2;
    };
    // With dropHeight 100 and rows of 13, maxRows is 98 / 13 = 7, so 20 items ask for 7 * 13 + 2 =
    // 93 pixels and 3 items for 41.
    const int wanted = std::min(count, maxRows) * itemHeight + 2;
    const int below = bounds.bottom - combo.bottom, above = combo.top - bounds.top;
    RECT out;
    const int width = combo.right - combo.left;
    // The inner max keeps the upper limit from falling below the lower one when the combo is wider
    // than the screen; the list then starts at the left edge.
    out.left = std::clamp<LONG>(combo.left, bounds.left, std::max<LONG>(bounds.left, bounds.right - width));
    out.right = out.left + width;
    if (wanted <= below || below >= above) {
        const int h = std::min(wanted, fit(below));
        out.top = combo.bottom;
        out.bottom = out.top + h;
    } else {
        const int h = std::min(wanted, fit(above));
        out.bottom = combo.top;
        out.top = out.bottom - h;
    }
    return out;
}

// Opens the list and leaves the keyboard focus where it is. Does nothing if it is already open.
void DropDown(HWND hwnd, ComboBox& c) {
    if (c.dropped || !c.list) return;
    // Sent before anything is measured, so a parent that fills the list in its handler gets a list
    // sized for the new items and the right selectionAtDrop. The handler may also destroy the
    // combo, hence the lookup that follows.
    NotifyCommand(hwnd, CBN_DROPDOWN);
    if (!States().Get(hwnd)) return;
    c.selectionAtDrop = Current(c);
    const RECT at = DropRect(hwnd, c);
    SetWindowPos(c.list, HWND_TOPMOST, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SendMessage(c.list, kListSetHighlight, WPARAM(c.selectionAtDrop), 0);
    c.dropped = true;
    // With the capture, the list also receives mouse presses outside its own window and can tell
    // the combo to close.
    SetCapture(c.list);
    InvalidateRect(hwnd, nullptr, TRUE);
    user::a11y::AnnounceState(hwnd, host::a11y::Expanded, true);
}

// The single way an open list is closed. The order of notifications is CBN_SELENDOK or
// CBN_SELENDCANCEL, then CBN_CLOSEUP, then CBN_SELCHANGE if one is due.
void CloseUp(HWND hwnd, ComboBox& c, Close how) {
    if (!c.dropped) return;
    // Cleared before any call that can lead back here, such as hiding the list, releasing the
    // capture or notifying the parent, so a nested CloseUp returns at once.
    c.dropped = false;
    c.arrowPressed = false;
    ShowWindow(c.list, SW_HIDE);
    user::a11y::AnnounceState(hwnd, host::a11y::Expanded, false);
    if (GetCapture() == c.list) ReleaseCapture();
    // The highlighted item is the list's current selection, so it has to be read before the Cancel
    // branch puts the old one back.
    const int chosen = Current(c);
    if (how == Close::Cancel) {
        SendMessage(c.list, kListSetHighlight, WPARAM(c.selectionAtDrop), 0);
        NotifyCommand(hwnd, CBN_SELENDCANCEL);
    } else if (how == Close::Choose) {
        NotifyCommand(hwnd, CBN_SELENDOK);
    }
    if (!States().Get(hwnd)) return;
    // Quiet updates the field too: it differs from Choose only in what the parent is told. With no
    // item selected, the text already in the edit stays.
    if (how != Close::Cancel && chosen >= 0) ShowSelectionInField(hwnd, c);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCommand(hwnd, CBN_CLOSEUP);
    // Opened on item 2 and closed with Enter on item 2, the parent gets no CBN_SELCHANGE; closed
    // on item 5, it does.
    if (how == Close::Choose && chosen >= 0 && chosen != c.selectionAtDrop && States().Get(hwnd))
        NotifyCommand(hwnd, CBN_SELCHANGE);
}

// A change of selection by the user in the closed combo.
void UserSelect(HWND hwnd, ComboBox& c, int index) {
    // An index equal to the current one is ignored, so callers that let the list move its own
    // selection must first put the old one back.
    if (index < 0 || index == Current(c)) return;
    if (ToList(c, LB_SETCURSEL, WPARAM(index)) == LB_ERR) return;
    ShowSelectionInField(hwnd, c);
    user::a11y::AnnounceSelection(hwnd);
    NotifyCommand(hwnd, CBN_SELCHANGE);
}

// Handles the keys for both kinds of combo, and mouse wheel steps that OnInputMessage turns into
// Up and Down.
LRESULT OnKeyDown(HWND hwnd, ComboBox& c, UINT message, WPARAM key) {
    const bool alt = message == WM_SYSKEYDOWN;
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        if (c.dropped) CloseUp(hwnd, c, Close::Choose);
        else DropDown(hwnd, c);
        return 0;
    }
    if (alt) return DefWindowProc(hwnd, message, key, 0);
    if (c.dropped) {
        if (key == VK_RETURN) {
            CloseUp(hwnd, c, Close::Choose);
        } else if (key == VK_ESCAPE) {
            CloseUp(hwnd, c, Close::Cancel);
        } else if (key == VK_TAB) {
            // Tab takes the highlighted item and moves on, as it would from the closed combo.
            CloseUp(hwnd, c, Close::Choose);
            // With FALSE as lParam, wParam is a direction: 0 moves to the next control and nonzero
            // to the previous one. The list is closed first, so the choice is reported before the
            // focus leaves.
            if (const HWND dialog = GetParent(hwnd)) SendMessage(dialog, WM_NEXTDLGCTL, ShiftKeyDown() ? 1 : 0, FALSE);
        } else {
            // Other keys only move the highlight. The field and the parent learn of it when the
            // list closes.
            SendMessage(c.list, kListKey, key, 0);
        }
        return 0;
    }
    // The closed combo moves its selection at once; Home and End belong to the edit field of a drop-down.
    if (!IsDropList(c) && (key == VK_HOME || key == VK_END)) return 0;
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME || key == VK_END) {
        const int before = Current(c);
        SendMessage(c.list, kListKey, key, 0);
        const int after = Current(c);
        if (after != before) {
            // The list works out the target, including page steps and ends, by actually moving.
            // Its selection is then set back so that UserSelect sees a change: from item 2, Down
            // gives 3, the list returns to 2, and UserSelect(3) selects it and notifies the
            // parent.
            SendMessage(c.list, kListSetHighlight, WPARAM(before), 0);
            UserSelect(hwnd, c, after);
        }
    }
    return 0;
}

void OnChar(HWND hwnd, ComboBox& c, WPARAM ch) {
    // With an edit field, typed characters are its business. Codes below 0x20 are control
    // characters such as Enter, Escape and Tab, which OnKeyDown deals with.
    if (!IsDropList(c) || ch < 0x20) return;
    const int before = Current(c);
    SendMessage(c.list, WM_CHAR, ch, 0);
    const int after = Current(c);
    // In an open list the match just stays highlighted until the list closes. In a closed one it
    // goes through UserSelect, with the same step back as in OnKeyDown.
    if (c.dropped || after == before) return;
    SendMessage(c.list, kListSetHighlight, WPARAM(before), 0);
    UserSelect(hwnd, c, after);
}

void Paint(HWND hwnd, ComboBox& c) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    DrawSunken(dc, rc);
    RECT field = FieldRect(hwnd);
    FillSys(dc, field, enabled ? COLOR_WINDOW : COLOR_3DFACE);

    RECT arrow = ArrowRect(hwnd);
    // The button looks pressed only when the mouse opened the list; opened from the keyboard or by
    // CB_SHOWDROPDOWN it stays raised.
    if (c.arrowPressed && c.dropped) {
        FrameSolid(dc, arrow, GetSysColor(COLOR_3DSHADOW));
        InflateRect(&arrow, -1, -1);
        FillSys(dc, arrow, COLOR_3DFACE);
        OffsetRect(&arrow, 1, 1);
    } else {
        DrawRaised(dc, arrow);
        FillSys(dc, arrow, COLOR_3DFACE);
    }
    DrawArrowGlyph(dc, arrow, false, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));

    // Only the drop-down list paints its text here; in the other kind the edit window lies over
    // the field and draws its own.
    if (IsDropList(c)) {
        RECT band = field;
        InflateRect(&band, -1, -1);
        // The band is highlighted only while the combo is focused, enabled and closed. Opening the
        // list takes the highlight off the field.
        const bool showFocus = c.focused && !c.dropped && enabled;
        if (showFocus) FillSys(dc, band, COLOR_HIGHLIGHT);
        const int cur = Current(c);
        if (cur >= 0) {
            const std::string text = ItemText(c, cur);
            const HGDIOBJ old = SelectObject(dc, FontOf(c));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(!enabled    ? COLOR_GRAYTEXT
                                         : showFocus ? COLOR_HIGHLIGHTTEXT
                                                     : COLOR_WINDOWTEXT));
            RECT textRect = band;
            textRect.left += 2;
            DrawText(dc, text.c_str(), int(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            // The font belongs to the control or the system, so it must not stay selected when the
            // DC is given back.
            SelectObject(dc, old);
        }
        if (showFocus && ShowsFocusCue(hwnd)) {
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            DrawFocusRect(dc, &band);
        }
    }
    EndPaint(hwnd, &ps);
}

// True when the focus stays within the combo. A null window counts as outside, so losing the focus
// to nothing is a real loss.
bool OwnsWindow(const ComboBox& c, HWND hwnd, HWND other) {
    return other && (other == hwnd || other == c.edit || other == c.list);
}

// Moves among combo, edit and list are ignored. Otherwise an open list is cancelled first, so the
// parent hears of the closing before CBN_KILLFOCUS.
void LostFocus(HWND hwnd, ComboBox& c, HWND newFocus) {
    if (OwnsWindow(c, hwnd, newFocus)) return;
    CloseUp(hwnd, c, Close::Cancel);
    if (!States().Get(hwnd)) return;
    c.focused = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCommand(hwnd, CBN_KILLFOCUS);
}

void GainedFocus(HWND hwnd, ComboBox& c) {
    // The focus can reach the edit again after a stay in another of the combo's windows; the flag
    // keeps CBN_SETFOCUS to one for each CBN_KILLFOCUS.
    if (c.focused) return;
    c.focused = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyCommand(hwnd, CBN_SETFOCUS);
}

void OnEditNotification(HWND hwnd, ComboBox& c, UINT code) {
    switch (code) {
        case EN_SETFOCUS:
            GainedFocus(hwnd, c);
            SelectAllFromStart(c);
            break;
        case EN_CHANGE:
            if (c.settingEditText) break;
            if (c.dropped) {
                // The open list follows what is typed.
                const int len = GetWindowTextLength(c.edit);
                std::string text(std::size_t(len) + 1, '\0');
                GetWindowText(c.edit, text.data(), len + 1);
                text.resize(std::size_t(len));
                // Looks for the first item that begins with the text, searching from the top: with
                // "apple" and "banana", typing "b" highlights item 1. Empty text or no match
                // leaves the highlight alone. The highlighted item is what Enter then takes,
                // replacing the typed text.
                const LRESULT found =
                    text.empty() ? LB_ERR
                                 : ToList(c, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
                if (found != LB_ERR) SendMessage(c.list, kListSetHighlight, WPARAM(found), 0);
            }
            NotifyCommand(hwnd, CBN_EDITCHANGE);
            break;
        case EN_UPDATE:
            if (!c.settingEditText) NotifyCommand(hwnd, CBN_EDITUPDATE);
            break;
    }
}

void OnCreate(HWND hwnd, ComboBox& c, const CREATESTRUCT* cs) {
    // The two lowest style bits hold the kind: 1 is CBS_SIMPLE, 2 CBS_DROPDOWN and 3
    // CBS_DROPDOWNLIST. A simple combo is treated as a drop-down, so later code has just two kinds
    // to tell apart.
    c.kind = DWORD(cs->style) & 0x3;
    if (c.kind == CBS_SIMPLE) c.kind = CBS_DROPDOWN;
    c.fieldHeight = FieldHeightFor(FontOf(c));
    // A creation height of 121 with a field of 21 leaves 100 for the list. A height of 21 would
    // leave nothing, so the room is then one field height.
    c.dropHeight = std::max(cs->cy - c.fieldHeight, c.fieldHeight);
    // The list is a popup owned by the top-level window, not a child of the combo, so the combo's
    // and the dialog's edges do not clip it.
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    c.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOX, "", WS_POPUP, 0, 0, cs->cx, c.dropHeight,
                            root ? root : hwnd, nullptr, cs->hInstance, nullptr);
    // Besides the owner in lParam, wParam tells the list whether the combo was created with
    // CBS_SORT.
    if (c.list) SendMessage(c.list, kListAttachToCombo, (cs->style & CBS_SORT) ? 1 : 0, reinterpret_cast<LPARAM>(hwnd));
    if (!IsDropList(c)) {
        // The size of 10 by 10 is provisional; LayoutEdit sets the real one once FitHeight has
        // settled the combo's height.
        c.edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd,
                                reinterpret_cast<HMENU>(UINT_PTR(kEditId)), cs->hInstance, nullptr);
        if (c.edit) SendMessage(c.edit, kEditAttachToCombo, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    FitHeight(hwnd, c);
    LayoutEdit(hwnd, c);
}

// ---- Handlers, one kind of message each; nullopt means the message is not of that kind.

std::optional<LRESULT> OnWindowMessage(HWND hwnd, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(hwnd, c, reinterpret_cast<const CREATESTRUCT*>(lParam));
            // Returning -1 from WM_CREATE makes the creation of the combo fail, since without a
            // list it could hold no items.
            return c.list ? 0 : -1;
        case WM_DESTROY:
            // The list's owner is the top-level window, which may live on after the combo, so it
            // has to be destroyed here. The edit is a child window and goes with the combo.
            if (c.list) DestroyWindow(c.list);
            c.list = nullptr;
            return 0;
        case WM_PAINT:
            Paint(hwnd, c);
            return 0;
        case WM_ERASEBKGND:
            // Paint covers the border, field and button itself, so erasing first would only add
            // flicker.
            return 1;
        case WM_SIZE:
            FitHeight(hwnd, c);
            LayoutEdit(hwnd, c);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            c.font = reinterpret_cast<HFONT>(wParam);
            c.fieldHeight = FieldHeightFor(FontOf(c));
            if (c.edit) SendMessage(c.edit, WM_SETFONT, wParam, lParam);
            if (c.list) SendMessage(c.list, WM_SETFONT, wParam, 0);
            FitHeight(hwnd, c);
            LayoutEdit(hwnd, c);
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(c.font);
        case WM_CANCELMODE:
            CloseUp(hwnd, c, Close::Cancel);
            return 0;
        case WM_ENABLE:
            if (c.edit) EnableWindow(c.edit, wParam != 0);
            if (!wParam) CloseUp(hwnd, c, Close::Cancel);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            // While the list is open, the combo claims all keys; otherwise the dialog would use
            // Enter, Escape and Tab for its own buttons and navigation before OnKeyDown saw them.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (c.dropped ? DLGC_WANTALLKEYS : 0);
        case WM_UPDATEUISTATE:
            return RepaintForCues(hwnd, wParam, lParam);
        case WM_SETFOCUS:
            // The edit takes the focus on the combo's behalf, and GainedFocus then runs from its
            // EN_SETFOCUS.
            if (c.edit) {
                SetFocus(c.edit);
                return 0;
            }
            GainedFocus(hwnd, c);
            return 0;
        case WM_KILLFOCUS:
            // With an edit, the combo loses the focus merely by handing it on. The real loss
            // arrives as kComboEditLostFocus.
            if (!c.edit) LostFocus(hwnd, c, reinterpret_cast<HWND>(wParam));
            return 0;
        case kComboEditLostFocus:
            LostFocus(hwnd, c, reinterpret_cast<HWND>(wParam));
            return 0;
    }
    return std::nullopt;
}

// The mouse, the keys, and what the edit field and the list report.
std::optional<LRESULT> OnInputMessage(HWND hwnd, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const RECT arrow = ArrowRect(hwnd);
            // A combo with an edit opens only from its button; a drop-down list opens from a press
            // anywhere on it.
            if (c.edit && !PtInRect(&arrow, p)) return 0;
            const HWND focusTarget = c.edit ? c.edit : hwnd;
            // The focus is taken before the list opens, so the parent gets CBN_SETFOCUS ahead of
            // CBN_DROPDOWN.
            if (GetFocus() != focusTarget) SetFocus(focusTarget);
            if (c.dropped) {
                CloseUp(hwnd, c, Close::Cancel);
            } else {
                c.arrowPressed = true;
                DropDown(hwnd, c);
            }
            return 0;
        }
        case WM_MOUSEWHEEL: {
            if (c.dropped) return SendMessage(c.list, message, wParam, lParam);
            // One message moves at most one item. A delta of 120 or 240 is one step, and a delta
            // of 60 divides to 0 and does nothing.
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / int(WHEEL_DELTA);
            if (notches != 0) OnKeyDown(hwnd, c, WM_KEYDOWN, notches > 0 ? VK_UP : VK_DOWN);
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return OnKeyDown(hwnd, c, message, wParam);
        case WM_CHAR:
            OnChar(hwnd, c, wParam);
            return 0;
        case WM_COMMAND:
            if (c.edit && reinterpret_cast<HWND>(lParam) == c.edit) OnEditNotification(hwnd, c, HIWORD(wParam));
            return 0;
        case kComboListChose:
            if (c.dropped) {
                // CloseUp takes its choice from the list's current selection, so the clicked item
                // must be highlighted first.
                SendMessage(c.list, kListSetHighlight, wParam, 0);
                CloseUp(hwnd, c, Close::Choose);
            }
            return 0;
        case kComboListCancel:
            CloseUp(hwnd, c, Close::Cancel);
            return 0;
    }
    return std::nullopt;
}

// The combo's window text is the edit's text or, in a drop-down list, the text of the selected
// item.
std::optional<LRESULT> OnTextMessage(HWND hwnd, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (c.edit) {
                c.settingEditText = true;
                SetWindowText(c.edit, text ? text : "");
                c.settingEditText = false;
                return TRUE;
            }
            // A drop-down list cannot show text that is not an item: setting its text selects the
            // item that matches in full, or fails and leaves the selection as it was. The parent
            // gets no notification.
            const LRESULT found = ToList(c, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text ? text : ""));
            if (found == LB_ERR) return CB_ERR;
            ToList(c, LB_SETCURSEL, WPARAM(found));
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case WM_GETTEXT:
            if (c.edit) return SendMessage(c.edit, WM_GETTEXT, wParam, lParam);
            return user::CopyTextOut(Current(c) >= 0 ? ItemText(c, Current(c)) : std::string(), wParam, lParam);
        case WM_GETTEXTLENGTH:
            if (c.edit) return SendMessage(c.edit, WM_GETTEXTLENGTH, 0, 0);
            return Current(c) >= 0 ? LRESULT(ItemText(c, Current(c)).size()) : 0;
    }
    return std::nullopt;
}

// The items, kept by the list.
std::optional<LRESULT> OnItemMessage(HWND hwnd, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CB_ADDSTRING:
            return ToList(c, LB_ADDSTRING, 0, lParam);
        case CB_INSERTSTRING:
            return ToList(c, LB_INSERTSTRING, wParam, lParam);
        case CB_DELETESTRING: {
            const LRESULT left = ToList(c, LB_DELETESTRING, wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return left;
        }
        case CB_RESETCONTENT:
            ToList(c, LB_RESETCONTENT);
            // Nothing is selected after the reset, so this also clears what the edit held.
            ShowSelectionInField(hwnd, c);
            return CB_OKAY;
        case CB_GETCOUNT:
            return ToList(c, LB_GETCOUNT);
        case CB_GETCURSEL:
            return Current(c);
        case CB_SETCURSEL: {
            const int before = Current(c);
            const LRESULT result = ToList(c, LB_SETCURSEL, wParam);
            // While the list is open, selectionAtDrop keeps the item it was opened with, so Cancel
            // still returns there. This path announces a change to assistive technology but sends
            // no CBN_SELCHANGE, which UserSelect keeps for the user's own changes.
            if (!c.dropped) c.selectionAtDrop = Current(c);
            ShowSelectionInField(hwnd, c);
            if (Current(c) != before) user::a11y::AnnounceSelection(hwnd);
            return result;
        }
        case CB_GETLBTEXT:
            return ToList(c, LB_GETTEXT, wParam, lParam);
        case CB_GETLBTEXTLEN:
            return ToList(c, LB_GETTEXTLEN, wParam);
        case CB_FINDSTRING:
            return ToList(c, LB_FINDSTRING, wParam, lParam);
        case CB_FINDSTRINGEXACT:
            return ToList(c, LB_FINDSTRINGEXACT, wParam, lParam);
        case CB_SELECTSTRING: {
            const LRESULT found = ToList(c, LB_FINDSTRING, wParam, lParam);
            if (found == LB_ERR) return CB_ERR;
            ToList(c, LB_SETCURSEL, WPARAM(found));
            ShowSelectionInField(hwnd, c);
            return found;
        }
        case CB_SETITEMDATA:
            return ToList(c, LB_SETITEMDATA, wParam, lParam);
        case CB_GETITEMDATA:
            return ToList(c, LB_GETITEMDATA, wParam);
        case CB_GETITEMHEIGHT:
            // An index of -1 asks for the height of the field; any other value gets the height of
            // the list's rows.
            return wParam == WPARAM(-1) ? LRESULT(c.fieldHeight) : ToList(c, LB_GETITEMHEIGHT);
        case CB_GETTOPINDEX:
            return ToList(c, LB_GETTOPINDEX);
        case CB_SETTOPINDEX:
            return ToList(c, LB_SETTOPINDEX, wParam);
    }
    return std::nullopt;
}

// The drop-down and the edit field.
std::optional<LRESULT> OnDropMessage(HWND hwnd, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CB_SHOWDROPDOWN:
            if (wParam) DropDown(hwnd, c);
            else CloseUp(hwnd, c, Close::Quiet);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return c.dropped;
        case CB_GETDROPPEDCONTROLRECT:
            if (auto* out = reinterpret_cast<RECT*>(lParam)) {
                GetWindowRect(hwnd, out);
                // Reports the field plus the list's full room, open or not, such as 21 + 100 = 121
                // pixels from the combo's top. DropRect may make the real list shorter or put it
                // above.
                out->bottom = out->top + c.fieldHeight + c.dropHeight;
            }
            return TRUE;
        case CB_LIMITTEXT:
            if (!c.edit) return CB_ERR;
            SendMessage(c.edit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_GETEDITSEL:
            return c.edit ? SendMessage(c.edit, EM_GETSEL, wParam, lParam) : LRESULT(CB_ERR);
        case CB_SETEDITSEL:
            if (!c.edit) return CB_ERR;
            // Both ends are packed as 16-bit halves of lParam. Going through SHORT keeps a half of
            // 0xFFFF as -1 instead of 65535, so a start of 0 and an end of -1 still select the
            // whole text.
            SendMessage(c.edit, EM_SETSEL, WPARAM(SHORT(LOWORD(DWORD_PTR(lParam)))),
                        LPARAM(SHORT(HIWORD(DWORD_PTR(lParam)))));
            return TRUE;
    }
    return std::nullopt;
}

// A combo box with its items as its own parts after its field; one is chosen as the keyboard would choose it
// in the closed box. Its action opens or closes the list.
LRESULT Accessible(HWND hwnd, ComboBox& c, user::a11y::Query& q) {
    namespace bits = host::a11y;
    using Ask = user::a11y::Query::Ask;
    const int count = int(ToList(c, LB_GETCOUNT));
    switch (q.ask) {
        case Ask::Describe: {
            bits::Node& node = *q.node;
            // Part 0 is the combo itself; parts 1 to count are the items, so part 3 is item 2.
            if (q.part == 0) {
                user::a11y::DescribeSelectable(hwnd, node, bits::Role::ComboBox, count);
                node.name.clear();
                node.states |= bits::Expandable | (c.dropped ? bits::Expanded : 0u);
                // The keyboard focus sits in the edit window, but it is reported as the combo's
                // own.
                if (c.edit && GetFocus() == c.edit) node.states |= bits::Focused;
                node.interfaces |= bits::HasAction;
                node.actions = {"press"};
                return TRUE;
            }
            if (q.part > count) return FALSE;
            node.role = bits::Role::ListItem;
            node.name = ItemText(c, q.part - 1);
            // Of the states already in the node, only Enabled is kept; the item's own are added to
            // it.
            node.states = (node.states & bits::Enabled) | bits::Selectable;
            if (q.part - 1 == Current(c)) node.states |= bits::Selected;
            q.done = true;
            return TRUE;
        }
        case Ask::SelectChild:
            if (q.index < 0 || q.index >= count || !IsWindowEnabled(hwnd)) return FALSE;
            // Cancelling puts the old selection back, so UserSelect compares with the item from
            // before the list opened and reports a real change. The notifications may destroy the
            // combo, hence the lookup before going on.
            if (c.dropped) CloseUp(hwnd, c, Close::Cancel);
            if (States().Get(hwnd)) UserSelect(hwnd, c, q.index);
            q.done = true;
            return TRUE;
        case Ask::DoAction:
            if (q.index != 0 || !IsWindowEnabled(hwnd)) return FALSE;
            if (c.dropped) CloseUp(hwnd, c, Close::Cancel);
            else DropDown(hwnd, c);
            q.done = true;
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT ComboMessage(HWND hwnd, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam);
        return q ? Accessible(hwnd, c, *q) : 0;
    }
    // The handlers cover separate messages, and the first one that returns a value ends the
    // search. An answer of 0 counts as handled; only nullopt from all five leads to DefWindowProc.
    for (auto handler : {OnWindowMessage, OnInputMessage, OnTextMessage, OnItemMessage, OnDropMessage})
        if (const std::optional<LRESULT> answer = handler(hwnd, c, message, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

BOOL RegisterComboBoxClass() {
    constexpr WNDPROC proc = controls::ControlProcFromNcCreate<controls::ComboBox, controls::ComboMessage>;
    // CS_DBLCLKS makes the second of two quick presses arrive as WM_LBUTTONDBLCLK, which
    // OnInputMessage treats like a first press. CS_GLOBALCLASS lets every module in the process
    // create the class.
    return controls::RegisterControlClass(WC_COMBOBOX, proc, CS_GLOBALCLASS | CS_DBLCLKS);
}

/*
 * Runs a single-selection list box, both as a standalone control and as the list a combo box drops
 * down. ListBoxMessage passes each message through a chain of handlers that work on one ListBox
 * state, and nearly all selection changes go through Select and nearly all scrolling through
 * SetTop, which clamp, repaint and announce. Geometry is not stored: the inner area, visible rows
 * and scroll bar layout are worked out anew from the client size, the item count and the top
 * index, so painting and hit testing agree. When the combo field is set, the list sends no LBN_*
 * notices and reports to its combo box with private messages instead.
 */
#include "platform/controls/listbox.h"

#include <algorithm>
#include <optional>

#include "platform/controls/combo_private.h"
#include "platform/controls/control_support.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/scrollbar_paint.h"
#include "platform/controls/string_list.h"
#include "platform/user/accessibility.h"

namespace controls {
namespace {

// The timer repeats a held scroll bar arrow or page area: the first repeat comes after
// kRepeatFirstDelay milliseconds, later ones every kRepeatDelay.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatFirstDelay = 350;
constexpr UINT kRepeatDelay = 60;
constexpr int kWheelLines = 3;
constexpr DWORD kTypeAheadPause = 1000;

struct ListBox {
    StringList items;
    // Index of the selected item, or -1 for none. Insertions and removals shift it so that it
    // stays on the same item.
    int current = -1;
    // Index of the first row shown. It must be clamped again through SetTop whenever the item
    // count shrinks or the window is resized.
    int top = 0;
    HFONT font = nullptr;
    mutable int itemHeight = 0;  // measured from the font when first needed
    bool focused = false;
    HWND combo = nullptr;  // set for the list of a combo box
    // Set by a press that did not land on the scroll bar, even one that hit no item; a drag
    // selects only while it is set.
    bool selectingWithMouse = false;
    ScrollPart pressed = ScrollPart::None;  // the scroll bar part held down
    int thumbGrab = 0;                      // pointer y minus thumb top while dragging it
    // Last pointer position in client coordinates, kept so that a timer tick, which carries no
    // position, can tell whether the pointer is still over the page area.
    POINT lastPoint{0, 0};
    // Letters collected for type-ahead, as UTF-8, with the tick count of the latest one in
    // typedAt.
    std::string typed;
    DWORD typedAt = 0;
};

HFONT FontOf(const ListBox& l) { return l.font ? l.font : DefaultControlFont(); }
// Caches the row height, so anything that changes the font must set itemHeight back to 0 to have
// it measured again, as WM_SETFONT does.
int ItemHeight(const ListBox& l) {
    if (l.itemHeight == 0) l.itemHeight = FontHeight(FontOf(l)) + 1;
    return l.itemHeight;
}

// Width of the border this control paints inside its own client area: 1 for a combo box's list, 2
// for a standalone list with a border or client edge, otherwise 0.
int FrameWidth(HWND hwnd, const ListBox& l) {
    if (l.combo) return 1;
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_BORDER) || (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ? 2
                                                                                                                 : 0;
}

RECT Inner(HWND hwnd, const ListBox& l) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int frame = FrameWidth(hwnd, l);
    InflateRect(&rc, -frame, -frame);
    return rc;
}

// Counts whole rows only: an inner height of 100 with rows of 17 gives 5, although Paint also
// draws the cut-off sixth. The minimum of 1 keeps the scrolling arithmetic meaningful in a very
// low window.
int VisibleRows(HWND hwnd, const ListBox& l) {
    const RECT in = Inner(hwnd, l);
    return std::max(1, int(in.bottom - in.top) / ItemHeight(l));
}

bool HasScrollBar(HWND hwnd, const ListBox& l) { return l.items.Count() > VisibleRows(hwnd, l); }

// The scroll bar takes its width from the inner area only when it is needed, so rows widen as soon
// as all items fit.
RECT ItemsArea(HWND hwnd, const ListBox& l) {
    RECT in = Inner(hwnd, l);
    if (HasScrollBar(hwnd, l)) in.right -= GetSystemMetrics(SM_CXVSCROLL);
    return in;
}

// The bar fills the right edge of the inner area, just the strip that ItemsArea leaves free.
// Callers check HasScrollBar first or already have a bar part pressed.
ScrollBarLayout ScrollLayout(HWND hwnd, const ListBox& l) {
    const RECT in = Inner(hwnd, l);
    return LayoutScrollBar({in.right - GetSystemMetrics(SM_CXVSCROLL), in.top, in.right, in.bottom}, l.items.Count(),
                           VisibleRows(hwnd, l), l.top);
}

// The largest top that still fills the view: 20 items with 6 visible rows give 14, and a list that
// fits gives 0.
int MaxTop(HWND hwnd, const ListBox& l) { return std::max(0, l.items.Count() - VisibleRows(hwnd, l)); }

void SetTop(HWND hwnd, ListBox& l, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, l));
    if (top == l.top) return;
    l.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls by the least amount that brings the item fully into view. With 5 rows and top 0, item 9
// gives top 5, which shows items 5 to 9.
void EnsureVisible(HWND hwnd, ListBox& l, int index) {
    if (index < 0) return;
    const int rows = VisibleRows(hwnd, l);
    if (index < l.top) SetTop(hwnd, l, index);
    else if (index >= l.top + rows) SetTop(hwnd, l, index - rows + 1);
}

// Returns -1 outside the item area, which includes the frame and the scroll bar, and also for the
// blank space below the last item.
int ItemAt(HWND hwnd, const ListBox& l, POINT p) {
    const RECT area = ItemsArea(hwnd, l);
    if (!PtInRect(&area, p)) return -1;
    const int index = l.top + int(p.y - area.top) / ItemHeight(l);
    return l.items.Valid(index) ? index : -1;
}

// Moves the selection; with `notify` a standalone list with LBS_NOTIFY tells its parent.
void Select(HWND hwnd, ListBox& l, int index, bool notify) {
    // An index of -1 clears the selection; any other invalid index is ignored and leaves the
    // selection as it is.
    if (index != -1 && !l.items.Valid(index)) return;
    const bool changed = index != l.current;
    const int previous = l.current;
    l.current = index;
    EnsureVisible(hwnd, l, index);
    if (changed) InvalidateRect(hwnd, nullptr, TRUE);
    // Accessible children are numbered from 1 because 0 stands for the list itself, hence the + 1
    // on each index. The old item is announced as deselected before the new one is announced as
    // selected.
    if (changed && user::a11y::Listening()) {
        if (previous >= 0) user::a11y::AnnounceState(hwnd, host::a11y::Selected, false, previous + 1);
        if (index >= 0) user::a11y::AnnounceState(hwnd, host::a11y::Selected, true, index + 1);
        user::a11y::AnnounceSelection(hwnd);
        if (index >= 0 && l.focused) user::a11y::AnnounceFocus(hwnd, index + 1);
    }
    // The parent is told last, so when it asks for LB_GETCURSEL while handling the notice it
    // already gets the new index. Selecting the current item again sends nothing.
    if (changed && notify && !l.combo && (GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY))
        NotifyCommand(hwnd, LBN_SELCHANGE);
}

// The item a navigation key leads to from the current one; -2 when the key is not one of them.
int KeyTarget(HWND hwnd, const ListBox& l, WPARAM key) {
    const int count = l.items.Count();
    if (count == 0) return -2;
    // Page keys move by one row less than a page, so one row of context remains: with 6 rows, Page
    // Down from item 2 leads to item 7. With nothing selected, the arrow and page keys all lead to
    // the first item.
    const int rows = VisibleRows(hwnd, l);
    const int cur = l.current;
    switch (key) {
        case VK_UP:
            return cur < 0 ? 0 : std::max(0, cur - 1);
        case VK_DOWN:
            return cur < 0 ? 0 : std::min(count - 1, cur + 1);
        case VK_PRIOR:
            return cur < 0 ? 0 : std::max(0, cur - (rows - 1));
        case VK_NEXT:
            return cur < 0 ? 0 : std::min(count - 1, cur + (rows - 1));
        case VK_HOME:
            return 0;
        case VK_END:
            return count - 1;
    }
    return -2;
}

// Type-ahead: letters typed in quick succession find the item they begin; one letter typed again steps to the
// next item that begins with it.
int TypeAheadTarget(ListBox& l, char32_t cp) {
    const DWORD now = GetTickCount();
    // The unsigned subtraction gives the right pause even when the tick count wraps past zero
    // between two keys.
    if (now - l.typedAt > kTypeAheadPause) l.typed.clear();
    l.typedAt = now;
    const std::string ch = EncodeUtf8(cp);
    // A repeated letter is not appended, so "b", "b" steps through the items beginning with b and
    // never looks for "bb". "b" then "a" makes the prefix "ba".
    const bool repeated = !l.typed.empty() && l.typed == ch;
    if (!repeated) l.typed += ch;
    if (repeated || CountCodePoints(l.typed) == 1) return l.items.FindPrefix(l.current, ch);
    // The search starts one item earlier than for a single letter, so the current item can match
    // again: if "b" led to "Banana", adding "a" stays there instead of jumping to the next match.
    const int found = l.items.FindPrefix(l.current - 1, l.typed);
    return found;
}

// Performs one step for the held part, both at the press and on every timer tick. Paging goes on
// only while the pointer is still over the page area, so the thumb stops once it reaches the
// pointer; the line arrows do not check this.
void ScrollStep(HWND hwnd, ListBox& l) {
    const int rows = VisibleRows(hwnd, l);
    switch (l.pressed) {
        case ScrollPart::LineUp:
            SetTop(hwnd, l, l.top - 1);
            break;
        case ScrollPart::LineDown:
            SetTop(hwnd, l, l.top + 1);
            break;
        case ScrollPart::PageUp:
            if (HitScrollBar(ScrollLayout(hwnd, l), l.lastPoint) == ScrollPart::PageUp) SetTop(hwnd, l, l.top - rows);
            break;
        case ScrollPart::PageDown:
            if (HitScrollBar(ScrollLayout(hwnd, l), l.lastPoint) == ScrollPart::PageDown) SetTop(hwnd, l, l.top + rows);
            break;
        default:
            break;
    }
}

// A press on the scroll bar; false when the point is not on it.
bool ScrollBarDown(HWND hwnd, ListBox& l, POINT p) {
    if (!HasScrollBar(hwnd, l)) return false;
    const ScrollBarLayout layout = ScrollLayout(hwnd, l);
    const ScrollPart part = HitScrollBar(layout, p);
    // A point on the bar that hits no part still counts as handled, so OnMouseDown does not go on
    // to treat it as a press on the items.
    if (part == ScrollPart::None) return PtInRect(&layout.bar, p) != FALSE;
    l.pressed = part;
    l.lastPoint = p;
    if (part == ScrollPart::Thumb) {
        // Remembers where on the thumb it was grabbed. A press at y 45 on a thumb whose top is 40
        // stores 5, so moving to y 60 asks for a thumb top of 55 and the thumb does not jump.
        l.thumbGrab = p.y - layout.thumb.top;
    } else {
        ScrollStep(hwnd, l);
        SetTimer(hwnd, kRepeatTimer, kRepeatFirstDelay, nullptr);
    }
    // Capture keeps moves and the release coming when the pointer leaves the window. A combo box's
    // list that already holds it is left alone.
    if (GetCapture() != hwnd) SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

// Ends any scroll bar press. It does nothing harmful when none is active, and the WM_CANCELMODE
// and WM_CAPTURECHANGED handler relies on that by calling it unconditionally.
void ScrollBarUp(HWND hwnd, ListBox& l) {
    KillTimer(hwnd, kRepeatTimer);
    l.pressed = ScrollPart::None;
    InvalidateRect(hwnd, nullptr, TRUE);
}

void OnMouseDown(HWND hwnd, ListBox& l, POINT p) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (l.combo && !PtInRect(&client, p)) {
        // A press outside the open list closes it without a choice.
        SendMessage(l.combo, kComboListCancel, 0, 0);
        return;
    }
    // The scroll bar is tried first, so scrolling with it neither changes the selection nor takes
    // the focus.
    if (ScrollBarDown(hwnd, l, p)) return;
    if (!l.combo && GetFocus() != hwnd) SetFocus(hwnd);
    l.selectingWithMouse = true;
    const int hit = ItemAt(hwnd, l, p);
    if (hit >= 0) Select(hwnd, l, hit, true);
    if (!l.combo) SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, ListBox& l, POINT p, bool buttonDown) {
    l.lastPoint = p;
    if (l.pressed == ScrollPart::Thumb) {
        const ScrollBarLayout layout = ScrollLayout(hwnd, l);
        SetTop(hwnd, l, TopFromThumb(layout, l.items.Count(), VisibleRows(hwnd, l), p.y - l.thumbGrab));
        return;
    }
    if (l.pressed != ScrollPart::None) return;
    // An open combo list follows the mouse; a plain list only while its button is held.
    if (!l.combo && !(buttonDown && l.selectingWithMouse)) return;
    const RECT area = ItemsArea(hwnd, l);
    if (buttonDown && l.selectingWithMouse && (p.y < area.top || p.y >= area.bottom) && p.x >= area.left &&
        p.x < area.right) {
        // Dragging past an edge scrolls.
        const int target = p.y < area.top ? l.top - 1 : l.top + VisibleRows(hwnd, l);
        // Selecting the item just beyond the edge makes EnsureVisible scroll by one row. With top
        // 3 and 5 rows, dragging below selects item 8 and top becomes 4. This happens once per
        // mouse move, as the repeat timer serves only the scroll bar.
        if (l.items.Valid(target)) Select(hwnd, l, target, true);
        return;
    }
    const int hit = ItemAt(hwnd, l, p);
    if (hit >= 0) Select(hwnd, l, hit, true);
}

void OnMouseUp(HWND hwnd, ListBox& l, POINT p) {
    if (l.pressed != ScrollPart::None) {
        ScrollBarUp(hwnd, l);
        // A combo box's list must keep its capture here: releasing it would send
        // WM_CAPTURECHANGED, whose handler cancels the open list.
        if (!l.combo && GetCapture() == hwnd) ReleaseCapture();
        return;
    }
    const bool wasSelecting = l.selectingWithMouse;
    l.selectingWithMouse = false;
    if (l.combo) {
        const int hit = ItemAt(hwnd, l, p);
        // The choice is made on release, wherever the button went down, so one drag from outside
        // onto an item also chooses it. A release over no item leaves the list open.
        if (hit >= 0) SendMessage(l.combo, kComboListChose, WPARAM(hit), 0);
        return;
    }
    if (wasSelecting && GetCapture() == hwnd) ReleaseCapture();
}

void Paint(HWND hwnd, ListBox& l) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    if (l.combo) {
        FrameSolid(dc, rc, GetSysColor(COLOR_WINDOWFRAME));
        InflateRect(&rc, -1, -1);
    } else if (FrameWidth(hwnd, l) == 2) {
        DrawSunken(dc, rc);
    }
    const RECT area = ItemsArea(hwnd, l);
    FillSys(dc, area, enabled ? COLOR_WINDOW : COLOR_3DFACE);
    const HGDIOBJ oldFont = SelectObject(dc, FontOf(l));
    SetBkMode(dc, TRANSPARENT);
    const int h = ItemHeight(l);
    // The clip cuts off a last row that only partly fits. It must be lifted again before the
    // scroll bar is painted, since the bar lies outside the item area. The font was selected
    // before SaveDC, so it is put back separately.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    for (int i = l.top, y = area.top; i < l.items.Count() && y < area.bottom; ++i, y += h) {
        RECT row{area.left, y, area.right, y + h};
        const bool selected = i == l.current;
        if (selected) FillSys(dc, row, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = row;
        text.left += 2;
        const std::string& s = l.items.Text(i);
        DrawText(dc, s.c_str(), int(s.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (selected && l.focused && !l.combo && ShowsFocusCue(hwnd)) {
            // The focus rectangle's dots are drawn from the text and background colours, so these
            // are set to black and white first. Each row sets its own text colour again before
            // drawing.
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            DrawFocusRect(dc, &row);
        }
    }
    RestoreDC(dc, saved);
    SelectObject(dc, oldFont);
    if (HasScrollBar(hwnd, l)) PaintScrollBar(dc, ScrollLayout(hwnd, l), l.pressed, enabled);
    EndPaint(hwnd, &ps);
}

// Call after the item is gone from the list. Removing item 2 while item 4 is selected moves the
// selection to 3; removing the selected item itself leaves none. SetTop with the unchanged value
// pulls top back if the shorter list no longer reaches that far.
LRESULT AfterRemoval(HWND hwnd, ListBox& l, int index) {
    if (l.current == index) l.current = -1;
    else if (l.current > index) --l.current;
    SetTop(hwnd, l, l.top);
    InvalidateRect(hwnd, nullptr, TRUE);
    return l.items.Count();
}

// ---- Handlers, one kind of message each; nullopt means the message is not of that kind.

std::optional<LRESULT> OnWindowMessage(HWND hwnd, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // The sorting choice is fixed here from the creation style, before items can arrive. A
            // combo box's list gets it later through kListAttachToCombo, which replaces the whole
            // item list and so must come before any item is added.
            l.items = StringList(cs && (cs->style & LBS_SORT));
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        case WM_PAINT:
            Paint(hwnd, l);
            return 0;
        case WM_NCHITTEST:
            // The whole window counts as client area, so presses on the self-painted border and
            // scroll bar arrive as ordinary client mouse messages.
            return HTCLIENT;
        case WM_MOUSEACTIVATE:
            // Clicking in a dropped list must not activate it, or the window that owns the combo
            // box would lose activation.
            return l.combo ? MA_NOACTIVATE : DefWindowProc(hwnd, message, wParam, lParam);
        case WM_SETFONT:
            l.font = reinterpret_cast<HFONT>(wParam);
            l.itemHeight = 0;
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(l.font);
        case WM_SIZE:
            SetTop(hwnd, l, l.top);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            // Without this a dialog would use the arrow keys to move between controls and letters
            // as mnemonics, and neither navigation nor type-ahead would see them.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_UPDATEUISTATE:
            return RepaintForCues(hwnd, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusAndCueMessage(hwnd, &l.focused, message, wParam, lParam);
            if (!l.combo && (GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY))
                NotifyCommand(hwnd, l.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_CANCELMODE:
        case WM_CAPTURECHANGED:
            ScrollBarUp(hwnd, l);
            l.selectingWithMouse = false;
            // On WM_CAPTURECHANGED lParam names the window gaining capture, so the list taking it
            // again is not a loss. The 1 in wParam sets this cancel apart from the 0 sent for a
            // press outside the list.
            if (l.combo && reinterpret_cast<HWND>(lParam) != hwnd) SendMessage(l.combo, kComboListCancel, 1, 0);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer && l.pressed != ScrollPart::None && l.pressed != ScrollPart::Thumb) {
                // Setting the same timer id again replaces the long first delay with the short
                // one.
                SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
                ScrollStep(hwnd, l);
            }
            return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> OnMouseMessage(HWND hwnd, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_LBUTTONDOWN:
            OnMouseDown(hwnd, l, p);
            return 0;
        case WM_LBUTTONDBLCLK:
            // The second press of a double click arrives as this message instead of
            // WM_LBUTTONDOWN, so it must first do all that a press does. The item check then keeps
            // double clicks on the scroll bar or blank space from being reported.
            OnMouseDown(hwnd, l, p);
            if (!l.combo && (GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY) && ItemAt(hwnd, l, p) >= 0)
                NotifyCommand(hwnd, LBN_DBLCLK);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (l.combo) {
                RECT client;
                GetClientRect(hwnd, &client);
                if (!PtInRect(&client, p)) SendMessage(l.combo, kComboListCancel, 0, 0);
            }
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(hwnd, l, p, (wParam & MK_LBUTTON) != 0);
            return 0;
        case WM_LBUTTONUP:
            OnMouseUp(hwnd, l, p);
            return 0;
        case WM_MOUSEWHEEL: {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / int(WHEEL_DELTA);
            // Turning the wheel away from the user gives positive notches and moves towards the
            // start: a delta of 240 is 2 notches, so top drops by 6, clamped at 0.
            SetTop(hwnd, l, l.top - notches * kWheelLines);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<LRESULT> OnKeyMessage(HWND hwnd, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case kListKey: {
            const int target = KeyTarget(hwnd, l, wParam);
            // kListKey is a key passed on by the combo box; FALSE tells it that the list had no
            // use for the key. An empty list gives -2 for every key and so ends up here too.
            if (target == -2) return message == kListKey ? FALSE : DefWindowProc(hwnd, message, wParam, lParam);
            Select(hwnd, l, target, true);
            return TRUE;
        }
        case WM_CHAR: {
            const int target = TypeAheadTarget(l, char32_t(wParam));
            if (target >= 0) Select(hwnd, l, target, true);
            return 0;
        }
    }
    return std::nullopt;
}

// The messages a combo box sends the list it drops down.
std::optional<LRESULT> OnComboMessage(HWND hwnd, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kListAttachToCombo:
            l.combo = reinterpret_cast<HWND>(lParam);
            l.items = StringList(wParam != 0);
            return 0;
        case kListSetHighlight: {
            // Returns the earlier highlight, so the sender can tell whether it changed or put it
            // back later.
            const int previous = l.current;
            Select(hwnd, l, int(wParam), false);
            return previous;
        }
        case kListGetHighlight:
            return l.current;
    }
    return std::nullopt;
}

std::optional<LRESULT> OnItemMessage(HWND hwnd, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // A null text becomes an empty item, and invalid UTF-8 bytes are dropped before
            // storing; npos means no limit on the length.
            const std::string clean = SanitizeUtf8(text ? text : "", std::string::npos);
            const int index = message == LB_ADDSTRING ? l.items.Add(clean) : l.items.Insert(int(wParam), clean);
            if (index < 0) return LB_ERR;
            // An item placed at or before the selected one pushes it down: with item 3 selected,
            // inserting at 3 makes the selection 4. With no selection (-1) the test fails, as
            // index is at least 0 here.
            if (l.current >= index) ++l.current;
            InvalidateRect(hwnd, nullptr, TRUE);
            return index;
        }
        case LB_DELETESTRING:
            if (!l.items.Remove(int(wParam))) return LB_ERR;
            return AfterRemoval(hwnd, l, int(wParam));
        case LB_RESETCONTENT:
            l.items.Clear();
            l.current = -1;
            l.top = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETCOUNT:
            return l.items.Count();
        case LB_GETTEXT:
            if (!l.items.Valid(int(wParam))) return LB_ERR;
            return user::CopyTextOut(l.items.Text(int(wParam)), std::string::npos, lParam);
        case LB_GETTEXTLEN:
            // The length is in UTF-8 bytes without a terminator, not in characters, so a caller
            // must size its buffer from it accordingly.
            return l.items.Valid(int(wParam)) ? LRESULT(l.items.Text(int(wParam)).size()) : LB_ERR;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: {
            const char* text = reinterpret_cast<const char*>(lParam);
            const int after = int(INT_PTR(wParam));
            const int found = message == LB_FINDSTRINGEXACT ? l.items.FindExact(after, text ? text : "")
                                                            : l.items.FindPrefix(after, text ? text : "");
            if (found < 0) return LB_ERR;
            if (message == LB_SELECTSTRING) Select(hwnd, l, found, false);
            return found;
        }
        case LB_GETITEMDATA:
            return l.items.Valid(int(wParam)) ? l.items.Data(int(wParam)) : LB_ERR;
        case LB_SETITEMDATA:
            if (!l.items.Valid(int(wParam))) return LB_ERR;
            l.items.SetData(int(wParam), lParam);
            return TRUE;
    }
    return std::nullopt;
}

// Selection and where the items are shown.
std::optional<LRESULT> OnViewMessage(HWND hwnd, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case LB_SETCURSEL:
            // An invalid index, including -1, clears the selection and answers LB_ERR. The parent
            // is not notified, since the change came from the program and not the user.
            Select(hwnd, l, l.items.Valid(int(wParam)) ? int(wParam) : -1, false);
            return l.items.Valid(int(wParam)) ? LRESULT(wParam) : LB_ERR;
        case LB_GETCURSEL:
            return l.current;
        case LB_GETITEMHEIGHT:
            return ItemHeight(l);
        case LB_GETTOPINDEX:
            return l.top;
        case LB_SETTOPINDEX:
            if (!l.items.Valid(int(wParam))) return LB_ERR;
            SetTop(hwnd, l, int(wParam));
            return 0;
        case LB_GETITEMRECT: {
            auto* out = reinterpret_cast<RECT*>(lParam);
            if (!out || !l.items.Valid(int(wParam))) return LB_ERR;
            const RECT area = ItemsArea(hwnd, l);
            // The rectangle is given for scrolled-out items as well and may lie outside the
            // window: item 2 with top 5 and rows of 17 starts 51 pixels above the area.
            const int y = area.top + (int(wParam) - l.top) * ItemHeight(l);
            *out = {area.left, y, area.right, y + ItemHeight(l)};
            return TRUE;
        }
        case LB_ITEMFROMPOINT: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int hit = ItemAt(hwnd, l, p);
            // The high word is 1 when the point is on no item and 0 on a hit, with the item index
            // in the low word.
            return hit < 0 ? MAKELRESULT(0, 1) : MAKELRESULT(hit, 0);
        }
    }
    return std::nullopt;
}

// A list with an item per entry. An item chosen from assistive tools is chosen as a click would choose it: a
// combo box's list hands it to its combo box.
LRESULT Accessible(HWND hwnd, ListBox& l, user::a11y::Query& q) {
    namespace bits = host::a11y;
    using Ask = user::a11y::Query::Ask;
    switch (q.ask) {
        case Ask::Describe: {
            bits::Node& node = *q.node;
            // Part 0 is the list itself, and part n is item n - 1.
            if (q.part == 0) {
                user::a11y::DescribeSelectable(hwnd, node, bits::Role::List, l.items.Count());
                return TRUE;
            }
            const int index = q.part - 1;
            if (!l.items.Valid(index)) return FALSE;
            node.role = bits::Role::ListItem;
            node.name = l.items.Text(index);
            node.states |= bits::Selectable;
            if (index == l.current) node.states |= bits::Selected | (l.focused ? bits::Focused : 0u);
            const int rows = VisibleRows(hwnd, l);
            // Only fully visible rows get extents; others, including a row cut off at the bottom,
            // lose the Showing state.
            if (index >= l.top && index < l.top + rows) {
                const RECT area = ItemsArea(hwnd, l);
                const int y = area.top + (index - l.top) * ItemHeight(l);
                node.extents = {area.left, y, area.right, y + ItemHeight(l)};
            } else {
                node.states &= ~std::uint32_t(bits::Showing);
            }
            q.done = true;
            return TRUE;
        }
        case Ask::SelectChild:
            if (!l.items.Valid(q.index) || !IsWindowEnabled(hwnd)) return FALSE;
            // The highlight moves first and the combo box is told afterwards, so it finds the
            // chosen item already current if it asks for it.
            Select(hwnd, l, q.index, true);
            if (l.combo) SendMessage(l.combo, kComboListChose, WPARAM(q.index), 0);
            q.done = true;
            return TRUE;
        case Ask::PartAt:
            // ItemAt gives -1 for no item, so adding 1 turns that into 0, the list itself, and
            // item 0 into part 1.
            q.index = ItemAt(hwnd, l, q.point) + 1;
            q.done = true;
            return TRUE;
        case Ask::FocusedPart:
            q.index = l.focused && l.items.Valid(l.current) ? l.current + 1 : 0;
            q.done = true;
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT ListBoxMessage(HWND hwnd, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam);
        return q ? Accessible(hwnd, l, *q) : 0;
    }
    // The first handler to return a value ends the search. An answer of 0 still counts as handled;
    // only nullopt passes the message on, finally to DefWindowProc.
    for (auto handler : {OnWindowMessage, OnMouseMessage, OnKeyMessage, OnComboMessage, OnItemMessage, OnViewMessage})
        if (const std::optional<LRESULT> answer = handler(hwnd, l, message, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

BOOL RegisterListBoxClasses() {
    constexpr WNDPROC proc = controls::ControlProc<controls::ListBox, controls::ListBoxMessage>;
    // Both classes share one window procedure, and CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to
    // arrive. The results are stored before being combined, so the second class is registered even
    // if the first fails.
    const bool list = controls::RegisterControlClass(WC_LISTBOX, proc, CS_GLOBALCLASS | CS_DBLCLKS);
    const bool dropped = controls::RegisterControlClass(WC_COMBOLBOX, proc, CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS);
    return list && dropped;
}

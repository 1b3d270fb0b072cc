/*
 * Runs a single row of tabs above a raised page frame. TabMessage receives the window's messages
 * and works on one TabControl per window, holding the items and the current index. Tab rectangles
 * are not stored: ItemRects measures them afresh for painting, hit tests, rectangle queries and
 * accessibility, so these agree. Choices by mouse, keyboard or assistive tool go through
 * UserSelect, which lets the parent refuse and then tells it of the switch; TCM_SETCURSEL switches
 * without notifying the parent. Showing the right page is left to the parent.
 */
#include "platform/controls/tab.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/controls/edit_text.h"
#include "platform/user/accessibility.h"

namespace controls {
namespace {

constexpr int kRowTop = 2;       // the selected tab rises this far above the others
constexpr int kTextPadding = 6;  // on each side of a label
// The floor when tabs are squeezed; below it the row is allowed to overrun the control.
constexpr int kLeastTextPadding = 2;
// Holds only while the row fits; squeezed tabs may be narrower.
constexpr int kMinTabWidth = 40;

// The param is the owner's own value, stored and returned but never interpreted here.
struct TabItem {
    std::string text;
    LPARAM param = 0;
};

// The current index is -1 for no selection, otherwise a valid index into items. Code that inserts
// or removes items must adjust it in the same step. A null font means the default one.
struct TabControl {
    std::vector<TabItem> items;
    int current = -1;
    HFONT font = nullptr;
    bool focused = false;
    HWND hwnd = nullptr;
};

// Lets UserSelect look its state up again after calling out to the parent, which may have
// destroyed the window.
StateMap<TabControl>& States() { return StateMap<TabControl>::Instance(); }

HFONT FontOf(const TabControl& t) { return t.font ? t.font : DefaultControlFont(); }

// The height of the row of tabs, from the top of the control to the top of the page frame.
int RowHeight(const TabControl& t) { return FontHeight(FontOf(t)) + 7 + kRowTop; }

// The width of a label's text alone.
int TextWidth(const TabControl& t, const std::string& text) {
    // Measuring also happens outside WM_PAINT, so it uses a memory DC of its own. DT_CALCRECT only
    // widens the rectangle and draws nothing, and the old font is selected back before the DC is
    // deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, FontOf(t));
    RECT rc{0, 0, 0, 0};
    DrawText(dc, text.c_str(), int(text.size()), &rc, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return int(rc.right - rc.left);
}

// Item rectangles as TCM_GETITEMRECT gives them: the unselected size, left to right from x = 2. Labels longer
// than the row has room for (a translation's) give up some of their padding, down to a little on each side.
std::vector<RECT> ItemRects(const TabControl& t) {
    // Two passes: first every tab gets its natural width, then, if the sum is too wide, all widths
    // are worked out again with one common padding.
    std::vector<int> texts, widths;
    int total = 0, textTotal = 0;
    for (const TabItem& item : t.items) {
        texts.push_back(TextWidth(t, item.text));
        widths.push_back(std::max(kMinTabWidth, texts.back() + 2 * kTextPadding));
        total += widths.back();
        textTotal += texts.back();
    }
    RECT client{0, 0, 0, 0};
    // With no window the client stays empty and the room becomes -4, which skips the squeeze.
    if (t.hwnd) GetClientRect(t.hwnd, &client);
    // Two pixels are kept free at each end, as much as the selected tab grows sideways.
    const int room = client.right - 4;
    if (!texts.empty() && room > 0 && total > room) {
        // Texts of 60, 80 and 70 pixels want 246 with full padding. In a room of 236 the padding
        // becomes (236 - 210) / 3 / 2 = 4, giving 68 + 88 + 78 = 234. If the texts alone exceed
        // the room the quotient is zero or negative, and the floor applies.
        const int padding = std::max(kLeastTextPadding, (room - textTotal) / int(texts.size()) / 2);
        for (std::size_t i = 0; i < texts.size(); ++i) widths[i] = texts[i] + 2 * padding;
    }
    std::vector<RECT> rects;
    int x = 2;
    const int bottom = RowHeight(t);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int w = widths[i];
        // Each tab starts where the last one ended. PtInRect leaves out the right edge, so a point
        // on the border belongs to one tab only.
        rects.push_back({x, kRowTop, x + w, bottom});
        x += w;
    }
    return rects;
}

// Returns the index of the tab under the point, or -1. The enlargement of the selected tab has to
// match the one in Paint, or clicks near its edges would go to a neighbour.
int HitTest(const TabControl& t, POINT p) {
    const std::vector<RECT> rects = ItemRects(t);
    // The selected tab is drawn larger, so it wins where it overlaps its neighbours.
    if (t.current >= 0 && t.current < int(rects.size())) {
        RECT big = rects[std::size_t(t.current)];
        InflateRect(&big, 2, 0);
        big.top -= kRowTop;
        if (PtInRect(&big, p)) return t.current;
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], p)) return int(i);
    return -1;
}

// The tabs are parts 1..n of the tab list to assistive tools.
void AnnounceSelection(HWND hwnd, int previous, int current) {
    // Part 0 is the control itself, hence the + 1 on each index below. The old tab is reported as
    // deselected before the new one is selected, and the focus is announced only if the control
    // has it.
    if (!user::a11y::Listening() || previous == current) return;
    if (previous >= 0) user::a11y::AnnounceState(hwnd, host::a11y::Selected, false, previous + 1);
    if (current >= 0) user::a11y::AnnounceState(hwnd, host::a11y::Selected, true, current + 1);
    user::a11y::AnnounceSelection(hwnd);
    if (current >= 0 && GetFocus() == hwnd) user::a11y::AnnounceFocus(hwnd, current + 1);
}

// A change of tab by the user: asks the parent, then switches and tells it. Returns whether it switched.
bool UserSelect(HWND hwnd, TabControl& t, int index) {
    // The range check lives here so that the key handling can pass current - 1 or current + 1
    // unchecked; at either end the call simply does nothing.
    if (index < 0 || index >= int(t.items.size()) || index == t.current) return false;
    // A non-zero answer from the parent is a refusal, and nothing has changed yet.
    if (NotifyParent(hwnd, TCN_SELCHANGING) != 0) return false;
    // The parent may have changed the items while it was asked.
    const std::shared_ptr<TabControl> alive = States().Get(hwnd);
    // The state reference passed in may be stale after that call, so only the pointer just fetched
    // is used from here on. It also keeps the state in being through the calls below.
    if (!alive || index >= int(alive->items.size())) return false;
    // Read again rather than remembered, since the parent may have moved the selection in the
    // meantime.
    const int previous = alive->current;
    // Stored before TCN_SELCHANGE goes out, because the parent will ask for the current tab to
    // decide which page to show.
    alive->current = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    AnnounceSelection(hwnd, previous, index);
    NotifyParent(hwnd, TCN_SELCHANGE);
    return true;
}

// How one tab looks.
struct TabLook {
    bool selected;  // the current tab, drawn larger and over the page's frame
    bool focused;   // with the focus rectangle around its text
    bool enabled;   // grey text when not
};

// Works from the rectangle alone, so the caller decides the size; the DC must already hold the
// control's font.
void DrawTab(HDC dc, RECT rc, const std::string& text, TabLook look) {
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW),
                   dark = GetSysColor(COLOR_3DDKSHADOW);
    // Left side and top with a cut corner, right side in two shades; no bottom: the tab opens into the page.
    FillSolid(dc, {rc.left, rc.top + 2, rc.left + 1, rc.bottom}, light);
    // A single pixel set one in and one down forms the cut corner; its dark counterpart is on the
    // right.
    FillSolid(dc, {rc.left + 1, rc.top + 1, rc.left + 2, rc.top + 2}, light);
    FillSolid(dc, {rc.left + 2, rc.top, rc.right - 2, rc.top + 1}, light);
    FillSolid(dc, {rc.right - 2, rc.top + 1, rc.right - 1, rc.top + 2}, dark);
    FillSolid(dc, {rc.right - 1, rc.top + 2, rc.right, rc.bottom}, dark);
    FillSolid(dc, {rc.right - 2, rc.top + 2, rc.right - 1, rc.bottom}, shadow);
    // The face is filled in two pieces, because the row just under the top edge is a pixel
    // narrower, leaving the corner pixel intact.
    FillSys(dc, {rc.left + 1, rc.top + 2, rc.right - 2, rc.bottom}, COLOR_3DFACE);
    FillSys(dc, {rc.left + 2, rc.top + 1, rc.right - 2, rc.top + 2}, COLOR_3DFACE);

    RECT label = rc;
    // The text is centred vertically, so moving the top moves it by half as much. With a row
    // height of 22 a selected label spans 1 to 23 (middle 12) and another 4 to 22 (middle 13), so
    // the selected one sits a pixel higher.
    label.top += look.selected ? 1 : 2;
    SetBkMode(dc, TRANSPARENT);
    if (look.enabled) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawText(dc, text.c_str(), int(text.size()), &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    } else {
        // The light copy is drawn first, a pixel right and down, so that the shadow copy on top of
        // it looks engraved.
        RECT etched = label;
        OffsetRect(&etched, 1, 1);
        SetTextColor(dc, light);
        DrawText(dc, text.c_str(), int(text.size()), &etched, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        SetTextColor(dc, shadow);
        DrawText(dc, text.c_str(), int(text.size()), &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    if (look.focused) {
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        focus.bottom += 1;
        // DrawFocusRect takes its dotted pattern from the DC's colours, so the label's colour is
        // replaced by plain black on white.
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &focus);
    }
}

void Paint(HWND hwnd, const TabControl& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int row = RowHeight(t);
    // One fill under the row and the page frame alike, so that the paint is seen to cover the whole control.
    FillSys(dc, client, COLOR_3DFACE);

    // The page frame: a raised edge below the row.
    RECT page{client.left, row, client.right, client.bottom};
    // Light on the top and left, two darker shades on the bottom and right. The dark lines come
    // later and run the full length, so they own the shared corners.
    FillSolid(dc, {page.left, page.top, page.right - 1, page.top + 1}, GetSysColor(COLOR_3DHILIGHT));
    FillSolid(dc, {page.left, page.top, page.left + 1, page.bottom - 1}, GetSysColor(COLOR_3DHILIGHT));
    FillSolid(dc, {page.left, page.bottom - 1, page.right, page.bottom}, GetSysColor(COLOR_3DDKSHADOW));
    FillSolid(dc, {page.right - 1, page.top, page.right, page.bottom}, GetSysColor(COLOR_3DDKSHADOW));
    FillSolid(dc, {page.left + 1, page.bottom - 2, page.right - 1, page.bottom - 1}, GetSysColor(COLOR_3DSHADOW));
    FillSolid(dc, {page.right - 2, page.top + 1, page.right - 1, page.bottom - 1}, GetSysColor(COLOR_3DSHADOW));

    const HGDIOBJ oldFont = SelectObject(dc, FontOf(t));
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const std::vector<RECT> rects = ItemRects(t);
    // The unselected tabs come first and the selected one last, since it overlaps its neighbours
    // and the frame.
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (int(i) != t.current)
            DrawTab(dc, rects[i], t.items[i].text, {.selected = false, .focused = false, .enabled = enabled});
    if (t.current >= 0 && t.current < int(rects.size())) {
        RECT big = rects[std::size_t(t.current)];
        // Two pixels wider on each side and kRowTop higher, the same shape that HitTest tries
        // first.
        InflateRect(&big, 2, 0);
        big.top -= kRowTop;
        big.bottom += 1;  // over the frame's top line, joining the page
        DrawTab(dc, big, t.items[std::size_t(t.current)].text,
                {.selected = true, .focused = t.focused && ShowsFocusCue(hwnd), .enabled = enabled});
    }
    // The control's font must be out of the DC before EndPaint gives the DC back.
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT InsertItem(HWND hwnd, TabControl& t, int index, const TCITEM* item) {
    if (!item || index < 0) return -1;
    // An index past the end appends: 10 with three tabs becomes 3, and that is the value returned.
    index = std::min(index, int(t.items.size()));
    TabItem entry;
    // The mask says which members the caller filled in. Without its bit the text stays empty and
    // the param 0.
    if ((item->mask & TCIF_TEXT) && item->pszText) entry.text = SanitizeUtf8(item->pszText, std::string::npos);
    if (item->mask & TCIF_PARAM) entry.param = item->lParam;
    t.items.insert(t.items.begin() + index, std::move(entry));
    // An insertion at or before the current tab pushes it along, so the same tab stays selected:
    // inserting at 0 with tab 1 current makes the index 2.
    if (t.current >= index) ++t.current;
    // With nothing selected, the first tab becomes current, wherever the new one went. The parent
    // gets no notification of this.
    if (t.current < 0) t.current = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

bool DeleteItem(HWND hwnd, TabControl& t, int index) {
    if (index < 0 || index >= int(t.items.size())) return false;
    t.items.erase(t.items.begin() + index);
    // Deleting the current tab leaves none selected; no neighbour is chosen and the parent is not
    // told, so the caller has to select one. Deleting an earlier tab shifts the index: 3 becomes
    // 2.
    if (t.current == index) t.current = -1;
    else if (t.current > index) --t.current;
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

LRESULT GetItem(const TabControl& t, int index, TCITEM* item) {
    if (!item || index < 0 || index >= int(t.items.size())) return FALSE;
    const TabItem& entry = t.items[std::size_t(index)];
    // Text is copied only into a buffer with a stated capacity; the param below does not depend on
    // it.
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
        user::CopyTextOut(entry.text, WPARAM(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText));
    if (item->mask & TCIF_PARAM) item->lParam = entry.param;
    return TRUE;
}

LRESULT SetItem(HWND hwnd, TabControl& t, int index, const TCITEM* item) {
    // Members whose mask bit is missing keep their old value. The whole control is repainted, as a
    // new text can change the width and place of other tabs too.
    if (!item || index < 0 || index >= int(t.items.size())) return FALSE;
    TabItem& entry = t.items[std::size_t(index)];
    if ((item->mask & TCIF_TEXT) && item->pszText) entry.text = SanitizeUtf8(item->pszText, std::string::npos);
    if (item->mask & TCIF_PARAM) entry.param = item->lParam;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// Between the control's window rectangle (larger) and the page area inside its frame.
void AdjustRect(const TabControl& t, BOOL larger, RECT* rc) {
    if (!rc) return;
    // The tab row plus the two pixels of the frame's edge. With a row height of 22 this is 24, so
    // the page {10, 40, 110, 100} needs the window {8, 16, 112, 102}, and the other branch exactly
    // reverses that.
    const int top = RowHeight(t) + 2;
    if (larger) {
        rc->left -= 2;
        rc->top -= top;
        rc->right += 2;
        rc->bottom += 2;
    } else {
        rc->left += 2;
        rc->top += top;
        rc->right -= 2;
        rc->bottom -= 2;
    }
}

// Returns whether the key was used, not whether the tab changed: an arrow at the end of the row,
// or a switch the parent refused, is still used up.
bool OnKeyDown(HWND hwnd, TabControl& t, WPARAM key) {
    const int count = int(t.items.size());
    if (count == 0) return false;
    if (key == VK_TAB && ControlKeyDown()) {
        // Going back is a step of count - 1, which keeps the sum positive for the remainder: with
        // four tabs, from 0, (0 + 3) % 4 = 3. So Ctrl+Tab wraps round, while the arrow keys stop
        // at the ends.
        const int step = ShiftKeyDown() ? count - 1 : 1;
        UserSelect(hwnd, t, ((t.current < 0 ? 0 : t.current) + step) % count);
        return true;
    }
    switch (key) {
        case VK_LEFT:
        case VK_UP:
            UserSelect(hwnd, t, t.current - 1);
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            UserSelect(hwnd, t, t.current + 1);
            return true;
        case VK_HOME:
            UserSelect(hwnd, t, 0);
            return true;
        case VK_END:
            UserSelect(hwnd, t, count - 1);
            return true;
    }
    return false;
}

// A page tab list with a page tab per item; choosing one from there asks the parent as a click would. The
// shown page takes the current tab's name.
LRESULT Accessible(HWND hwnd, TabControl& t, user::a11y::Query& q) {
    namespace bits = host::a11y;
    using Ask = user::a11y::Query::Ask;
    const int count = int(t.items.size());
    switch (q.ask) {
        case Ask::Describe: {
            bits::Node& node = *q.node;
            if (q.part == 0) {
                // The tabs are expected as the last children of the node. The rotation below
                // brings them to the front: page, tab 1, tab 2 becomes tab 1, tab 2, page.
                user::a11y::DescribeSelectable(hwnd, node, bits::Role::PageTabList, count);
                node.name.clear();
                // The tabs are read before the page they show.
                std::rotate(node.children.begin(), node.children.end() - count, node.children.end());
                return TRUE;
            }
            if (q.part > count) return FALSE;
            const int index = q.part - 1;
            node.role = bits::Role::PageTab;
            node.name = user::a11y::WithoutMnemonic(t.items[std::size_t(index)].text);
            node.states |= bits::Selectable | bits::Focusable;
            if (index == t.current) node.states |= bits::Selected | (t.focused ? bits::Focused : 0u);
            // The unselected rectangle, even for the current tab, as TCM_GETITEMRECT reports it.
            node.extents = ItemRects(t)[std::size_t(index)];
            q.done = true;
            return TRUE;
        }
        case Ask::SelectChild:
            if (q.index < 0 || q.index >= count || !IsWindowEnabled(hwnd)) return FALSE;
            // Choosing the tab that is already current counts as success, although UserSelect
            // would return false for it. A refusal by the parent counts as failure.
            if (q.index != t.current && !UserSelect(hwnd, t, q.index)) return FALSE;
            q.done = true;
            return TRUE;
        case Ask::PartAt:
            // A miss is -1, which becomes 0, the control itself.
            q.index = HitTest(t, q.point) + 1;
            q.done = true;
            return TRUE;
        case Ask::FocusedPart:
            q.index = t.focused && t.current >= 0 ? t.current + 1 : 0;
            q.done = true;
            return TRUE;
        case Ask::ChildName:
            // Only a direct child window takes the tab's name; controls deeper inside the page do
            // not.
            if (t.current < 0 || t.current >= count || GetParent(q.about) != hwnd) return FALSE;
            q.answer = user::a11y::WithoutMnemonic(t.items[std::size_t(t.current)].text);
            q.done = true;
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT TabMessage(HWND hwnd, TabControl& t, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stored before anything else, because ItemRects needs the window to know how much room there
    // is.
    t.hwnd = hwnd;
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, t);
            return 0;
        case WM_SETFONT:
            t.font = reinterpret_cast<HFONT>(wParam);
            // The sender of WM_SETFONT says in lParam whether to redraw at once.
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(t.font);
        case WM_GETOBJECT:
            if (user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam)) return Accessible(hwnd, t, *q);
            return 0;
        case WM_GETDLGCODE: {
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            // Claims Ctrl+Tab from the dialog manager so that it reaches OnKeyDown. A plain Tab is
            // not claimed and goes on moving between the controls. The message pointer may be null
            // when the question is a general one.
            if (msg && msg->message == WM_KEYDOWN && msg->wParam == WPARAM(VK_TAB) && ControlKeyDown())
                return DLGC_WANTARROWS | DLGC_WANTMESSAGE;
            return DLGC_WANTARROWS;
        }
        case WM_UPDATEUISTATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The result is dereferenced untested, so a message may be added to these cases only
            // if the helper answers it.
            return *FocusAndCueMessage(hwnd, &t.focused, message, wParam, lParam);
        // Both change the picture as a whole: a disabled control has etched labels, and a new
        // width can change the padding of every tab.
        case WM_ENABLE:
        case WM_SIZE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        // The second click of a quick pair arrives as a double click; treating it alike keeps fast
        // clicks on different tabs from being lost.
        case WM_LBUTTONDBLCLK: {
            const int hit = HitTest(t, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (hit < 0) return 0;
            // Clicking a tab takes the focus, even if it is the current one, unless the style
            // forbids it.
            if (!(GetWindowLong(hwnd, GWL_STYLE) & TCS_FOCUSNEVER) && GetFocus() != hwnd) SetFocus(hwnd);
            UserSelect(hwnd, t, hit);
            return 0;
        }
        case WM_KEYDOWN:
            if (OnKeyDown(hwnd, t, wParam)) return 0;
            // Keys the tabs do not use go on to DefWindowProc.
            break;
        case TCM_GETITEMCOUNT:
            return LRESULT(t.items.size());
        case TCM_INSERTITEM:
            return InsertItem(hwnd, t, int(wParam), reinterpret_cast<const TCITEM*>(lParam));
        case TCM_DELETEITEM:
            return DeleteItem(hwnd, t, int(wParam));
        case TCM_DELETEALLITEMS:
            t.items.clear();
            t.current = -1;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TCM_GETITEM:
            return GetItem(t, int(wParam), reinterpret_cast<TCITEM*>(lParam));
        case TCM_SETITEM:
            return SetItem(hwnd, t, int(wParam), reinterpret_cast<const TCITEM*>(lParam));
        case TCM_GETCURSEL:
            return t.current;
        // A change by the program: it cannot be refused and the parent is not notified, but
        // assistive tools are told. Returns the previous index, which is -1 if there was none; a
        // bad index also gives -1 and changes nothing.
        case TCM_SETCURSEL: {
            const int index = int(wParam), previous = t.current;
            if (index < 0 || index >= int(t.items.size())) return -1;
            t.current = index;
            InvalidateRect(hwnd, nullptr, TRUE);
            AnnounceSelection(hwnd, previous, index);
            return previous;
        }
        case TCM_GETCURFOCUS:
            // Focus and selection always move together here, so both queries give the same index.
            return t.current;
        case TCM_GETROWCOUNT:
            // Tabs are squeezed rather than wrapped, so there is just one row.
            return 1;
        case TCM_GETITEMRECT: {
            auto* out = reinterpret_cast<RECT*>(lParam);
            if (!out) return FALSE;
            const int index = int(wParam);
            // With no tabs yet, item 0 still names the start of the row and its height, so that a page can
            // be placed before its tab exists.
            if (t.items.empty() && index == 0) {
                *out = {0, 0, 0, RowHeight(t)};
                return TRUE;
            }
            if (index < 0 || index >= int(t.items.size())) return FALSE;
            *out = ItemRects(t)[std::size_t(index)];
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            if (!info) return -1;
            const int hit = HitTest(t, info->pt);
            // No part of a tab is told apart from its label, so any hit is reported as being on
            // the label.
            info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
            return hit;
        }
        case TCM_ADJUSTRECT:
            AdjustRect(t, BOOL(wParam), reinterpret_cast<RECT*>(lParam));
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

// CS_DBLCLKS makes WM_LBUTTONDBLCLK arrive, which TabMessage handles as a click, and
// CS_GLOBALCLASS makes the class available to every module in the process.
BOOL RegisterTabControlClass() {
    return controls::RegisterControlClass(
        WC_TABCONTROL, controls::ControlProc<controls::TabControl, controls::TabMessage>, CS_GLOBALCLASS | CS_DBLCLKS);
}

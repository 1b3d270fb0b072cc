/*
 * Shows a tool's text in a popup near the pointer once the mouse has rested over that tool. The
 * owner registers tools and forwards mouse messages with TTM_RELAYEVENT; Relay finds the tool that
 * is hit and starts a show timer, whose tick calls Show to size, place and reveal the window.
 * Showing starts a second timer that hides the tip again, while a third polls the pointer to
 * notice that it has left. The handlers share one Tooltip state, where current is an index into
 * tools and has to follow changes to that list.
 */
#include "platform/controls/tooltip.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/controls/edit_text.h"
#include "platform/user/accessibility.h"

namespace controls {
namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// Relays stop when the mouse leaves the tool's window, so the tip watches the pointer itself to hide then.
constexpr UINT_PTR kLeaveTimer = 3;
// In milliseconds, so a tip can outlast the pointer's exit by about a tenth of a second.
constexpr UINT kLeaveCheck = 100;
constexpr int kMargin = 3;       // between the frame and the text
constexpr int kCursorDrop = 20;  // the tip sits this far below the pointer, clear of the arrow

// A tool is identified by hwnd and id together. Mouse hits are tested against area instead, and
// rect is in the client coordinates of that window.
struct Tool {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    HWND area = nullptr;  // the window the mouse is over: hwnd, or the window named by the id with TTF_IDISHWND
    UINT flags = 0;
    RECT rect{};
    std::string text;
};

// With a double-click time of 500 ms the tip waits 500 ms before it appears and, by the function
// below, stays for 5000 ms.
UINT DefaultInitial() { return GetDoubleClickTime(); }
UINT DefaultAutoPop() { return GetDoubleClickTime() * 10; }

// Made at WM_NCCREATE, so the colours and delays are the system's at the tip's creation.
struct Tooltip {
    // The order counts where tools overlap, because ToolAt takes the first match.
    std::vector<Tool> tools;
    bool active = true;
    COLORREF textColor = GetSysColor(COLOR_INFOTEXT);
    COLORREF backColor = GetSysColor(COLOR_INFOBK);
    UINT initialDelay = DefaultInitial();
    UINT autoPop = DefaultAutoPop();
    // Null selects DefaultControlFont. The handle comes from WM_SETFONT and is not deleted here,
    // so its owner must keep it alive while the tip uses it.
    HFONT font = nullptr;
    int current = -1;  // the tool under the mouse, -1 for none
    bool shown = false;
    bool quiet = false;  // popped by a press or by time: stays hidden until the mouse leaves the tool
    // The pointer at the last relayed move. Show places the tip from it, and Relay compares
    // against it to tell a real move from a repeated message.
    POINT lastScreen{-1, -1};
};

// Returns -1 for an unknown pair. TTM_ADDTOOL looks here before it appends, which keeps the pairs
// unique.
int FindTool(const Tooltip& t, HWND hwnd, UINT_PTR id) {
    for (std::size_t i = 0; i < t.tools.size(); ++i)
        if (t.tools[i].hwnd == hwnd && t.tools[i].id == id) return int(i);
    return -1;
}

// The tool that holds a point of `hwnd`'s client area: a tool with an empty rectangle covers the whole area.
int ToolAt(const Tooltip& t, HWND hwnd, POINT p) {
    // The rectangle is ignored for a TTF_IDISHWND tool, which covers its window's whole client
    // area. The right and bottom edges lie outside, as PtInRect counts them.
    for (std::size_t i = 0; i < t.tools.size(); ++i) {
        const Tool& tool = t.tools[i];
        if (tool.area != hwnd) continue;
        RECT area = tool.rect;
        if (IsRectEmpty(&area) || (tool.flags & TTF_IDISHWND)) GetClientRect(hwnd, &area);
        if (PtInRect(&area, p)) return int(i);
    }
    return -1;
}

// An empty result leaves the tool registered but silent, since Show refuses a tool without text.
// The tests come before any read because those values do not point to characters.
std::string TextFrom(LPCTSTR text) {
    // Integer resource names and the callback marker carry no text of their own here.
    if (!text || IS_INTRESOURCE(text) || text == reinterpret_cast<LPCTSTR>(-1)) return {};
    return SanitizeUtf8(text, std::string::npos);
}

// The pop timer is stopped even when the tip is already hidden. current and quiet stay as they
// are, so the caller decides whether the tip may come back.
void Hide(HWND hwnd, Tooltip& t) {
    KillTimer(hwnd, kPopTimer);
    if (t.shown) {
        t.shown = false;
        ShowWindow(hwnd, SW_HIDE);
    }
}

// Also drops a pending show, which would otherwise still fire after the tip was hidden.
void Cancel(HWND hwnd, Tooltip& t) {
    KillTimer(hwnd, kShowTimer);
    Hide(hwnd, t);
}

// Asks for the real cursor position, since a mouse that has left the window relays no more moves.
// The area has to be chosen as in ToolAt, or the poll would hide a tip whose tool still counts as
// hit.
bool PointerInCurrentTool(const Tooltip& t) {
    if (t.current < 0 || t.current >= int(t.tools.size())) return false;
    const Tool& tool = t.tools[std::size_t(t.current)];
    if (!IsWindowVisible(tool.area)) return false;
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(tool.area, &p);
    RECT area = tool.rect;
    if (IsRectEmpty(&area) || (tool.flags & TTF_IDISHWND)) GetClientRect(tool.area, &area);
    return PtInRect(&area, p) != FALSE;
}

// The timer goes on ticking while the pointer stays on the tool. After that the state is the same
// as before any tool was hit, and clearing quiet lets the tip appear on the next visit.
void OnLeaveCheck(HWND hwnd, Tooltip& t) {
    if (PointerInCurrentTool(t)) return;
    KillTimer(hwnd, kLeaveTimer);
    Cancel(hwnd, t);
    t.current = -1;
    t.quiet = false;
}

SIZE TipSize(const Tooltip& t, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, t.font ? t.font : DefaultControlFont());
    const SIZE textSize = TextSize(dc, text);
    SelectObject(dc, old);
    DeleteDC(dc);
    // One pixel of frame and kMargin make 4 on each side, and the height gives back 2: text of 50
    // by 13 needs a tip of 58 by 19.
    return {textSize.cx + 2 * (kMargin + 1), textSize.cy + 2 * (kMargin + 1) - 2};
}

// Below and to the right of the pointer, moved onto the screen; above the pointer when there is no room below.
// A tip is a window of its own: it may reach past the window of its tool.
POINT PlaceTip(POINT pointer, SIZE size) {
    const RECT bounds{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    POINT at{pointer.x, pointer.y + kCursorDrop};
    // On a 1024 by 768 screen, a 60 by 20 tip for a pointer at (1000, 760) would end at 800, so it
    // goes to 760 - 20 - 2 = 738; its left edge is then pulled back to 964.
    if (at.y + size.cy > bounds.bottom) at.y = pointer.y - size.cy - 2;
    at.x = std::min<LONG>(at.x, bounds.right - size.cx);
    // The lower bound comes last, so a tip wider than the screen keeps its left edge visible and
    // loses the right one. The same holds for the top.
    at.x = std::max<LONG>(at.x, bounds.left);
    at.y = std::min<LONG>(at.y, bounds.bottom - size.cy);
    at.y = std::max<LONG>(at.y, bounds.top);
    return at;
}

// Does nothing without a current tool, without text or while inactive. The tip must not take the
// activation from the window being used, hence SWP_NOACTIVATE.
void Show(HWND hwnd, Tooltip& t) {
    if (t.current < 0 || t.current >= int(t.tools.size()) || !t.active) return;
    const Tool& tool = t.tools[std::size_t(t.current)];
    if (tool.text.empty()) return;
    const SIZE size = TipSize(t, tool.text);
    const POINT at = PlaceTip(t.lastScreen, size);
    SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd, nullptr, TRUE);
    t.shown = true;
    SetTimer(hwnd, kPopTimer, t.autoPop, nullptr);
}

// Turns relayed mouse messages into changes of current, quiet and the timers; the tip itself is
// shown later, from WM_TIMER.
void Relay(HWND hwnd, Tooltip& t, const MSG* msg) {
    if (!msg || !t.active) return;
    switch (msg->message) {
        case WM_MOUSEMOVE: {
            POINT client{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
            POINT screen = client;
            ClientToScreen(msg->hwnd, &screen);
            const int tool = ToolAt(t, msg->hwnd, client);
            if (tool != t.current) {
                // The old tool's tip and pending wait must go before the new tool takes over,
                // otherwise its timer would show the new text too early.
                Cancel(hwnd, t);
                t.current = tool;
                t.quiet = false;
                if (tool >= 0) SetTimer(hwnd, kLeaveTimer, kLeaveCheck, nullptr);
                else KillTimer(hwnd, kLeaveTimer);
            }
            // A WM_MOUSEMOVE can arrive without any movement; restarting the wait for it could put
            // the tip off again and again.
            const bool moved = screen.x != t.lastScreen.x || screen.y != t.lastScreen.y;
            t.lastScreen = screen;
            // The tip waits for the mouse to rest: each move over the tool starts the wait again.
            if (tool >= 0 && !t.shown && !t.quiet && moved) SetTimer(hwnd, kShowTimer, t.initialDelay, nullptr);
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_MOUSEWHEEL:
            Cancel(hwnd, t);
            // Over a tool, a press silences the tip until the pointer leaves or reaches another
            // tool. Otherwise the next small move would bring it back.
            if (t.current >= 0) t.quiet = true;
            break;
        case WM_MOUSELEAVE:
            Cancel(hwnd, t);
            KillTimer(hwnd, kLeaveTimer);
            t.current = -1;
            t.quiet = false;
            break;
    }
}

void Paint(HWND hwnd, const Tooltip& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillSolid(dc, rc, t.backColor);
    FrameSolid(dc, rc, RGB(0, 0, 0));
    if (t.current >= 0 && t.current < int(t.tools.size())) {
        const std::string& text = t.tools[std::size_t(t.current)].text;
        const HGDIOBJ old = SelectObject(dc, t.font ? t.font : DefaultControlFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, t.textColor);
        RECT inner = rc;
        InflateRect(&inner, -(kMargin + 1), 0);
        // DT_NOPREFIX draws an ampersand as it is instead of underlining the letter after it.
        DrawText(dc, text.c_str(), int(text.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
}

// Guards against a null pointer and a structure too small to hold the fields read here. Callers
// treat a null result like an unknown tool.
const TTTOOLINFO* ToolInfo(LPARAM lParam) {
    const auto* info = reinterpret_cast<const TTTOOLINFO*>(lParam);
    return info && info->cbSize >= TTTOOLINFO_V1_SIZE ? info : nullptr;
}

// ---- Handlers, one kind of message each; nullopt means the message is not of that kind.

std::optional<LRESULT> OnWindowMessage(HWND hwnd, Tooltip& t, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, t);
            return 0;
        // Paint fills the whole client area, so erasing first would only add flicker.
        case WM_ERASEBKGND:
            return 1;
        // Lets the mouse reach the window below, so a tip that covers its tool does not cut it off
        // from the pointer.
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_SETFONT:
            t.font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(t.font);
        case WM_TIMER:
            if (wParam == kLeaveTimer) {
                OnLeaveCheck(hwnd, t);
                return 0;
            }
            // System timers repeat, so the show and pop timers are stopped at their first tick.
            // The leave timer returned above because it has to keep polling.
            KillTimer(hwnd, wParam);
            if (wParam == kShowTimer) Show(hwnd, t);
            if (wParam == kPopTimer) {
                Hide(hwnd, t);
                // Without this the next move over the same tool would start the wait again.
                t.quiet = true;
            }
            return 0;
    }
    return std::nullopt;
}

// The tools and the events relayed from them.
std::optional<LRESULT> OnToolMessage(HWND hwnd, Tooltip& t, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TTM_ACTIVATE:
            t.active = wParam != 0;
            if (!t.active) {
                Cancel(hwnd, t);
                KillTimer(hwnd, kLeaveTimer);
                t.current = -1;
            }
            return 0;
        case TTM_ADDTOOL: {
            const TTTOOLINFO* info = ToolInfo(lParam);
            if (!info || !info->hwnd) return FALSE;
            const HWND area = (info->uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(info->uId) : info->hwnd;
            Tool tool{info->hwnd, info->uId, area, info->uFlags, info->rect, TextFrom(info->lpszText)};
            const int existing = FindTool(t, info->hwnd, info->uId);
            // Replacing in place keeps the indices of the other tools, so current stays valid.
            if (existing >= 0) t.tools[std::size_t(existing)] = std::move(tool);
            else t.tools.push_back(std::move(tool));
            return TRUE;
        }
        case TTM_DELTOOL: {
            const TTTOOLINFO* info = ToolInfo(lParam);
            const int index = info ? FindTool(t, info->hwnd, info->uId) : -1;
            if (index < 0) return 0;
            if (index == t.current) Cancel(hwnd, t);
            t.tools.erase(t.tools.begin() + index);
            // Tools after the erased one move down by one: with current at 3, deleting tool 1
            // makes it 2.
            if (t.current == index) t.current = -1;
            else if (t.current > index) --t.current;
            return 0;
        }
        case TTM_UPDATETIPTEXT: {
            const TTTOOLINFO* info = ToolInfo(lParam);
            const int index = info ? FindTool(t, info->hwnd, info->uId) : -1;
            if (index < 0) return 0;
            t.tools[std::size_t(index)].text = TextFrom(info->lpszText);
            if (index == t.current && t.shown) {
                // Show measures the new text, so the window takes its new size, and the display
                // time starts afresh.
                Hide(hwnd, t);
                Show(hwnd, t);
            }
            return 0;
        }
        case TTM_NEWTOOLRECT: {
            const TTTOOLINFO* info = ToolInfo(lParam);
            const int index = info ? FindTool(t, info->hwnd, info->uId) : -1;
            if (index >= 0) t.tools[std::size_t(index)].rect = info->rect;
            return 0;
        }
        case TTM_GETTOOLCOUNT:
            return LRESULT(t.tools.size());
        case TTM_RELAYEVENT:
            Relay(hwnd, t, reinterpret_cast<const MSG*>(lParam));
            return 0;
    }
    return std::nullopt;
}

// Colours and timing.
std::optional<LRESULT> OnLookMessage(HWND hwnd, Tooltip& t, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TTM_SETTIPTEXTCOLOR:
            t.textColor = COLORREF(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TTM_SETTIPBKCOLOR:
            t.backColor = COLORREF(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TTM_GETTIPTEXTCOLOR:
            return LRESULT(t.textColor);
        case TTM_GETTIPBKCOLOR:
            return LRESULT(t.backColor);
        case TTM_SETDELAYTIME: {
            // The delay is the signed low word, at most 32767 ms; a negative value restores the
            // default.
            const int ms = int(SHORT(LOWORD(DWORD_PTR(lParam))));
            switch (wParam) {
                case TTDT_AUTOMATIC:
                    t.initialDelay = ms < 0 ? DefaultInitial() : UINT(ms);
                    // One value sets both delays here: 400 gives a wait of 400 ms and a display
                    // time of 4000 ms.
                    t.autoPop = ms < 0 ? DefaultAutoPop() : UINT(ms) * 10;
                    break;
                case TTDT_INITIAL:
                    t.initialDelay = ms < 0 ? DefaultInitial() : UINT(ms);
                    break;
                case TTDT_AUTOPOP:
                    t.autoPop = ms < 0 ? DefaultAutoPop() : UINT(ms);
                    break;
            }
            return 0;
        }
        case TTM_GETDELAYTIME:
            return wParam == TTDT_AUTOPOP ? LRESULT(t.autoPop) : LRESULT(t.initialDelay);
        case TTM_POP:
            // quiet is not set, unlike after a press, so a further move over the tool can bring
            // the tip back.
            Cancel(hwnd, t);
            return 0;
    }
    return std::nullopt;
}

// A tool tip named by the text it shows; it also tells which text it has for a window, the window's
// description.
LRESULT Accessible(HWND hwnd, const Tooltip& t, user::a11y::Query& q) {
    if (q.part != 0) return FALSE;
    if (q.ask == user::a11y::Query::Ask::Describe) {
        // The defaults are filled in first, because the role and name below replace two of them.
        user::a11y::DescribeByDefault(hwnd, *q.node);
        q.node->role = host::a11y::Role::ToolTip;
        q.node->name = t.current >= 0 && t.current < int(t.tools.size()) ? t.tools[std::size_t(t.current)].text : "";
        return TRUE;
    }
    if (q.ask != user::a11y::Query::Ask::ToolText || !t.active) return FALSE;
    // Finds text by the window asked about, whether or not the tip is showing; the first tool with
    // text wins.
    for (const Tool& tool : t.tools)
        if (tool.area == q.about && !tool.text.empty()) {
            q.answer = tool.text;
            q.done = true;
            return TRUE;
        }
    return FALSE;
}

LRESULT TooltipMessage(HWND hwnd, Tooltip& t, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam);
        return q ? Accessible(hwnd, t, *q) : 0;
    }
    // The first handler with an answer ends the search. An answer of 0 counts too, since the test
    // is whether the optional holds a value.
    for (auto handler : {OnWindowMessage, OnToolMessage, OnLookMessage})
        if (const std::optional<LRESULT> answer = handler(hwnd, t, message, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

BOOL RegisterTooltipClass() {
    constexpr WNDPROC proc = controls::ControlProcFromNcCreate<controls::Tooltip, controls::TooltipMessage>;
    // CS_SAVEBITS lets the system keep the pixels beneath the popup, so that hiding it need not
    // repaint the windows below.
    return controls::RegisterControlClass(TOOLTIPS_CLASS, proc, CS_GLOBALCLASS | CS_SAVEBITS);
}

// Hover and leave notices: each request is answered once. A hover notice comes when the mouse has rested
// within the hover rectangle for the hover time; a leave notice when the mouse is no longer over the window.
#include <algorithm>

#include "platform/user/window_state.h"

using namespace user::detail;

namespace {

constexpr DWORD kDefaultHoverTime = 400;

HoverRequest* Find(HWND hwnd) {
    for (HoverRequest& r : DesktopState().hovers)
        if (r.hwnd == hwnd) return &r;
    return nullptr;
}

}  // namespace

namespace user::detail {

void CheckHoverAndLeave() {
    State& s = DesktopState();
    if (s.hovers.empty()) return;
    // The window under the pointer changes only when the pointer moves or the windows do.
    State::HoverTest& last = s.lastHoverTest;
    if (!last.done || last.at.x != s.cursorPos.x || last.at.y != s.cursorPos.y ||
        last.treeChanges != s.windowTreeChanges) {
        const POINT at = s.cursorPos;
        const std::uint64_t changes = s.windowTreeChanges;
        last.under = WindowFromPoint(at);  // asks the windows (WM_NCHITTEST), which may change them again
        last.at = at;
        last.treeChanges = changes;
        last.done = true;
    }
    const HWND under = last.under;
    const DWORD now = Now();
    std::vector<MSG> notices;
    for (HoverRequest& r : s.hovers) {
        if (!WindowOf(r.hwnd)) {
            r.hover = r.leave = false;
            continue;
        }
        if (under != r.hwnd) {
            if (r.leave) notices.push_back(MSG{r.hwnd, WM_MOUSELEAVE, 0, 0, now, s.cursorPos});
            r.hover = r.leave = false;
            continue;
        }
        if (r.hover && now - r.anchorTime >= r.hoverTime) {
            POINT p = s.cursorPos;
            ScreenToClient(r.hwnd, &p);
            notices.push_back(MSG{r.hwnd, WM_MOUSEHOVER, MouseKeyFlags(), MAKELPARAM(p.x, p.y), now, s.cursorPos});
            r.hover = false;
        }
    }
    s.hovers.erase(
        std::remove_if(s.hovers.begin(), s.hovers.end(), [](const HoverRequest& r) { return !r.hover && !r.leave; }),
        s.hovers.end());
    for (const MSG& m : notices) s.posted.push_back(m);
}

}  // namespace user::detail

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
    if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
    State& s = DesktopState();
    if (tme->dwFlags & TME_QUERY) {
        const HoverRequest* r = s.hovers.empty() ? nullptr : &s.hovers.front();
        tme->dwFlags = 0;
        tme->hwndTrack = nullptr;
        tme->dwHoverTime = 0;
        if (r) {
            tme->dwFlags = (r->hover ? TME_HOVER : 0) | (r->leave ? TME_LEAVE : 0);
            tme->hwndTrack = r->hwnd;
            tme->dwHoverTime = r->hoverTime;
        }
        return TRUE;
    }
    HWND hwnd = tme->hwndTrack;
    if (!WindowOf(hwnd)) return FALSE;
    const DWORD kinds = tme->dwFlags & (TME_HOVER | TME_LEAVE);
    if (tme->dwFlags & TME_CANCEL) {
        if (HoverRequest* r = Find(hwnd)) {
            if (kinds & TME_HOVER) r->hover = false;
            if (kinds & TME_LEAVE) r->leave = false;
            if (!r->hover && !r->leave)
                s.hovers.erase(std::remove_if(s.hovers.begin(), s.hovers.end(),
                                              [&](const HoverRequest& q) { return q.hwnd == hwnd; }),
                               s.hovers.end());
        }
        return TRUE;
    }
    if (WindowFromPoint(s.cursorPos) != hwnd) {
        // The mouse is already elsewhere: the leave is due at once and no hover can come.
        if (kinds & TME_LEAVE) PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    HoverRequest* r = Find(hwnd);
    if (!r) {
        s.hovers.push_back(HoverRequest{});
        r = &s.hovers.back();
        r->hwnd = hwnd;
    }
    if (kinds & TME_HOVER) {
        r->hover = true;
        r->hoverTime =
            (tme->dwHoverTime == HOVER_DEFAULT || tme->dwHoverTime == 0) ? kDefaultHoverTime : tme->dwHoverTime;
        r->anchor = s.cursorPos;
        r->anchorTime = Now();
    }
    if (kinds & TME_LEAVE) r->leave = true;
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) { return _TrackMouseEvent(tme); }

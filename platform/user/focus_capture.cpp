// Mouse capture, keyboard focus and activation, and what they let go of when a window dies.
#include <algorithm>

#include "platform/user/accessibility.h"
#include "platform/user/window_state.h"

using namespace user::detail;

namespace {
void AnnounceActivation(HWND hwnd, bool active) {
    if (!user::a11y::Listening() || !WindowOf(hwnd)) return;
    user::a11y::Event e;
    e.kind = active ? user::a11y::Event::Kind::WindowActivated : user::a11y::Event::Kind::WindowDeactivated;
    e.node = user::a11y::IdOf(hwnd);
    user::a11y::Announce(e);
    user::a11y::AnnounceState(hwnd, host::a11y::Active, active);
}
}  // namespace

HWND SetCapture(HWND hwnd) {
    State& s = DesktopState();
    if (!WindowOf(hwnd)) return nullptr;
    HWND old = WindowOf(s.capture) ? s.capture : nullptr;
    s.capture = hwnd;
    // Windows that were promised a leave notice will not see the mouse while another window holds it.
    std::vector<HWND> leaving;
    for (const HoverRequest& r : s.hovers)
        if (r.leave && r.hwnd != hwnd) leaving.push_back(r.hwnd);
    s.hovers.erase(
        std::remove_if(s.hovers.begin(), s.hovers.end(), [&](const HoverRequest& r) { return r.hwnd != hwnd; }),
        s.hovers.end());
    for (HWND l : leaving) PostMessage(l, WM_MOUSELEAVE, 0, 0);
    if (old && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    State& s = DesktopState();
    HWND old = s.capture;
    s.capture = nullptr;
    if (WindowOf(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    // The window under the pointer hears of it at once, as if the mouse had moved, so that hover tracking
    // starts from where the pointer is rather than from where it goes next.
    if (old) QueueMouseMoveAtCursor();
    return TRUE;
}

HWND GetCapture() { return WindowOf(DesktopState().capture) ? DesktopState().capture : nullptr; }

HWND SetFocus(HWND hwnd) {
    State& s = DesktopState();
    if (hwnd && (!WindowOf(hwnd) || !IsWindowEnabled(hwnd))) return nullptr;
    HWND old = WindowOf(s.focus) ? s.focus : nullptr;
    if (hwnd == old) return old;
    if (hwnd) {
        HWND root = RootOf(hwnd);
        Window* r = WindowOf(root);
        if (r && !IsPopup(*r) && s.active != root) {
            SetActiveWindow(root);
            old = WindowOf(s.focus) ? s.focus : nullptr;
            if (hwnd == old || !WindowOf(hwnd)) return old;
        }
    }
    s.focus = hwnd;
    if (old) SendMessage(old, WM_KILLFOCUS, WPARAM(hwnd), 0);
    // A handler of WM_KILLFOCUS may have moved the focus on; then this window never got it.
    if (hwnd && s.focus == hwnd && WindowOf(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, WPARAM(WindowOf(old) ? old : nullptr), 0);
    if (hwnd && s.focus == hwnd) user::a11y::AnnounceFocus(hwnd);
    return old;
}

HWND GetFocus() { return WindowOf(DesktopState().focus) ? DesktopState().focus : nullptr; }

HWND SetActiveWindow(HWND hwnd) {
    State& s = DesktopState();
    HWND root = RootOf(hwnd);
    if (!root) return nullptr;
    HWND old = WindowOf(s.active) ? s.active : nullptr;
    if (old == root) return old;
    s.active = root;
    if (old) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), LPARAM(root));
        AnnounceActivation(old, false);
    }
    if (Window* r = WindowOf(root)) {
        if (r->hostWindow) Host()->RaiseWindow(r->hostWindow);
        SendMessage(root, WM_NCACTIVATE, TRUE, 0);
        if (s.active == root) SendMessage(root, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), LPARAM(old));
        if (s.active == root) AnnounceActivation(root, true);
    }
    return old;
}

HWND GetActiveWindow() { return WindowOf(DesktopState().active) ? DesktopState().active : nullptr; }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == RootOf(hwnd); }
HWND GetForegroundWindow() { return GetActiveWindow(); }

namespace user::detail {

void OnWindowGone(HWND hwnd) {
    State& s = DesktopState();
    if (s.capture == hwnd) {
        s.capture = nullptr;
    }
    if (s.focus == hwnd) s.focus = nullptr;
    if (s.active == hwnd) s.active = nullptr;
    if (s.lastClick.hwnd == hwnd) s.lastClick.valid = false;
    if (s.lastMouseWindow == hwnd) s.lastMouseWindow = nullptr;
    s.hovers.erase(
        std::remove_if(s.hovers.begin(), s.hovers.end(), [&](const HoverRequest& r) { return r.hwnd == hwnd; }),
        s.hovers.end());
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   s.timers.end());
    if (s.caret.hwnd == hwnd) s.caret = Caret{};
    s.posted.erase(std::remove_if(s.posted.begin(), s.posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                   s.posted.end());
    s.input.erase(std::remove_if(s.input.begin(), s.input.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                  s.input.end());
}

}  // namespace user::detail

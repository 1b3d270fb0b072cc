// Timers and the caret. Both run from the host clock: a timer is due when its time has come and is then
// rescheduled from the moment it fired (late timers do not pile up); the caret blinks on its own schedule.
#include <algorithm>

#include "platform/user/window_state.h"

using namespace user::detail;

namespace {
constexpr UINT kMinimumElapse = 10;
constexpr UINT kClassicCaretBlinkTime = 530;

// The desktop's choice where it made one, else the classic time; INFINITE where it asks for a steady caret.
UINT CaretBlinkTime() {
    const host::DesktopTimings t = Host()->Timings();
    if (!t.caretBlinks) return INFINITE;
    return t.caretBlinkMs ? t.caretBlinkMs : kClassicCaretBlinkTime;
}

// When a caret shown or hidden now changes next; a steady caret stays shown and never waits.
void ScheduleBlink(Caret& c, DWORD now) {
    const UINT period = CaretBlinkTime();
    c.steady = period == INFINITE;
    if (c.steady) c.blinkOn = c.hideCount == 0;
    c.nextBlink = now + (c.steady ? 0 : period);
}
}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    State& s = DesktopState();
    if (hwnd && !WindowOf(hwnd)) return 0;
    // An elapse of 0 becomes 10. The upper bound keeps due times within half the clock's range,
    // where the signed comparisons still hold.
    const UINT elapse = std::clamp<UINT>(elapseMs, kMinimumElapse, 0x7FFFFFFF);
    if (!hwnd) {
        auto it = std::find_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; });
        // A windowless timer keeps the caller's id just when it names an existing one. Asking for
        // id 7 when there is no such timer returns the next counter value instead, and KillTimer
        // needs that value.
        if (id == 0 || it == s.timers.end()) id = s.nextTimerId++;
    }
    for (Timer& t : s.timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = Now() + elapse;
            // Id 0 is valid for a window's timer, but returning 0 would read as failure, so 1 is
            // returned; the timer is still stored and killed under 0.
            return hwnd && id == 0 ? 1 : id;
        }
    s.timers.push_back(Timer{hwnd, id, elapse, proc, Now() + elapse});
    return hwnd && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    State& s = DesktopState();
    const auto before = s.timers.size();
    s.timers.erase(
        std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
        s.timers.end());
    return s.timers.size() != before;
}

namespace user::detail {

bool TakeDueTimer(HWND filter, MSG& out) {
    State& s = DesktopState();
    const DWORD now = Now();
    Timer* due = nullptr;
    for (Timer& t : s.timers) {
        if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
        // Works across the wrap: with due at 0xFFFFFFF0 and now at 0x10 the difference is 32, so
        // the timer is due.
        if (std::int32_t(now - t.due) < 0) continue;
        if (!due || std::int32_t(t.due - due->due) < 0) due = &t;
    }
    if (!due) return false;
    out = MSG{due->hwnd, WM_TIMER, due->id, LPARAM(due->proc), now, s.cursorPos};
    // Due at 1000 with an elapse of 100 but taken at 1250, it comes next at 1350. That also puts
    // it behind other overdue timers, so a fast timer can't starve them.
    due->due = now + due->elapse;
    return true;
}

DWORD NextTimerOrHoverDue() {
    const State& s = DesktopState();
    DWORD best = 0xFFFFFFFF;
    bool any = false;
    auto consider = [&](DWORD t) {
        if (!any || std::int32_t(t - best) < 0) best = t;
        any = true;
    };
    for (const Timer& t : s.timers) consider(t.due);
    for (const HoverRequest& r : s.hovers)
        if (r.hover) consider(r.anchorTime + r.hoverTime);
    if (s.caret.hwnd && s.caret.hideCount == 0 && !s.caret.steady) consider(s.caret.nextBlink);
    return best;
}

namespace {

// Where the caret sits on its window's surface, clipped to what shows of the window.
Region CaretArea() {
    const Caret& c = DesktopState().caret;
    Window* w = WindowOf(c.hwnd);
    HWND root = SurfaceRootOf(c.hwnd);
    if (!w || !root) return Region();
    const POINT screen = ClientOriginOnScreen(*w);
    const POINT origin = SurfaceOriginOf(root);
    // Goes from client to surface coordinates by way of the screen: client origin 130, surface
    // origin 100 and caret position 5 give 35.
    const int x = screen.x - origin.x + c.pos.x, y = screen.y - origin.y + c.pos.y;
    return Region(RECT{x, y, x + c.width, y + c.height}) & VisibleRegion(c.hwnd, false);
}

void MarkCaretDirty() {
    const Caret& c = DesktopState().caret;
    if (WindowOf(c.hwnd)) MarkDirty(c.hwnd, CaretArea());
}

}  // namespace

void CheckCaretBlink() {
    Caret& c = DesktopState().caret;
    if (!WindowOf(c.hwnd) || c.hideCount != 0) return;
    const DWORD now = Now();
    if (c.steady || std::int32_t(now - c.nextBlink) < 0) return;
    c.blinkOn = !c.blinkOn;
    ScheduleBlink(c, now);
    MarkCaretDirty();
}

bool CaretOverlay(HWND surfaceRoot, Region& surfaceArea) {
    const Caret& c = DesktopState().caret;
    if (!WindowOf(c.hwnd) || c.hideCount != 0 || !c.blinkOn || SurfaceRootOf(c.hwnd) != surfaceRoot) return false;
    surfaceArea = CaretArea();
    return !surfaceArea.Empty();
}

}  // namespace user::detail

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!WindowOf(hwnd)) return FALSE;
    DestroyCaret();
    Caret& c = DesktopState().caret;
    c = Caret{};
    c.hwnd = hwnd;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : 16;
    CaretMovedOnScreen();
    return TRUE;
}

BOOL DestroyCaret() {
    Caret& c = DesktopState().caret;
    if (!c.hwnd) return FALSE;
    MarkCaretDirty();
    c = Caret{};
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Caret& c = DesktopState().caret;
    if (!WindowOf(c.hwnd)) return FALSE;
    MarkCaretDirty();
    c.pos = POINT{x, y};
    // A caret that moves shows at once, so the user sees where typing goes.
    if (c.hideCount == 0) {
        c.blinkOn = true;
        ScheduleBlink(c, Now());
    }
    MarkCaretDirty();
    CaretMovedOnScreen();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
    if (!point) return FALSE;
    *point = DesktopState().caret.pos;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    Caret& c = DesktopState().caret;
    if (!WindowOf(c.hwnd) || (hwnd && hwnd != c.hwnd) || c.hideCount == 0) return FALSE;
    if (--c.hideCount == 0) {
        c.blinkOn = true;
        ScheduleBlink(c, Now());
        MarkCaretDirty();
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    Caret& c = DesktopState().caret;
    if (!WindowOf(c.hwnd) || (hwnd && hwnd != c.hwnd)) return FALSE;
    // A repaint is needed just when the caret was on show; further hides raise the count.
    if (c.hideCount++ == 0 && c.blinkOn) MarkCaretDirty();
    c.blinkOn = false;
    return TRUE;
}

UINT GetCaretBlinkTime() { return CaretBlinkTime(); }

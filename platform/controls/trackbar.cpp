/*
 * Lets the user pick a number in a range by dragging a thumb, pressing in the channel, turning the
 * wheel or using the keys. TrackbarMessage routes input to handlers that work out a target; SetPos
 * clamps and stores it, and Notify reports the action to the parent as a scroll message. The
 * geometry is not stored: MakeLayout derives it from the client size whenever it is needed, so
 * painting and hit testing agree. A drag or a held press lives in the Trackbar state until
 * EndTracking clears it.
 */
#include "platform/controls/trackbar.h"

#include <algorithm>
#include <optional>

#include "platform/controls/control_support.h"
#include "platform/user/accessibility.h"

namespace controls {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// A held press pages at once, again after 400 ms and then every 100 ms, so a short click moves a
// single page.
constexpr UINT kRepeatFirstDelay = 400;
constexpr UINT kRepeatDelay = 100;
constexpr int kMargin = 2;  // room for the focus rectangle around the control

// SetRange and SetPos keep min <= pos <= max, and the setters keep line and page at 1 or more.
struct Trackbar {
    LONG min = 0;
    LONG max = 100;
    LONG pos = 0;
    LONG line = 1;
    LONG page = 20;
    // Set once the owner has chosen a page size; until then SetRange makes the page a fifth of the
    // range.
    bool pageSet = false;
    bool dragging = false;
    int dragOffset = 0;     // pointer position minus thumb start, along the channel
    int pageDirection = 0;  // -1, +1 while a press in the channel repeats
    POINT pagePoint{0, 0};
    bool focused = false;
};

// Read from the window at each call, so a changed style takes effect without any stored copy to
// update.
bool Vertical(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & TBS_VERT) != 0; }

// The geometry along the channel's axis ("length") and across it ("depth").
struct Layout {
    bool vertical = false;
    int length = 0, depth = 0;
    int thumbLength = 0;  // along the axis
    int thumbDepth = 0;
    int trackStart = 0;  // where the thumb starts at the minimum
    int travel = 0;      // how far the thumb moves from minimum to maximum
};

Layout MakeLayout(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    Layout l;
    l.vertical = Vertical(hwnd);
    l.length = l.vertical ? rc.bottom : rc.right;
    l.depth = l.vertical ? rc.right : rc.bottom;
    // A client area 30 deep and 200 long gives a thumb 21 deep and 21 * 11 / 21 + 2 = 13 long.
    // trackStart is then 4 and travel is 200 - 8 - 13 = 179.
    l.thumbDepth = std::clamp(l.depth - 2 * kMargin, 6, 21);
    l.thumbLength = std::max(8, l.thumbDepth * 11 / 21 + 2);
    l.trackStart = kMargin + 2;
    // Never negative: in a window too short for the thumb travel is 0, which PosFromThumbStart
    // checks before it divides.
    l.travel = std::max(0, l.length - 2 * l.trackStart - l.thumbLength);
    return l;
}

// Rectangles in client coordinates, given along/across values.
RECT Oriented(const Layout& l, int along0, int along1, int across0, int across1) {
    // Along 10 to 20 and across 2 to 8 become {10, 2, 20, 8} when horizontal and {2, 10, 8, 20}
    // when vertical.
    return l.vertical ? RECT{across0, along0, across1, along1} : RECT{along0, across0, along1, across1};
}

int ThumbStart(const Trackbar& t, const Layout& l) {
    const LONG span = t.max - t.min;
    // With min equal to max there is nothing to divide by, and the thumb rests at the start.
    if (span <= 0) return l.trackStart;
    // The product is formed in long long, as a large range times the travel can exceed a LONG.
    // Position 50 of 0 to 100 with a travel of 179 gives 4 + 89 = 93.
    return l.trackStart + int((long long)(t.pos - t.min) * l.travel / span);
}

RECT ThumbRect(const Trackbar& t, const Layout& l) {
    const int start = ThumbStart(t, l);
    const int across = (l.depth - l.thumbDepth) / 2;
    return Oriented(l, start, start + l.thumbLength, across, across + l.thumbDepth);
}

RECT ChannelRect(const Layout& l) {
    const int mid = l.depth / 2;
    return Oriented(l, l.trackStart, l.length - l.trackStart, mid - 2, mid + 2);
}

// The inverse of ThumbStart. Clamping the offset holds a drag beyond either end at the minimum or
// maximum.
LONG PosFromThumbStart(const Trackbar& t, const Layout& l, int start) {
    if (l.travel <= 0) return t.min;
    const long long offset = std::clamp(start - l.trackStart, 0, l.travel);
    // Adding half the travel rounds to the nearest position and makes up for the pixel cut off in
    // ThumbStart: a start of 93 gives (89 * 100 + 89) / 179 = 50 again.
    return t.min + LONG((offset * (t.max - t.min) + l.travel / 2) / l.travel);
}

int Along(const Layout& l, POINT p) { return l.vertical ? p.y : p.x; }

// The position travels in the high word and is cut to 16 bits: 70000 arrives as 4464. A parent
// with a larger range has to ask with TBM_GETPOS. The call returns after the parent has handled
// the message, so the new position must be stored before it.
void Notify(HWND hwnd, UINT code, LONG pos = 0) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(int(code), int(pos)),
                reinterpret_cast<LPARAM>(hwnd));
}

// Moves the thumb; returns whether the position changed.
bool SetPos(HWND hwnd, Trackbar& t, LONG pos, bool redraw = true) {
    // std::clamp needs min <= max, which SetRange guarantees.
    pos = std::clamp(pos, t.min, t.max);
    if (pos == t.pos) return false;
    t.pos = pos;
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    user::a11y::AnnounceValue(hwnd, double(pos));
    return true;
}

// A maximum below the minimum is raised to it, so 10 and 5 become 10 to 10. The position is pulled
// into the new range without a message to the parent.
void SetRange(HWND hwnd, Trackbar& t, LONG min, LONG max, bool redraw) {
    t.min = min;
    t.max = std::max(min, max);
    // A range of 0 to 50 gives a page of 10; the lower limit keeps paging from standing still in a
    // range shorter than 5.
    if (!t.pageSet) t.page = std::max<LONG>(1, (t.max - t.min) / 5);
    t.pos = std::clamp(t.pos, t.min, t.max);
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd, const Trackbar& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillSys(dc, rc, COLOR_3DFACE);
    const Layout l = MakeLayout(hwnd);
    RECT channel = ChannelRect(l);
    DrawSunken(dc, channel);
    FillSys(dc, channel, IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_3DFACE);
    RECT thumb = ThumbRect(t, l);
    DrawRaised(dc, thumb);
    FillSys(dc, thumb, COLOR_3DFACE);
    if (!IsWindowEnabled(hwnd)) {
        // A disabled thumb is hatched with the highlight colour, as a classic trackbar shows it.
        const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
        // Sets every second pixel and shifts the start by one on alternate rows, which makes a
        // checkerboard: with thumb.left at 10, row 20 starts at 10 and row 21 at 11.
        for (int y = thumb.top; y < thumb.bottom; ++y)
            for (int x = thumb.left + ((y + thumb.left) & 1); x < thumb.right; x += 2) SetPixelV(dc, x, y, light);
    }
    if (t.focused && ShowsFocusCue(hwnd)) {
        RECT focus = rc;
        InflateRect(&focus, -1, -1);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &focus);
    }
    EndPaint(hwnd, &ps);
}

// One step of a press in the channel: a page towards the pointer, until the thumb reaches it.
void PageTowardsPoint(HWND hwnd, Trackbar& t) {
    // Measured anew at each step, because the previous step has moved the thumb. The direction
    // stays the one chosen at the press, so the thumb stops at the pointer instead of swinging
    // back and forth around it.
    const Layout l = MakeLayout(hwnd);
    const RECT thumb = ThumbRect(t, l);
    const int at = Along(l, t.pagePoint);
    const int start = l.vertical ? thumb.top : thumb.left, end = l.vertical ? thumb.bottom : thumb.right;
    if (t.pageDirection < 0 && at < start) {
        // The parent hears of a page only if the position changed, so holding the button at an end
        // of the range sends nothing.
        if (SetPos(hwnd, t, t.pos - t.page)) Notify(hwnd, TB_PAGEUP);
    } else if (t.pageDirection > 0 && at >= end) {
        if (SetPos(hwnd, t, t.pos + t.page)) Notify(hwnd, TB_PAGEDOWN);
    }
}

void OnButtonDown(HWND hwnd, Trackbar& t, POINT p) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    const Layout l = MakeLayout(hwnd);
    const RECT thumb = ThumbRect(t, l);
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    SetCapture(hwnd);
    if (PtInRect(&thumb, p)) {
        t.dragging = true;
        // Remembering where the thumb was grabbed keeps it from jumping to the pointer. Grabbed at
        // 97 with its start at 93, the offset is 4, so a pointer at 107 puts the start at 103.
        t.dragOffset = Along(l, p) - (l.vertical ? thumb.top : thumb.left);
        return;
    }
    t.pagePoint = p;
    // A press beside the thumb but level with it gets +1, yet moves nothing, since
    // PageTowardsPoint wants the pointer past the thumb's end.
    t.pageDirection = Along(l, p) < (l.vertical ? thumb.top : thumb.left) ? -1 : +1;
    PageTowardsPoint(hwnd, t);
    SetTimer(hwnd, kRepeatTimer, kRepeatFirstDelay, nullptr);
}

void OnMouseMove(HWND hwnd, Trackbar& t, POINT p) {
    if (t.dragging) {
        const Layout l = MakeLayout(hwnd);
        if (SetPos(hwnd, t, PosFromThumbStart(t, l, Along(l, p) - t.dragOffset))) Notify(hwnd, TB_THUMBTRACK, t.pos);
    } else if (t.pageDirection != 0) {
        // The repeat timer does the paging; a move just gives it a new point to aim for.
        t.pagePoint = p;
    }
}

void EndTracking(HWND hwnd, Trackbar& t, bool notify) {
    const bool wasDragging = t.dragging, wasPaging = t.pageDirection != 0;
    // The state is cleared before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED. Its handler would otherwise find tracking in progress and end it a second
    // time, with doubled messages to the parent.
    t.dragging = false;
    t.pageDirection = 0;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!notify) return;
    // A drag reports its final position first and then the end; paging reports just the end. If
    // nothing was in progress, as on an ordinary loss of focus, the parent hears nothing.
    if (wasDragging) Notify(hwnd, TB_THUMBPOSITION, t.pos);
    if (wasDragging || wasPaging) Notify(hwnd, TB_ENDTRACK);
}

bool OnKeyDown(HWND hwnd, Trackbar& t, WPARAM key) {
    // Up and Left move towards the minimum, as on every classic trackbar.
    struct Step {
        int key;
        UINT code;
    };
    static constexpr Step steps[] = {{VK_LEFT, TB_LINEUP},   {VK_UP, TB_LINEUP},    {VK_RIGHT, TB_LINEDOWN},
                                     {VK_DOWN, TB_LINEDOWN}, {VK_PRIOR, TB_PAGEUP}, {VK_NEXT, TB_PAGEDOWN},
                                     {VK_HOME, TB_TOP},      {VK_END, TB_BOTTOM}};
    for (const Step& s : steps) {
        if (int(key) != s.key) continue;
        LONG target = t.pos;
        switch (s.code) {
            case TB_LINEUP:
                target -= t.line;
                break;
            case TB_LINEDOWN:
                target += t.line;
                break;
            case TB_PAGEUP:
                target -= t.page;
                break;
            case TB_PAGEDOWN:
                target += t.page;
                break;
            case TB_TOP:
                target = t.min;
                break;
            case TB_BOTTOM:
                target = t.max;
                break;
        }
        SetPos(hwnd, t, target);
        // Sent even when the position is already at its limit, unlike the messages for a drag or
        // for paging.
        Notify(hwnd, s.code);
        return true;
    }
    return false;
}

// Must name the same keys as the table in OnKeyDown, so that the TB_ENDTRACK sent on release
// matches a key that moved the thumb.
bool IsMoveKey(WPARAM key) {
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
           key == VK_HOME || key == VK_END;
}

// The trackbar's own messages: position, range, step sizes and geometry.
std::optional<LRESULT> OnTrackbarMessage(HWND hwnd, Trackbar& t, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TBM_GETPOS:
            return t.pos;
        case TBM_GETRANGEMIN:
            return t.min;
        case TBM_GETRANGEMAX:
            return t.max;
        case TBM_SETPOS:
            SetPos(hwnd, t, LONG(lParam), wParam != 0);
            return 0;
        case TBM_SETRANGE:
            // Both ends are signed 16-bit words here; a wider range needs the two messages below,
            // which take a full LONG.
            SetRange(hwnd, t, SHORT(LOWORD(DWORD_PTR(lParam))), SHORT(HIWORD(DWORD_PTR(lParam))), wParam != 0);
            return 0;
        case TBM_SETRANGEMIN:
            // A minimum above the maximum takes the maximum along: 150 set on 0 to 100 gives 150
            // to 150. A new maximum below the minimum moves the minimum in the same way.
            SetRange(hwnd, t, LONG(lParam), std::max(t.max, LONG(lParam)), wParam != 0);
            return 0;
        case TBM_SETRANGEMAX:
            SetRange(hwnd, t, std::min(t.min, LONG(lParam)), LONG(lParam), wParam != 0);
            return 0;
        case TBM_SETPAGESIZE: {
            const LONG old = t.page;
            t.page = std::max<LONG>(1, LONG(lParam));
            // From here on a change of range leaves the page size alone.
            t.pageSet = true;
            return old;
        }
        case TBM_GETPAGESIZE:
            return t.page;
        case TBM_SETLINESIZE: {
            const LONG old = t.line;
            t.line = std::max<LONG>(1, LONG(lParam));
            return old;
        }
        case TBM_GETLINESIZE:
            return t.line;
        case TBM_GETTHUMBRECT:
        case TBM_GETCHANNELRECT:
            if (auto* out = reinterpret_cast<RECT*>(lParam)) {
                const Layout l = MakeLayout(hwnd);
                *out = message == TBM_GETTHUMBRECT ? ThumbRect(t, l) : ChannelRect(l);
            }
            return 0;
        case TBM_GETTHUMBLENGTH:
            // The length asked for is the thumb's size across the channel, which Layout calls its
            // depth.
            return MakeLayout(hwnd).thumbDepth;
    }
    return std::nullopt;
}

// A slider to assistive tools; a value set from there moves the thumb as a drag would, and tells the parent so.
LRESULT Accessible(HWND hwnd, Trackbar& t, user::a11y::Query& q) {
    namespace bits = host::a11y;
    if (q.part != 0) return FALSE;
    if (q.ask == user::a11y::Query::Ask::Describe) {
        bits::Node& node = *q.node;
        user::a11y::DescribeByDefault(hwnd, node);
        node.role = bits::Role::Slider;
        node.name.clear();  // a trackbar's text is no caption: the label before it names it
        node.states |= bits::Focusable | (Vertical(hwnd) ? bits::Vertical : bits::Horizontal);
        node.interfaces |= bits::HasValue;
        node.value = bits::Value{double(t.min), double(t.max), double(t.pos), double(std::max<LONG>(1, t.line))};
        return TRUE;
    }
    // The value compared with itself filters out NaN, which could be neither clamped nor converted
    // to a LONG.
    if (q.ask != user::a11y::Query::Ask::SetValue || !IsWindowEnabled(hwnd) || !(q.value == q.value)) return FALSE;
    const double clamped = std::clamp(q.value, double(t.min), double(t.max));
    // The conversion cuts towards zero, so a half is added away from zero first: 3.6 becomes 4.1
    // and then 4, and -3.6 becomes -4.1 and then -4.
    if (SetPos(hwnd, t, LONG(clamped + 0.5 - (clamped < 0)))) {
        Notify(hwnd, TB_THUMBPOSITION, t.pos);
        Notify(hwnd, TB_ENDTRACK);
    }
    q.done = true;
    return TRUE;
}

LRESULT TrackbarMessage(HWND hwnd, Trackbar& t, UINT message, WPARAM wParam, LPARAM lParam) {
    // Meaningful for the button and move messages alone; for others lParam holds something else
    // and p goes unused.
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, t);
            return 0;
        case WM_GETDLGCODE:
            // Without this a dialog would take the arrow keys to move between its controls.
            return DLGC_WANTARROWS;
        case WM_GETOBJECT:
            if (user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam)) return Accessible(hwnd, t, *q);
            return 0;
        case WM_UPDATEUISTATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // A drag or held press ends with the focus, before the shared helper updates the focus
            // state.
            if (message == WM_KILLFOCUS) EndTracking(hwnd, t, true);
            return *FocusAndCueMessage(hwnd, &t.focused, message, wParam, lParam);
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        // CS_DBLCLKS turns the second of two quick presses into this message, so it has to act as
        // a press too or the click would be lost.
        case WM_LBUTTONDBLCLK:
            OnButtonDown(hwnd, t, p);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(hwnd, t, p);
            return 0;
        case WM_LBUTTONUP:
            EndTracking(hwnd, t, true);
            return 0;
        case WM_CANCELMODE:
            EndTracking(hwnd, t, true);
            return 0;
        case WM_CAPTURECHANGED:
            // lParam names the window that gains the capture. The state test skips the message
            // caused by EndTracking itself.
            if (reinterpret_cast<HWND>(lParam) != hwnd && (t.dragging || t.pageDirection != 0))
                EndTracking(hwnd, t, true);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer && t.pageDirection != 0) {
                // Setting a timer under the same id replaces it, which changes the first long
                // delay into the short one.
                SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
                PageTowardsPoint(hwnd, t);
            }
            return 0;
        case WM_KEYDOWN:
            if (OnKeyDown(hwnd, t, wParam)) return 0;
            break;
        case WM_KEYUP:
            if (IsMoveKey(wParam)) {
                Notify(hwnd, TB_ENDTRACK);
                return 0;
            }
            break;
        case WM_MOUSEWHEEL: {
            // The division drops a turn of less than a full notch: 60 / 120 is 0.
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / int(WHEEL_DELTA);
            if (notches == 0) return 0;
            // Turning the wheel away from the user is positive and lowers the position: two
            // notches with a line of 1 take 50 to 48.
            SetPos(hwnd, t, t.pos - notches * t.line);
            Notify(hwnd, notches > 0 ? TB_LINEUP : TB_LINEDOWN);
            Notify(hwnd, TB_ENDTRACK);
            return 0;
        }
        case WM_SIZE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
    }
    if (const std::optional<LRESULT> answer = OnTrackbarMessage(hwnd, t, message, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

BOOL RegisterTrackbarClass() {
    return controls::RegisterControlClass(TRACKBAR_CLASS,
                                          controls::ControlProc<controls::Trackbar, controls::TrackbarMessage>,
                                          CS_GLOBALCLASS | CS_DBLCLKS);
}

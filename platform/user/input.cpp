// Host input turned into window messages: the target window, client coordinates, MK_ flags, double clicks,
// WM_SETCURSOR before each mouse message, key state and auto-repeat.
#include <algorithm>
#include <cstdlib>

#include "platform/user/window_state.h"

using namespace user::detail;

namespace user::detail {

// Reads the high bit (0x80, held) of each key's state byte. MouseInput records the button before
// it calls this, so a left press with Shift held gives 0x0005 and the release after it gives
// 0x0004.
WPARAM MouseKeyFlags() {
    const State& s = DesktopState();
    WPARAM f = 0;
    if (s.keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (s.keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (s.keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (s.keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (s.keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// lParam carries the hit test in its low word and the mouse message in its high word. A zero
// answer means that no handler chose a cursor, so the arrow is set; after a nonzero answer the
// handler's choice stands.
LRESULT SendSetCursor(HWND target, UINT mouseMessage, int hitTest) {
    const LRESULT handled = SendMessage(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(hitTest, int(mouseMessage)));
    if (!handled) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return handled;
}

namespace {

// Bit 0x80 is held and bit 0x01 is the toggle. From 0x00, a press gives 0x81, a release 0x01, the
// next press 0x80 and its release 0x00. A repeated press leaves the toggle alone because 0x80 is
// already set.
void SetKey(int vk, bool down) {
    std::uint8_t& k = DesktopState().keys[vk & 0xFF];
    if (down && !(k & 0x80)) k ^= 0x01;  // toggled on each fresh press
    k = std::uint8_t(down ? (k | 0x80) : (k & ~0x80));
}

void SetModifiers(const host::Modifiers& m) {
    SetKey(VK_SHIFT, m.shift);
    SetKey(VK_CONTROL, m.control);
    SetKey(VK_MENU, m.alt);
}

// The window that gets a mouse message at a screen point, or NULL when it must be dropped (over no window of
// ours, or over a top-level that a modal window has disabled).
HWND MouseTarget(POINT screen) {
    State& s = DesktopState();
    // The capture wins before any hit test or enabled check. A handle that WindowOf no longer
    // resolves is passed over, and the window under the point is used.
    if (WindowOf(s.capture)) return s.capture;
    HWND hwnd = WindowFromPoint(screen);
    if (!hwnd || !IsWindowEnabled(RootOf(hwnd)) || !IsWindowEnabled(hwnd)) return nullptr;
    return hwnd;
}

// Under capture the point can lie outside the client area, so a coordinate can be negative. Each
// is packed into 16 bits, -5 becoming 0xFFFB, and the receiver has to sign-extend it.
LPARAM ClientPoint(HWND hwnd, POINT screen) {
    POINT p = screen;
    ScreenToClient(hwnd, &p);
    return MAKELPARAM(p.x, p.y);
}

UINT ButtonMessage(host::MouseButton b, bool down) {
    switch (b) {
        case host::MouseButton::Left:
            return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case host::MouseButton::Right:
            return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        case host::MouseButton::Middle:
            return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return WM_LBUTTONDOWN;
}

// Has to agree with ButtonMessage on each button, the fallback included, or the key state and the
// message would speak of different buttons.
int ButtonKey(host::MouseButton b) {
    switch (b) {
        case host::MouseButton::Left:
            return VK_LBUTTON;
        case host::MouseButton::Right:
            return VK_RBUTTON;
        case host::MouseButton::Middle:
            return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

// A pair needs the same window, button message, time span and place. The unsigned time difference
// survives a wrap of the tick count: from 0xFFFFFFF0 to 0x00000010 is 32 ms. The metrics are full
// widths, so 4 allows 2 pixels to either side.
bool IsDoubleClick(HWND target, UINT downMessage, POINT screen, DWORD now) {
    ClickMemory& last = DesktopState().lastClick;
    Window* w = WindowOf(target);
    const bool same = last.valid && last.hwnd == target && last.message == downMessage &&
                      now - last.time <= GetDoubleClickTime() &&
                      std::abs(screen.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(screen.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (same && w && (w->cls->style & CS_DBLCLKS)) {
        last.valid = false;  // a third click starts over
        return true;
    }
    // A press that completes no pair becomes the first of the next one, so after a slow second
    // click a quick third one still makes a double click.
    last = ClickMemory{target, downMessage, now, screen, true};
    return false;
}

HWND KeyTarget() {
    State& s = DesktopState();
    if (WindowOf(s.focus)) return s.focus;
    if (WindowOf(s.active)) return s.active;
    return nullptr;
}

// Activation can run window procedures, so a caller has to check its own handle again afterwards.
// Nothing is done when the root is already active.
void Activate(HWND target) {
    HWND root = RootOf(target);
    Window* r = WindowOf(root);
    if (!r) return;
    if (IsPopup(*r)) return;  // tips and drop-down lists do not take activation
    if (DesktopState().active != root) SetActiveWindow(root);
}

// A move or a press or release of a button: to the window under the cursor, or the one holding the capture.
bool MouseInput(const host::Event& e, DWORD now, MSG& out) {
    using K = host::Event::Kind;
    State& s = DesktopState();
    // Stored before anything is sent, so a handler that calls GetCursorPos during this event sees
    // the new point. Key messages later take their pt from it too.
    s.cursorPos = e.point;
    SetModifiers(e.modifiers);
    // Hover time restarts only when the pointer leaves the box around the anchor. With a metric of
    // 4 and an anchor at 100, x = 102 keeps the clock running, while 103 becomes the new anchor.
    for (HoverRequest& r : s.hovers) {
        if (std::abs(e.point.x - r.anchor.x) > GetSystemMetrics(SM_CXMOUSEHOVER) / 2 ||
            std::abs(e.point.y - r.anchor.y) > GetSystemMetrics(SM_CYMOUSEHOVER) / 2) {
            r.anchor = e.point;
            r.anchorTime = now;
        }
    }
    UINT message = WM_MOUSEMOVE;
    if (e.kind != K::MouseMove) {
        // Recorded before the target is known, so the button state stays true to the host even
        // when the message is dropped.
        SetKey(ButtonKey(e.button), e.kind == K::ButtonDown);
        message = ButtonMessage(e.button, e.kind == K::ButtonDown);
    }
    HWND target = MouseTarget(e.point);
    if (!target) {
        // A press that reaches no window also breaks a pending double click. The beep is for a
        // disabled top-level, not for a disabled control inside an enabled one.
        if (e.kind == K::ButtonDown) {
            s.lastClick.valid = false;
            if (HWND under = WindowFromPoint(e.point); under && !IsWindowEnabled(RootOf(under))) MessageBeep(MB_OK);
        }
        return false;
    }
    if (e.kind == K::ButtonDown) {
        s.lastInputFromKeyboard = false;
        Activate(target);
        // Window code run by the activation may have destroyed the target.
        if (!WindowOf(target)) return false;
        // The step of 2 fits each button: 0x0201 to 0x0203, 0x0204 to 0x0206 and 0x0207 to 0x0209.
        if (IsDoubleClick(target, message, e.point, now)) message += 2;  // xBUTTONDOWN -> xBUTTONDBLCLK
    }
    // No WM_SETCURSOR goes out while a window holds the capture. Its handler can destroy the
    // target as well, hence the test that follows.
    if (!WindowOf(s.capture)) SendSetCursor(target, message, HTCLIENT);
    if (!WindowOf(target)) return false;
    out.hwnd = target;
    out.message = message;
    out.wParam = MouseKeyFlags();
    out.lParam = ClientPoint(target, e.point);
    out.pt = e.point;
    s.lastMouseWindow = target;
    return true;
}

// The wheel turns in the window with the focus, as the keys do.
bool WheelInput(const host::Event& e, MSG& out) {
    State& s = DesktopState();
    s.cursorPos = e.point;
    SetModifiers(e.modifiers);
    HWND target = KeyTarget();
    // Only the root is tested, so a window behind a modal one does not scroll.
    if (!target || !IsWindowEnabled(RootOf(target))) return false;
    out.hwnd = target;
    out.message = WM_MOUSEWHEEL;
    // Flags go in the low word and the signed delta in the high word: 120 with Ctrl held gives
    // 0x00780008.
    out.wParam = MAKEWPARAM(int(MouseKeyFlags()), e.wheelDelta);
    // Screen coordinates here, unlike the client coordinates of the other mouse messages.
    out.lParam = MAKELPARAM(e.point.x, e.point.y);
    out.pt = e.point;
    return true;
}

bool KeyInput(const host::Event& e, MSG& out) {
    using K = host::Event::Kind;
    State& s = DesktopState();
    const int vk = e.virtualKey & 0xFF;
    const bool down = e.kind == K::KeyDown;
    // Read before the modifiers are brought up to date: for Shift, Ctrl and Alt they include this key.
    const bool wasDown = (s.keys[vk] & 0x80) != 0 || (down && e.repeat);
    SetModifiers(e.modifiers);
    // Comes after the modifiers so that the event's own key has the last word. A Shift press that
    // both report flips the toggle once, since the second call finds the key already held.
    SetKey(vk, down);
    if (down) s.lastInputFromKeyboard = true;
    HWND target = KeyTarget();
    if (!target) return false;
    // When Alt itself is released its state bit is already clear, so the key code is tested too
    // and the release still goes out as WM_SYSKEYUP.
    const bool alt = (s.keys[VK_MENU] & 0x80) != 0 || (vk == VK_MENU && !down);
    const bool sys = alt || vk == VK_F10;
    LPARAM lp = 1;  // repeat count
    if (alt) lp |= LPARAM(1) << 29;
    // Bit 30 says the key was down before, which holds for every release. A first press of a plain
    // key gives 0x00000001, a repeat 0x40000001 and the release 0xC0000001.
    if (down ? wasDown : true) lp |= LPARAM(1) << 30;
    if (!down) lp |= LPARAM(DWORD(1) << 31);
    out.hwnd = target;
    out.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    out.wParam = WPARAM(vk);
    out.lParam = lp;
    out.pt = s.cursorPos;
    return true;
}

bool TextInput(const host::Event& e, MSG& out) {
    State& s = DesktopState();
    HWND target = KeyTarget();
    if (!target || e.codePoint == 0) return false;
    // Alt and a letter is a mnemonic or a menu key (WM_SYSKEYDOWN, WM_SYSCHAR), never typed text; the
    // host still reports the letter as text, and it would land in the control the mnemonic focused.
    const bool alt = (s.keys[VK_MENU] & 0x80) != 0, control = (s.keys[VK_CONTROL] & 0x80) != 0;
    // Ctrl and Alt together let the text through, because AltGr characters are commonly reported
    // with both held.
    if (alt && !control) return false;
    out.hwnd = target;
    out.message = WM_CHAR;
    out.wParam = WPARAM(e.codePoint);
    out.lParam = 1;
    out.pt = s.cursorPos;
    return true;
}

// The close button becomes a request the window can refuse, not a destruction. A disabled window,
// such as the owner of a modal dialog, does not get it.
bool CloseInput(const host::Event& e, MSG& out) {
    State& s = DesktopState();
    HWND hwnd = user::WindowFromHostWindow(e.window);
    if (!hwnd || !IsWindowEnabled(hwnd)) return false;
    out.hwnd = hwnd;
    out.message = WM_SYSCOMMAND;
    out.wParam = SC_CLOSE;
    out.pt = s.cursorPos;
    return true;
}

// The host moved a top-level window: the window learns of it now, and nothing is queued.
void WindowMoved(const host::Event& e) {
    HWND hwnd = user::WindowFromHostWindow(e.window);
    Window* w = WindowOf(hwnd);
    if (!w) return;
    // The size is taken before the rectangle is replaced, so a move keeps it. The new rectangle is
    // in place by the time the WM_MOVE handler runs.
    const int cx = w->width(), cy = w->height();
    w->rect = RECT{e.point.x, e.point.y, e.point.x + cx, e.point.y + cy};
    WindowTreeChanged();
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(e.point.x, e.point.y));
}

// Queues no message: it grows the host window's dirty box to the whole window. A box just created
// by the lookup is empty, and the union is then simply the whole window.
void Exposed(const host::Event& e) {
    State& s = DesktopState();
    HWND hwnd = user::WindowFromHostWindow(e.window);
    Window* w = WindowOf(hwnd);
    if (!w) return;
    RECT& box = s.dirty[w->hostWindow];
    const RECT whole{0, 0, w->width(), w->height()};
    UnionRect(&box, &box, &whole);
}

}  // namespace

// True means that out holds a message to deliver; false means the event was dropped or dealt with
// here. Window code can run inside this call, through activation, WM_SETCURSOR or WM_MOVE, so
// handles the caller keeps may be stale afterwards.
bool ConvertInput(const host::Event& e, MSG& out) {
    const DWORD now = Now();
    out = MSG{};
    out.time = now;
    using K = host::Event::Kind;
    switch (e.kind) {
        case K::MouseMove:
        case K::ButtonDown:
        case K::ButtonUp:
            return MouseInput(e, now, out);
        case K::Wheel:
            return WheelInput(e, out);
        case K::KeyDown:
        case K::KeyUp:
            return KeyInput(e, out);
        case K::Text:
            return TextInput(e, out);
        case K::Composition:
            return CompositionInput(e, KeyTarget(), out);
        case K::CloseWindow:
            return CloseInput(e, out);
        case K::WindowMoved:
            WindowMoved(e);
            return false;
        case K::Expose:
            Exposed(e);
            return false;
        case K::Quit:
            PostQuitMessage(0);
            return false;
    }
    return false;
}

// Builds a move from the last known position without a host event. It skips MouseInput, so it
// sends no WM_SETCURSOR and leaves the hover anchors alone.
void QueueMouseMoveAtCursor() {
    State& s = DesktopState();
    HWND target = MouseTarget(s.cursorPos);
    if (!target) return;
    s.input.push_back(MSG{target, WM_MOUSEMOVE, MouseKeyFlags(), ClientPoint(target, s.cursorPos), Now(), s.cursorPos});
}

}  // namespace user::detail

// ---- Key state --------------------------------------------------------------------------------------------------

SHORT GetKeyState(int virtualKey) {
    const std::uint8_t k = DesktopState().keys[virtualKey & 0xFF];
    return SHORT(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Reads the same table as GetKeyState, so it knows what converted events have recorded and does
// not poll the keyboard. The toggle bit is left out.
SHORT GetAsyncKeyState(int virtualKey) { return SHORT((DesktopState().keys[virtualKey & 0xFF] & 0x80) ? 0x8000 : 0); }

UINT GetDoubleClickTime() {
    // The desktop's choice where it made one, else the classic half second.
    const UINT chosen = Host()->Timings().doubleClickMs;
    return chosen ? chosen : 500;
}

BOOL DragDetect(HWND, POINT) { return FALSE; }

// ---- Cursor -----------------------------------------------------------------------------------------------------

namespace {

// Two ids share the Wait cursor, and an id without a case gets the arrow.
host::SystemCursor SystemCursorFor(UINT id) {
    switch (id) {
        case 32513:
            return host::SystemCursor::IBeam;
        case 32514:
            return host::SystemCursor::Wait;
        case 32650:
            return host::SystemCursor::Wait;
        case 32515:
            return host::SystemCursor::Cross;
        case 32516:
            return host::SystemCursor::UpArrow;
        case 32644:
            return host::SystemCursor::SizeWE;
        case 32645:
            return host::SystemCursor::SizeNS;
        case 32646:
            return host::SystemCursor::SizeAll;
        case 32648:
            return host::SystemCursor::No;
        case 32649:
            return host::SystemCursor::Hand;
        default:
            return host::SystemCursor::Arrow;
    }
}

// A handle without an image gets the arrow, and a system cursor comes from the host. Other images
// are copied to the host on first use and cached by handle; only those copies enter hostCursors,
// so system cursors are not destroyed with them.
host::CursorId HostCursorFor(HCURSOR cursor) {
    State& s = DesktopState();
    const gdi::IconImage* image = gdi::GetIconImage(cursor);
    if (!image) return Host()->GetSystemCursor(host::SystemCursor::Arrow);
    if (image->systemCursor) return Host()->GetSystemCursor(SystemCursorFor(image->systemCursor));
    auto it = s.hostCursors.find(cursor);
    if (it != s.hostCursors.end()) return it->second;
    const host::CursorId id = Host()->CreateCursor(
        host::PixelsRef{image->argb.data(), image->width, image->height, image->width}, image->hotSpot);
    s.hostCursors[cursor] = id;
    return id;
}

// The host's copies of cursors that have been destroyed go too; the one on screen has been replaced by then.
void DropHostCursorsOfDestroyedCursors() {
    State& s = DesktopState();
    // An entry stays while its image exists or while it is the cursor on screen; the latter can go
    // on a later call.
    std::erase_if(s.hostCursors, [&](const auto& entry) {
        if (gdi::GetIconImage(entry.first) || entry.second == s.hostCursor) return false;
        Host()->DestroyCursor(entry.second);
        return true;
    });
}

}  // namespace

namespace user::detail {
// Id 0 stands for no cursor, used when the handle is null or the show count is below zero. The
// host is called only on a change. The clean-up has to come last, once hostCursor no longer names
// a replaced copy.
void ApplyCursor() {
    State& s = DesktopState();
    const host::CursorId id = (s.cursor && s.cursorShowCount >= 0) ? HostCursorFor(s.cursor) : 0;
    if (id != s.hostCursor) {
        s.hostCursor = id;
        Host()->SetCursor(id);
    }
    DropHostCursorsOfDestroyedCursors();
}
}  // namespace user::detail

// A destroyed cursor that is on screen gives way to the arrow at once.
BOOL DestroyCursor(HCURSOR cursor) {
    if (!gdi::DestroyIconObject(cursor)) return FALSE;
    ApplyCursor();
    return TRUE;
}

// Icons and cursors share one kind of object, so this too can change what is on screen.
BOOL DestroyIcon(HICON icon) { return DestroyCursor(icon); }

HCURSOR SetCursor(HCURSOR cursor) {
    State& s = DesktopState();
    HCURSOR old = s.cursor;
    s.cursor = cursor;
    ApplyCursor();
    return old;
}

HCURSOR GetCursor() { return DesktopState().cursor; }

// A counter, not a switch: from 0, one hide gives -1 and hides the cursor, and after two hides it
// takes two shows to bring it back.
int ShowCursor(BOOL show) {
    State& s = DesktopState();
    s.cursorShowCount += show ? 1 : -1;
    ApplyCursor();
    return s.cursorShowCount;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    *point = DesktopState().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    const SIZE screen = Host()->ScreenSize();
    // Keeps the point on the screen: with a width of 1920, x = 5000 becomes 1919.
    POINT p{std::clamp<LONG>(x, 0, screen.cx - 1), std::clamp<LONG>(y, 0, screen.cy - 1)};
    Host()->SetCursorPos(p);
    host::Event e;
    e.kind = host::Event::Kind::MouseMove;
    e.point = p;
    MSG m{};
    // The move is queued here without waiting for the host to report it. The call succeeds even
    // when no window takes the message.
    if (ConvertInput(e, m)) DesktopState().input.push_back(m);
    return TRUE;
}

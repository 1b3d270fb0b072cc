// Where windows are: rectangles, coordinate mapping, hit testing, the visible area of a window on its
// surface, and the calls that move, show, hide, enable and restack windows.
#include <algorithm>

#include "platform/user/accessibility.h"
#include "platform/user/window_state.h"

using namespace user::detail;

namespace user::detail {

// Sides are cut to 0..32767 and positions to 16777216 either way, so the right and bottom sums
// stay far inside int. A negative size becomes an empty rectangle: (10, 20, -5, 40) gives {10, 20,
// 10, 60}.
RECT PlacedRect(int x, int y, int width, int height) {
    constexpr int kLargestSide = 32767;
    constexpr int kFarthestPosition = 1 << 24;
    x = std::clamp(x, -kFarthestPosition, kFarthestPosition);
    y = std::clamp(y, -kFarthestPosition, kFarthestPosition);
    return RECT{x, y, x + std::clamp(width, 0, kLargestSide), y + std::clamp(height, 0, kLargestSide)};
}

// Walks the parent chain once, adding up the offsets, since a child's rect is relative to its
// parent's client origin: a child at (5,6) in a top-level window at (100,50) gets origin (105,56).
// One hidden ancestor clears `shown`. A window without a parent is its own `top`.
Ancestry AncestryOf(const Window& w) {
    Ancestry up{&w, POINT{w.rect.left, w.rect.top}, (w.style & WS_VISIBLE) != 0};
    for (const Window* p = WindowOf(w.parent); p; p = WindowOf(p->parent)) {
        up.origin.x += p->rect.left;
        up.origin.y += p->rect.top;
        up.shown = up.shown && (p->style & WS_VISIBLE);
        up.top = p;
    }
    return up;
}

POINT ClientOriginOnScreen(const Window& w) { return AncestryOf(w).origin; }

HWND RootOf(HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    return w ? AncestryOf(*w).top->handle : nullptr;
}

// Null when the top-level window has no host window yet, so callers can tell that there is nothing
// to draw on.
HWND SurfaceRootOf(HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    if (!w) return nullptr;
    const Window* top = AncestryOf(*w).top;
    return top->hostWindow ? top->handle : nullptr;
}

POINT SurfaceOriginOf(HWND surfaceRoot) {
    Window* w = WindowOf(surfaceRoot);
    return w ? POINT{w->rect.left, w->rect.top} : POINT{0, 0};
}

namespace {

// The window's rectangle with its client origin at `origin`, cut by its own shape unless told otherwise.
Region AreaAt(const Window& w, POINT origin, bool cutByShape = true) {
    // The shape is in client coordinates, so it is cut to the client rectangle before the move to
    // `origin`; a shape larger than its window adds nothing outside it.
    const RECT client{0, 0, w.width(), w.height()};
    Region r = w.shape && cutByShape ? *w.shape & client : Region(client);
    r.Translate(origin.x, origin.y);
    return r;
}

}  // namespace

// False means no such window or no host window above it, and `out` is then untouched. A hidden
// window or hidden ancestor still yields true, with root and origin filled in and an empty visible
// region.
bool PlaceOnSurface(HWND hwnd, bool excludeChildren, SurfacePlacement& out, bool cutByShape) {
    const Window* w = WindowOf(hwnd);
    if (!w) return false;
    const Ancestry up = AncestryOf(*w);
    if (!up.top->hostWindow) return false;
    out.root = up.top->handle;
    // Surface coordinates throughout: the top-level window's client origin is the surface's (0,0).
    out.origin = POINT{up.origin.x - up.top->rect.left, up.origin.y - up.top->rect.top};
    out.visible.Clear();
    if (!up.shown) return true;

    // Up from the window, each ancestor's area cuts it, and so do siblings above it where it clips them.
    Region r = AreaAt(*w, out.origin, cutByShape);
    POINT origin = out.origin;
    // `a` climbs one level per pass while `origin` stays its client origin on the surface: from
    // origin (30,40) and a rect at (10,15), the parent's origin is (20,25). The walk ends at the
    // top-level window, so other top-level windows cut nothing here.
    for (const Window* a = w; const Window* p = WindowOf(a->parent); a = p) {
        const POINT parentOrigin{origin.x - a->rect.left, origin.y - a->rect.top};
        if (a->style & WS_CLIPSIBLINGS) {
            // Children are listed front to back, so the siblings above `a` are those found before
            // it; stopping there keeps the ones beneath from cutting it.
            for (HWND sib : p->children) {
                if (sib == a->handle) break;
                if (Window* sw = WindowOf(sib); sw && (sw->style & WS_VISIBLE))
                    r -= AreaAt(*sw, POINT{parentOrigin.x + sw->rect.left, parentOrigin.y + sw->rect.top});
            }
        }
        r &= AreaAt(*p, parentOrigin);
        origin = parentOrigin;
    }
    if (excludeChildren)
        for (HWND c : w->children)
            if (Window* cw = WindowOf(c); cw && (cw->style & WS_VISIBLE))
                r -= AreaAt(*cw, POINT{out.origin.x + cw->rect.left, out.origin.y + cw->rect.top});
    out.visible = std::move(r);
    return true;
}

// An unknown window, one without a host window and a hidden one all give an empty region, so
// callers can subtract and compare without checking for failure.
Region VisibleRegion(HWND hwnd, bool excludeChildren, bool cutByShape) {
    SurfacePlacement place;
    return PlaceOnSurface(hwnd, excludeChildren, place, cutByShape) ? std::move(place.visible) : Region();
}

namespace {

// Whether the point lies in the window's area on the screen; tested without making the area.
bool Covers(const Window& w, POINT screen) {
    const POINT o = ClientOriginOnScreen(w);
    const POINT p{screen.x - o.x, screen.y - o.y};
    // Right and bottom edges are outside: a window 10 wide covers x from 0 to 9, so two windows
    // side by side never both claim a point.
    if (p.x < 0 || p.y < 0 || p.x >= w.width() || p.y >= w.height()) return false;
    return !w.shape || w.shape->Contains(p);
}

bool HitsArea(const Window& w, POINT screen) { return (w.style & WS_VISIBLE) && Covers(w, screen); }

// The deepest child under the point; a disabled child stops the walk at its parent, and a child that calls
// itself transparent (a group box) lets the point through to the windows beneath it.
HWND Descend(HWND parent, POINT screen) {
    Window* p = WindowOf(parent);
    if (!p) return nullptr;
    // A copy, because the hit-test message below runs window code that may add, remove or destroy
    // children. Each handle is looked up again for the same reason.
    const std::vector<HWND> children = p->children;
    for (HWND c : children) {
        Window* cw = WindowOf(c);
        if (!cw || !HitsArea(*cw, screen)) continue;
        if (cw->style & WS_DISABLED) return parent;
        // Skipping a transparent child skips its own children too; the search goes on with the
        // siblings behind it, and ends at the parent if none takes the point.
        if (SendMessage(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) continue;
        return Descend(c, screen);
    }
    return parent;
}

}  // namespace

}  // namespace user::detail

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!rect) return FALSE;
    if (hwnd == DesktopHandle()) {
        const SIZE sz = Host()->ScreenSize();
        *rect = RECT{0, 0, sz.cx, sz.cy};
        return TRUE;
    }
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    const POINT o = ClientOriginOnScreen(*w);
    *rect = RECT{o.x, o.y, o.x + w->width(), o.y + w->height()};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect) return FALSE;
    if (hwnd == DesktopHandle()) return GetWindowRect(hwnd, rect);
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    *rect = RECT{0, 0, w->width(), w->height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = WindowOf(hwnd);
    if (!w || !point) return FALSE;
    const POINT o = ClientOriginOnScreen(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = WindowOf(hwnd);
    if (!w || !point) return FALSE;
    const POINT o = ClientOriginOnScreen(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// Null and the desktop both stand for screen coordinates. With `from` at (100,50) and `to` at
// (30,60) the shift is (70,-10), so (5,5) becomes (75,-5). An unknown window returns 0 and leaves
// the points alone, but 0 is also the result for two windows with the same origin.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from && from != DesktopHandle()) {
        if (!WindowOf(from)) return 0;
        a = ClientOriginOnScreen(*WindowOf(from));
    }
    if (to && to != DesktopHandle()) {
        if (!WindowOf(to)) return 0;
        b = ClientOriginOnScreen(*WindowOf(to));
    }
    const int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The horizontal shift goes in the low word and the vertical in the high word, each as a
    // signed 16-bit value.
    return int(MAKELONG(WORD(SHORT(dx)), WORD(SHORT(dy))));
}

HWND WindowFromPoint(POINT screen) {
    // Copied front to back, since the hit-test messages may change the real list during the loop.
    const std::vector<HWND> tops = DesktopState().topLevels;
    for (HWND t : tops) {
        Window* tw = WindowOf(t);
        if (!tw || !HitsArea(*tw, screen)) continue;
        if (!tw->hostWindow) continue;
        // A disabled top-level window is itself the answer and is not asked for a hit test; it has
        // no parent to fall back on as a disabled child does, and it still blocks the windows
        // behind it.
        if (tw->style & WS_DISABLED) return t;
        if (SendMessage(t, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) continue;
        return Descend(t, screen);
    }
    return nullptr;
}

// Looks one level down only and sends no messages, so the live child list can be walked directly.
// Hidden and disabled children count unless the flags leave them out. A point outside the parent
// gives null, one that hits no child gives the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags) {
    Window* p = WindowOf(parent);
    if (!p) return nullptr;
    if (client.x < 0 || client.y < 0 || client.x >= p->width() || client.y >= p->height()) return nullptr;
    POINT screen = client;
    ClientToScreen(parent, &screen);
    for (HWND c : p->children) {
        Window* cw = WindowOf(c);
        if (!cw) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(cw->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (cw->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (cw->exStyle & WS_EX_TRANSPARENT)) continue;
        if (Covers(*cw, screen)) return c;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    return ChildWindowFromPointEx(parent, client, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
}

// ---- Visibility and enabling ------------------------------------------------------------------------------------

BOOL IsWindowVisible(HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    return w && AncestryOf(*w).shown;
}

BOOL IsWindowEnabled(HWND hwnd) {
    // Only the window's own bit counts; a disabled ancestor does not make it disabled here,
    // whereas visibility is judged along the whole chain.
    Window* w = WindowOf(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (bool(enable) == !wasDisabled) return wasDisabled;
    WindowTreeChanged();
    State& s = DesktopState();
    if (!enable) {
        w->style |= WS_DISABLED;
        // A disabled window takes no input: it gives up the mouse and the keyboard.
        if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) SendMessage(s.capture, WM_CANCELMODE, 0, 0);
        if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) ReleaseCapture();
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(nullptr);
    } else {
        w->style &= ~WS_DISABLED;
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    user::a11y::AnnounceState(hwnd, host::a11y::Enabled, enable != FALSE);
    return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    const BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool want = command != SW_HIDE;
    if (bool(was) != want) {
        SendMessage(hwnd, WM_SHOWWINDOW, want ? TRUE : FALSE, 0);
        SetWindowPos(
            hwnd, nullptr, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (want ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    // The messages sent above may have destroyed the window, so the old pointer must not be used
    // past this point.
    w = WindowOf(hwnd);
    if (!w) return was;
    State& s = DesktopState();
    const bool activates =
        command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE && command != SW_HIDE;
    // Runs even if the window was already visible, so showing it again still activates it.
    // Children have no host window and are left out.
    if (want && activates && w->hostWindow && !IsPopup(*w)) SetActiveWindow(hwnd);
    if (!want && s.active == hwnd) {
        // Cleared first, so SetActiveWindow finds no previous window and sends no deactivation
        // messages to the one just hidden.
        s.active = nullptr;
        if (WindowOf(w->owner) && IsWindowVisible(w->owner)) SetActiveWindow(w->owner);
    }
    return was;
}

// ---- Position, size and z-order ---------------------------------------------------------------------------------

namespace {

// The front of the list is the top of the z-order. With A, B, C, placing C after A gives A, C, B.
// The topmost values mean plain front, and a handle that is not a sibling also puts the window in
// front.
void Restack(Window& w, HWND insertAfter) {
    auto& list = WindowOf(w.parent) ? WindowOf(w.parent)->children : DesktopState().topLevels;
    auto it = std::find(list.begin(), list.end(), w.handle);
    if (it == list.end()) return;
    list.erase(it);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), w.handle);
    } else if (insertAfter == HWND_BOTTOM) {
        list.push_back(w.handle);
    } else {
        auto after = std::find(list.begin(), list.end(), insertAfter);
        list.insert(after == list.end() ? list.begin() : after + 1, w.handle);
    }
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) wp.x = w->rect.left, wp.y = w->rect.top;
    if (flags & SWP_NOSIZE) wp.cx = w->width(), wp.cy = w->height();
    if (!(flags & SWP_NOSENDCHANGING)) SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&wp));
    w = WindowOf(hwnd);
    if (!w) return FALSE;

    const RECT newRect = PlacedRect(wp.x, wp.y, wp.cx, wp.cy);
    const bool moved = newRect.left != w->rect.left || newRect.top != w->rect.top;
    const bool sized = newRect.right - newRect.left != w->width() || newRect.bottom - newRect.top != w->height();
    const bool restack = !(wp.flags & SWP_NOZORDER) && WindowOf(wp.hwndInsertAfter) != w;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool show = (wp.flags & SWP_SHOWWINDOW) && !wasVisible;
    const bool hide = (wp.flags & SWP_HIDEWINDOW) && wasVisible;
    const bool redraw = !(wp.flags & SWP_NOREDRAW);

    HWND surfaceRoot = SurfaceRootOf(hwnd);
    const Region before = VisibleRegion(hwnd, false);

    // A hidden window leaves its parent's nodes from the place it had.
    const int nodeIndex = hide && user::a11y::Listening() ? NodeIndexOf(hwnd) : -1;
    w->rect = newRect;
    WindowTreeChanged();
    if (restack) Restack(*w, wp.hwndInsertAfter);
    if (show) w->style |= WS_VISIBLE;
    if (hide) w->style &= ~WS_VISIBLE;
    if (show && !w->parent) {
        EnsureHostWindow(hwnd);
        if (!(w = WindowOf(hwnd))) return FALSE;
    }
    if (sized && w->surface) {
        DeleteObject(w->surface);
        w->surface = CreateHostSurface(w->width(), w->height());
    }
    if (w->hostWindow) {
        if (moved || sized) Host()->SetWindowRect(w->hostWindow, w->rect);
        if (show || hide) Host()->ShowWindow(w->hostWindow, show);
        if (restack && (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST))
            Host()->RaiseWindow(w->hostWindow);
    }

    const bool nowVisible = IsWindowVisible(hwnd);
    const bool isSurfaceRoot = w->hostWindow != 0;
    if ((moved || sized || show || hide || restack) && surfaceRoot && !isSurfaceRoot) {
        const Region after = VisibleRegion(hwnd, false);
        if (redraw || hide) ExposeSurfaceArea(surfaceRoot, before - after);
    }
    if (nowVisible && (redraw || show) && (sized || show || ((restack || moved) && !isSurfaceRoot)))
        InvalidateWindow(hwnd, Region(RECT{0, 0, w->width(), w->height()}), true, true);

    UINT changed = wp.flags;
    if (!moved) changed |= SWP_NOMOVE;
    if (!sized) changed |= SWP_NOSIZE;
    wp.flags = changed;
    if (show || hide) AnnounceShown(hwnd, show, show ? NodeIndexOf(hwnd) : nodeIndex);
    if ((moved || sized) && nowVisible && user::a11y::Listening()) {
        user::a11y::Event bounds;
        bounds.kind = user::a11y::Event::Kind::BoundsChanged;
        bounds.node = user::a11y::IdOf(hwnd);
        user::a11y::Announce(bounds);
    }
    if (moved || sized || show || hide || restack) SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&wp));
    return TRUE;
}

// The null insert-after equals HWND_TOP, so SWP_NOZORDER is what keeps a plain move from raising
// the window.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Children that cover themselves: a parent painting before its children leaves out the part that a child about to
// paint will cover with opaque fills anyway, so that those pixels are not erased first and painted over after.
//
// Nobody declares the cover: the graphics floor watches each paint DC (gdi::WatchCover) and tells whether one
// opaque fill took in the whole client area, so a subclass that paints less than its class did is seen as it is.
// A window is trusted on the strength of its last paint, and checked after the next: one that owed the cover and
// did not give it is no longer trusted, and its area is repainted from beneath.
#include "platform/user/window_state.h"

namespace user::detail {

namespace {

constexpr int kWorthLeaving = 128 * 128;

RECT RectAt(const Window& w, POINT at) { return RECT{at.x, at.y, at.x + w.width(), at.y + w.height()}; }

Region Covering(Window& c, POINT at);

// What the children of `w` (its client at `origin`) will cover, and in `all` (when given) their whole area.
Region ChildrenCover(const Window& w, POINT origin, Region* all) {
    Region covered;
    for (auto it = w.children.begin(); it != w.children.end(); ++it) {
        Window* c = WindowOf(*it);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        const POINT at{origin.x + c->rect.left, origin.y + c->rect.top};
        if (all) *all |= Region(RectAt(*c, at));
        // A small child is not worth it: each one left out makes the parent's clip more boxes to walk, which costs
        // more than the fill it saves.
        if (c->width() * c->height() < kWorthLeaving) continue;
        Region part = Covering(*c, at);
        if (part.Empty()) continue;
        // Where it clips its siblings, those above it (topmost first, so before it) paint there instead.
        if (c->style & WS_CLIPSIBLINGS)
            for (auto above = w.children.begin(); above != it; ++above)
                if (const Window* s = WindowOf(*above); s && (s->style & WS_VISIBLE))
                    part -= Region(RectAt(*s, POINT{origin.x + s->rect.left, origin.y + s->rect.top}));
        covered |= part;
    }
    return covered;
}

// What a window (its client at `at`) will cover when it paints: its pending update, if its last paint covered
// its client area and no shape cuts it, less its children's area where it leaves that out of its painting and
// they will not cover it themselves.
Region Covering(Window& c, POINT at) {
    if (!c.paintsWhole || c.shape || c.update.Empty()) return Region();
    Region part = c.update.Offset(at.x, at.y);
    if ((c.style & WS_CLIPCHILDREN) && !c.children.empty()) {
        Region all;
        const Region covered = ChildrenCover(c, at, &all);
        part -= all - covered;
    }
    if (!part.Empty()) c.coverOwed = true;
    return part;
}

}  // namespace

Region CoveredByChildren(const Window& w, POINT origin) {
    if (w.children.empty()) return Region();
    return ChildrenCover(w, origin, nullptr);
}

void SettleOwedCover(HWND hwnd) {
    Window* w = WindowOf(hwnd);
    if (!w || !w->coverOwed) return;
    w->coverOwed = false;
    w->paintsWhole = false;
    // What lay beneath it was left as it was: all of it is painted again, from the surface's root up.
    const HWND root = SurfaceRootOf(hwnd);
    if (!root || root == hwnd) return;
    const POINT onScreen = ClientOriginOnScreen(*w), surfaceOrigin = SurfaceOriginOf(root);
    ExposeSurfaceArea(root, Region(RectAt(*w, POINT{onScreen.x - surfaceOrigin.x, onScreen.y - surfaceOrigin.y})));
}

}  // namespace user::detail

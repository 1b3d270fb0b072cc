// Update regions, WM_PAINT, window DCs and window shapes, and handing painted areas to the host.
//
// Each host window has one surface that its whole family is drawn on. A window is painted straight onto it,
// clipped to its visible area; painting goes back to front (a parent before its children, lower siblings
// before higher ones), so invalidating an area invalidates whatever would be painted over it afterwards.
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/base/device_scale.h"
#include "platform/gdi/device.h"
#include "platform/user/window_state.h"

using namespace user::detail;

namespace user::detail {

namespace {

Region ClientArea(const Window& w) {
    const RECT client{0, 0, w.width(), w.height()};
    return w.shape ? *w.shape & client : Region(client);
}

void AddShown(Window& w, Region area, bool erase, bool allChildren, bool fromParent, HWND outside);

// Cuts the area to a shown window's and adds it there. `outside` (with its children) is left alone: the
// caller knows that it shows nowhere in the area.
void InvalidateShown(Window& w, Region area, bool erase, bool allChildren, bool fromParent, HWND outside) {
    if (w.handle == outside) return;
    const RECT client{0, 0, w.width(), w.height()}, bounds = area.Bounds();
    if (w.shape || bounds.left < 0 || bounds.top < 0 || bounds.right > client.right || bounds.bottom > client.bottom) {
        area &= client;
        if (w.shape) area &= *w.shape;
    }
    AddShown(w, std::move(area), erase, allChildren, fromParent, outside);
}

// Adds an area already within a shown window's to its update region and to whatever is painted over it
// afterwards. Sends no message, so the window tree stays as it is while this runs.
void AddShown(Window& w, Region area, bool erase, bool allChildren, bool fromParent, HWND outside) {
    if (area.Empty()) return;
    ++DesktopState().paintGains;
    if (erase) w.erasePending = true;

    // A parent that does not clip its children paints over them and whatever lies inside them (a child that
    // clips its own children included), so all of them must be painted again after it.
    if (!(w.style & WS_CLIPCHILDREN) || allChildren) {
        for (HWND c : w.children)
            if (Window* cw = WindowOf(c); cw && c != outside && (cw->style & WS_VISIBLE))
                InvalidateShown(*cw, area.Offset(-cw->rect.left, -cw->rect.top), erase, true, true, outside);
    }
    // Likewise siblings above this window, when it does not leave them out of its own painting. A parent
    // that gives all its children its own area with every descendant has given them more than this already.
    Window* p = WindowOf(w.parent);
    if (!(fromParent && allChildren) && p && !(w.style & WS_CLIPSIBLINGS)) {
        RECT bounds = area.Bounds();
        OffsetRect(&bounds, w.rect.left, w.rect.top);
        std::optional<Region> inParent;  // made for the first sibling it reaches
        for (HWND sib : p->children) {
            if (sib == w.handle) break;
            Window* sw = WindowOf(sib);
            RECT common;
            if (sw && sib != outside && (sw->style & WS_VISIBLE) && IntersectRect(&common, &sw->rect, &bounds)) {
                if (!inParent) inParent = area.Offset(w.rect.left, w.rect.top);
                InvalidateShown(*sw, inParent->Offset(-sw->rect.left, -sw->rect.top), erase, true, false, outside);
            }
        }
    }
    // The area is the window's own once the others have theirs. One that already waits to be painted (a shape
    // given again before the paint, say) adds nothing.
    if (w.update.Empty()) w.update = std::move(area);
    else if (!w.update.Covers(area)) w.update |= area;
}

}  // namespace

void InvalidateWindow(HWND hwnd, const Region& clientArea, bool erase, bool allChildren) {
    Window* w = WindowOf(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return;
    InvalidateShown(*w, clientArea, erase, allChildren, false, nullptr);
}

void ExposeSurfaceArea(HWND surfaceRoot, Region surfaceArea, HWND outside) {
    Window* w = WindowOf(surfaceRoot);
    if (!w || surfaceArea.Empty() || !IsWindowVisible(surfaceRoot)) return;
    InvalidateShown(*w, std::move(surfaceArea), true, true, false, outside);
}

namespace {

HWND FirstToPaint(HWND hwnd, HWND filter, bool inFilter) {
    Window* w = WindowOf(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    inFilter = inFilter || !filter || hwnd == filter;
    if (inFilter && (!w->update.Empty() || w->internalPaint)) return hwnd;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (HWND found = FirstToPaint(*it, filter, inFilter)) return found;
    return nullptr;
}

// The first window to paint from `at` on in painting order: `at` and what is inside it, then the windows
// painted after it, up through its ancestors. `at` and its ancestors are shown.
HWND FirstToPaintFrom(HWND at) {
    if (HWND found = FirstToPaint(at, nullptr, false)) return found;
    for (Window* w = WindowOf(at); w;) {
        Window* parent = WindowOf(w->parent);
        const std::vector<HWND>& siblings = parent ? parent->children : DesktopState().topLevels;
        // Siblings are kept topmost first and painted bottom first: those painted after w come before it.
        auto it = std::find(siblings.begin(), siblings.end(), w->handle);
        while (it != siblings.begin())
            if (HWND found = FirstToPaint(*--it, nullptr, false)) return found;
        w = parent;
    }
    return nullptr;
}

}  // namespace

HWND NextWindowToPaint(HWND filter) {
    State& s = DesktopState();
    if (filter) {
        for (auto it = s.topLevels.rbegin(); it != s.topLevels.rend(); ++it)
            if (HWND found = FirstToPaint(*it, filter, false)) return found;
        return nullptr;
    }
    // Painting goes in order, so the search resumes where the last one ended unless something before that
    // may have changed; a window painted over and over is not walked past every time.
    State::PaintCursor& cursor = s.paintCursor;
    const bool resume = cursor.at && WindowOf(cursor.at) && cursor.treeChanges == s.windowTreeChanges &&
                        cursor.paintGains == s.paintGains;
    HWND found = nullptr;
    if (resume) {
        found = FirstToPaintFrom(cursor.at);
    } else {
        for (auto it = s.topLevels.rbegin(); it != s.topLevels.rend() && !found; ++it)
            found = FirstToPaint(*it, nullptr, false);
    }
    if (found) cursor = State::PaintCursor{found, s.windowTreeChanges, s.paintGains};
    return found;
}

namespace {

void MarkSurfaceDirty(HWND surfaceRoot, const Region& surfaceArea) {
    Window* r = WindowOf(surfaceRoot);
    if (!r || surfaceArea.Empty()) return;
    // The host is given the box around what changed, so the box is all that is kept.
    RECT& box = DesktopState().dirty[r->hostWindow];
    const RECT bounds = surfaceArea.Bounds();
    UnionRect(&box, &box, &bounds);
}

}  // namespace

void MarkDirty(HWND hwnd, const Region& surfaceArea) { MarkSurfaceDirty(SurfaceRootOf(hwnd), surfaceArea); }

void PresentDirty() {
    State& s = DesktopState();
    if (s.dirty.empty()) return;
    auto dirty = std::move(s.dirty);
    s.dirty.clear();
    for (auto& [hostWindow, bounds] : dirty) {
        HWND root = user::WindowFromHostWindow(hostWindow);
        Window* r = WindowOf(root);
        if (!r || !r->surface) continue;
        const gdi::PixelView view = gdi::SurfacePixels(r->surface);
        if (!view.pixels) continue;
        const double scale = gdi::BitmapScale(r->surface);
        Region caret;
        const bool withCaret = CaretOverlay(root, caret);
        if (withCaret) caret = gdi::DeviceRegionOf(caret, scale);
        auto invert = [&] {
            for (const RECT& rc : caret.Rects())
                for (int y = std::max(0, rc.top); y < std::min(view.height, int(rc.bottom)); ++y)
                    for (int x = std::max(0, rc.left); x < std::min(view.width, int(rc.right)); ++x)
                        view.pixels[std::size_t(y) * std::size_t(view.stride) + std::size_t(x)] ^= 0x00FFFFFF;
        };
        if (withCaret) invert();
        RECT box = orvel::DeviceRect(bounds, scale);
        box.left = std::max<LONG>(box.left, 0);
        box.top = std::max<LONG>(box.top, 0);
        box.right = std::min<LONG>(box.right, view.width);
        box.bottom = std::min<LONG>(box.bottom, view.height);
        const bool shown = box.right > box.left && box.bottom > box.top;
        if (shown) Host()->Present(hostWindow, host::PixelsRef{view.pixels, view.width, view.height, view.stride}, box);
        // The caret is shown, never kept: the surface holds only what the windows painted.
        if (withCaret) invert();
        if (shown && !r->framePresented) {
            r->framePresented = true;
            if (r->iconWaits) ShowHostIcon(*r);
            r->iconWaits = false;
        }
    }
}

}  // namespace user::detail

double user::WindowScale(HWND hwnd) {
    const Window* root = WindowOf(SurfaceRootOf(hwnd));
    return root && root->surface ? gdi::BitmapScale(root->surface) : Host()->Scale();
}

namespace user::detail {

void ForgetPaintState(Window& w) {
    if (w.shapeHandle) DeleteObject(w.shapeHandle);
    w.shapeHandle = nullptr;
    w.shape.reset();
    WindowTreeChanged();
    w.update.Clear();
    State& s = DesktopState();
    for (auto it = s.windowDCs.begin(); it != s.windowDCs.end();)
        it = it->second == w.handle ? s.windowDCs.erase(it) : std::next(it);
}

}  // namespace user::detail

namespace {

Region AreaFromRect(HWND hwnd, LPCRECT rect) {
    Window* w = WindowOf(hwnd);
    if (!w) return Region();
    return rect ? Region(*rect) : Region(RECT{0, 0, w->width(), w->height()});
}

void InvalidateEverything(bool erase) {
    const std::vector<HWND> tops = DesktopState().topLevels;
    for (HWND t : tops)
        if (Window* w = WindowOf(t)) InvalidateWindow(t, Region(RECT{0, 0, w->width(), w->height()}), erase, true);
}

void Validate(HWND hwnd, const Region& area) {
    Window* w = WindowOf(hwnd);
    if (!w) return;
    w->update -= area;
    ++w->validations;
    if (w->update.Empty()) w->erasePending = false;
}

// Paints hwnd and everything inside it that waits to be painted, back to front.
void PaintNow(HWND hwnd) {
    for (int guard = 0; guard < 10000; ++guard) {
        HWND next = NextWindowToPaint(hwnd);
        if (!next) return;
        MSG m{next, WM_PAINT, 0, 0, Now(), DesktopState().cursorPos};
        DispatchMessage(&m);
    }
}

HDC MakeSurfaceDC(const SurfacePlacement& place, Region clip) {
    return gdi::CreateSurfaceDC(WindowOf(place.root)->surface, place.origin, std::move(clip));
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    if (!hwnd) {
        InvalidateEverything(erase);
        return TRUE;
    }
    if (!WindowOf(hwnd)) return FALSE;
    InvalidateWindow(hwnd, AreaFromRect(hwnd, rect), erase, false);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    if (!WindowOf(hwnd)) return FALSE;
    if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
    InvalidateWindow(hwnd, gdi::RegionOf(rgn), erase, false);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
    if (!WindowOf(hwnd)) return FALSE;
    Validate(hwnd, AreaFromRect(hwnd, rect));
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    if (!WindowOf(hwnd)) return FALSE;
    Validate(hwnd, rgn ? gdi::RegionOf(rgn) : AreaFromRect(hwnd, nullptr));
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->update.Bounds();
    if (erase && w->erasePending && !w->update.Empty()) {
        HDC dc = GetDC(hwnd);
        w = WindowOf(hwnd);
        if (w) w->erasePending = SendMessage(hwnd, WM_ERASEBKGND, WPARAM(dc), 0) == 0;
        ReleaseDC(hwnd, dc);
        w = WindowOf(hwnd);
    }
    return w && !w->update.Empty();
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = WindowOf(hwnd);
    if (!w || !rgn) return ERROR;
    HRGN copy = gdi::CreateRegionHandle(w->update);
    CombineRgn(rgn, copy, nullptr, RGN_COPY);
    DeleteObject(copy);
    GetUpdateRect(hwnd, nullptr, erase);
    w = WindowOf(hwnd);
    if (!w) return ERROR;
    return w->update.Complexity();
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    if (!w->update.Empty() || w->internalPaint) {
        MSG m{hwnd, WM_PAINT, 0, 0, Now(), DesktopState().cursorPos};
        DispatchMessage(&m);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN rgn, UINT flags) {
    if (!hwnd) {
        if (flags & RDW_INVALIDATE) InvalidateEverything((flags & RDW_ERASE) != 0);
        if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(nullptr);
        return TRUE;
    }
    Window* w = WindowOf(hwnd);
    if (!w) return FALSE;
    const Region area = rgn ? gdi::RegionOf(rgn) : AreaFromRect(hwnd, rect);
    if (flags & RDW_INVALIDATE) InvalidateWindow(hwnd, area, (flags & RDW_ERASE) != 0, (flags & RDW_ALLCHILDREN) != 0);
    if (flags & RDW_INTERNALPAINT) {
        w->internalPaint = true;
        ++DesktopState().paintGains;
    }
    if (flags & RDW_VALIDATE) Validate(hwnd, area);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = WindowOf(hwnd);
    if (!w || !ps) return nullptr;
    *ps = PAINTSTRUCT{};
    // The update region is taken over, not copied: it is empty from here on.
    Region paint = std::move(w->update) & RECT{0, 0, w->width(), w->height()};
    const RECT paintBounds = paint.Bounds();
    const bool erase = w->erasePending;
    w->update.Clear();
    ++w->validations;
    w->erasePending = false;
    w->internalPaint = false;

    SurfacePlacement place;
    HDC dc = nullptr;
    if (PlaceOnSurface(hwnd, (w->style & WS_CLIPCHILDREN) != 0, place)) {
        Region clip = place.visible & std::move(paint).Offset(place.origin.x, place.origin.y);
        // What children about to paint will cover is left to them: it would be erased here and painted over.
        if (!(w->style & WS_CLIPCHILDREN)) {
            Region covered = CoveredByChildren(*w, place.origin);
            if (!covered.Empty()) clip -= covered;
        }
        MarkSurfaceDirty(place.root, clip);
        dc = MakeSurfaceDC(place, std::move(clip));
        gdi::WatchCover(dc, RECT{0, 0, w->width(), w->height()});
        w->paintDC = dc;
    } else {
        dc = CreateCompatibleDC(nullptr);  // the window shows nowhere: its painting goes nowhere
    }
    ps->hdc = dc;
    ps->rcPaint = paintBounds;
    ps->fErase = FALSE;
    if (erase && dc) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, WPARAM(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return FALSE;
    if (Window* w = WindowOf(hwnd); w && w->paintDC == ps->hdc) {
        w->paintDC = nullptr;
        w->paintsWhole = gdi::Covered(ps->hdc);
        if (w->paintsWhole) w->coverOwed = false;
    }
    DeleteDC(ps->hdc);
    return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    if (!hwnd || hwnd == DesktopHandle()) return CreateCompatibleDC(nullptr);
    Window* w = WindowOf(hwnd);
    if (!w) return nullptr;
    SurfacePlacement place;
    const bool clipChildren = (w->style & WS_CLIPCHILDREN) || (flags & DCX_CLIPCHILDREN);
    if (!PlaceOnSurface(hwnd, clipChildren, place)) return CreateCompatibleDC(nullptr);
    if (clip) place.visible &= gdi::RegionOf(clip).Offset(place.origin.x, place.origin.y);
    HDC dc = MakeSurfaceDC(place, place.visible);
    if (dc) {
        DesktopState().windowDCs[dc] = hwnd;
        MarkSurfaceDirty(place.root, place.visible);
    }
    return dc;
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, 0); }
HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW); }

int ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc) return 0;
    State& s = DesktopState();
    auto it = s.windowDCs.find(dc);
    if (it != s.windowDCs.end()) {
        // Drawing may have happened anywhere in the visible area since GetDC.
        if (WindowOf(it->second)) MarkDirty(it->second, VisibleRegion(it->second, false));
        s.windowDCs.erase(it);
    }
    return DeleteDC(dc) ? 1 : 0;
}

int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    // The region is read in place, so that the same shape again (as a button that clips itself gives it on
    // every paint) is not copied: then nothing moves.
    const Region& given = gdi::RegionIn(rgn);
    const bool same = rgn ? w->shape && *w->shape == given : !w->shape;
    std::optional<Region> shape;
    if (rgn && !same) shape = given;
    if (w->shapeHandle && w->shapeHandle != rgn) DeleteObject(w->shapeHandle);
    w->shapeHandle = rgn;
    if (same) {
        if (redraw) InvalidateWindow(hwnd, ClientArea(*w), true, true);
        return 1;
    }

    // What the window covers before and after, compared once: the part it gives up shows what lies beneath
    // it, and the part it takes on has never been painted for it.
    const RECT client{0, 0, w->width(), w->height()};
    const Region whole(client);
    Region::Change change = Region::Between(w->shape ? *w->shape : whole, shape ? *shape : whole, client);
    w->shape = std::move(shape);
    WindowTreeChanged();

    HWND surfaceRoot = SurfaceRootOf(hwnd);
    if (surfaceRoot && !w->hostWindow && !change.lost.Empty()) {
        // Where the windows around it let its rectangle show does not depend on its shape.
        const POINT onScreen = ClientOriginOnScreen(*w), surfaceOrigin = SurfaceOriginOf(surfaceRoot);
        Region uncovered = std::move(change.lost).Offset(onScreen.x - surfaceOrigin.x, onScreen.y - surfaceOrigin.y);
        uncovered &= VisibleRegion(hwnd, false, false);
        ExposeSurfaceArea(surfaceRoot, std::move(uncovered), hwnd);  // the window itself now shows nowhere there
    }
    if (redraw) InvalidateWindow(hwnd, ClientArea(*w), true, true);
    else if (IsWindowVisible(hwnd))
        // Area the shape takes on has never been painted for this window; leaving it would show stale pixels.
        AddShown(*w, std::move(change.gained), true, true, false, nullptr);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn) {
    Window* w = WindowOf(hwnd);
    if (!w || !rgn || !w->shape) return ERROR;
    HRGN copy = gdi::CreateRegionHandle(*w->shape);
    const int result = CombineRgn(rgn, copy, nullptr, RGN_COPY);
    DeleteObject(copy);
    return result;
}

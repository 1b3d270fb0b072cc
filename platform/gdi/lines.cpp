// Lines, frames, ellipses and arcs with solid pens. A line never draws its end point. A pen wider than one
// pixel is centred on the path: each path pixel becomes a square of the pen's width, reaching one pixel
// further up and left than down and right when the width is even.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/gdi/raster.h"
#include "platform/gdi/shapes.h"

using namespace gdi::detail;

namespace {

struct PenInfo {
    bool visible = false;
    int width = 1;
    COLORREF color = 0;
    bool insideFrame = false;
};

PenInfo PenOf(const DeviceContext& dc) {
    PenInfo info;
    if (Pen* p = GetPen(dc.state.pen); p && p->style != PS_NULL) {
        info.visible = true;
        info.width = std::max(1, p->width);
        info.color = p->color;
        info.insideFrame = p->style == PS_INSIDEFRAME;
    }
    return info;
}

// Lines this long are cut to the drawable area first; shorter ones are walked whole so that every pixel
// lies exactly where the whole line puts it.
constexpr long long kLongLine = 1 << 16;
constexpr double kFar = double(1 << 17);

// Cuts the segment to the square of side 2 * kFar around the origin (Liang-Barsky); false when nothing is left.
bool CutToDrawable(POINT& from, POINT& to) {
    double t0 = 0, t1 = 1;
    const double x0 = from.x, y0 = from.y, dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 + kFar, kFar - x0, y0 + kFar, kFar - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    to = POINT{LONG(std::lround(x0 + t1 * dx)), LONG(std::lround(y0 + t1 * dy))};
    from = POINT{LONG(std::lround(x0 + t0 * dx)), LONG(std::lround(y0 + t0 * dy))};
    return true;
}

// Appends the pixels from `from` towards `to`, without `to` itself.
void LinePixels(POINT from, POINT to, std::vector<POINT>& out) {
    if (std::llabs((long long)to.x - from.x) > kLongLine || std::llabs((long long)to.y - from.y) > kLongLine)
        if (!CutToDrawable(from, to)) return;
    int x = from.x, y = from.y;
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    while (x != to.x || y != to.y) {
        out.push_back(POINT{x, y});
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Draws path pixels (DC coordinates) with the pen.
void Stroke(DeviceContext& dc, const PenInfo& pen, const std::vector<POINT>& path) {
    if (!pen.visible || path.empty()) return;
    std::vector<POINT> device;
    device.reserve(path.size());
    for (const POINT& p : path) device.push_back(POINT{p.x + dc.origin.x, p.y + dc.origin.y});
    if (pen.width == 1) {
        PlotPixels(dc, device, pen.color);
        return;
    }
    const int lo = -(pen.width / 2);
    for (const POINT& p : device)
        FillDeviceRect(dc, BitmapToDevice(dc, RECT{p.x + lo, p.y + lo, p.x + lo + pen.width, p.y + lo + pen.width}),
                       pen.color);
}

RECT Normalized(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return RECT{l, t, r, b};
}

// The outline of the ellipse inscribed in `box`: the pixels of the filled ellipse that touch its outside.
std::vector<POINT> EllipseOutline(const RECT& box) {
    std::vector<POINT> out;
    const std::vector<RowSpan> rows = RoundedRows(box, box.right - box.left, box.bottom - box.top);
    auto inside = [&](int x, int y) {
        const int i = y - box.top;
        if (i < 0 || i >= int(rows.size())) return false;
        return x >= rows[std::size_t(i)].left && x < rows[std::size_t(i)].right;
    };
    for (int i = 0; i < int(rows.size()); ++i) {
        const int y = box.top + i;
        for (int x = rows[std::size_t(i)].left; x < rows[std::size_t(i)].right; ++x)
            if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1))
                out.push_back(POINT{x, y});
    }
    return out;
}

void FillInterior(DeviceContext& dc, const RECT& rc) {
    if (const std::optional<COLORREF> brush = BrushColor(ToHandle<HBRUSH>(dc.state.brush)))
        FillDeviceRect(dc, ToDevice(dc, rc), *brush);
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !position) return FALSE;
    *position = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    std::vector<POINT> path;
    LinePixels(dc->state.position, POINT{x, y}, path);
    Stroke(*dc, PenOf(*dc), path);
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !points || count < 2) return FALSE;
    std::vector<POINT> path;
    for (int i = 0; i + 1 < count; ++i) LinePixels(points[i], points[i + 1], path);
    Stroke(*dc, PenOf(*dc), path);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !points || count < 2) return FALSE;
    // Alternate fill: a pixel is inside when a ray from its centre crosses the outline an odd number of times.
    if (const std::optional<COLORREF> brush = BrushColor(ToHandle<HBRUSH>(dc->state.brush))) {
        LONG top = points[0].y, bottom = points[0].y;
        for (int i = 1; i < count; ++i) top = std::min(top, points[i].y), bottom = std::max(bottom, points[i].y);
        // Only the rows the clip can show are scanned.
        const RECT clip = LogicalClip(*dc).Bounds();
        top = std::max<LONG>(top, clip.top - dc->origin.y);
        bottom = std::min<LONG>(bottom, clip.bottom - dc->origin.y);
        std::vector<double> xs;
        for (LONG y = top; y < bottom; ++y) {
            const double cy = y + 0.5;
            xs.clear();
            for (int i = 0; i < count; ++i) {
                const POINT a = points[i], b = points[(i + 1) % count];
                if ((a.y <= cy) == (b.y <= cy)) continue;
                xs.push_back(a.x + (cy - a.y) * double(b.x - a.x) / double(b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                const LONG x0 = LONG(std::ceil(xs[i] - 0.5)), x1 = LONG(std::ceil(xs[i + 1] - 0.5));
                FillDeviceRect(*dc, ToDevice(*dc, RECT{x0, y, x1, y + 1}), *brush);
            }
        }
    }
    std::vector<POINT> path;
    for (int i = 0; i < count; ++i) LinePixels(points[i], points[(i + 1) % count], path);
    Stroke(*dc, PenOf(*dc), path);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    const RECT r = Normalized(left, top, right, bottom);
    const PenInfo pen = PenOf(*dc);
    if (!pen.visible) {
        // Without a pen the filled area stops one pixel short at the right and the bottom.
        FillInterior(*dc, RECT{r.left, r.top, r.right - 1, r.bottom - 1});
        return TRUE;
    }
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
    FillInterior(*dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    RECT frame{r.left, r.top, r.right - 1, r.bottom - 1};  // path corners, inclusive
    if (pen.insideFrame && pen.width > 1) InflateRect(&frame, -(pen.width / 2), -(pen.width / 2));
    std::vector<POINT> path;
    const POINT tl{frame.left, frame.top}, tr{frame.right, frame.top}, br{frame.right, frame.bottom},
        bl{frame.left, frame.bottom};
    LinePixels(tl, tr, path);
    LinePixels(tr, br, path);
    LinePixels(br, bl, path);
    LinePixels(bl, tl, path);
    if (path.empty()) path.push_back(tl);
    Stroke(*dc, pen, path);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    const RECT box = Normalized(left, top, right, bottom);
    if (const std::optional<COLORREF> brush = BrushColor(ToHandle<HBRUSH>(dc->state.brush))) {
        const std::vector<RowSpan> rows = RoundedRows(box, box.right - box.left, box.bottom - box.top);
        for (std::size_t i = 0; i < rows.size(); ++i)
            FillDeviceRect(*dc,
                           ToDevice(*dc, RECT{rows[i].left, LONG(box.top + i), rows[i].right, LONG(box.top + i + 1)}),
                           *brush);
    }
    Stroke(*dc, PenOf(*dc), EllipseOutline(box));
    return TRUE;
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    const RECT box = Normalized(left, top, right, bottom);
    if (box.right - box.left < 1 || box.bottom - box.top < 1) return TRUE;
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    // Angles grow counter-clockwise as seen on the screen, where y grows downward.
    auto angleOf = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
    constexpr double kTurn = 2 * std::numbers::pi;
    auto sweepFrom = [&](double from, double to) { return std::fmod(to - from + 2 * kTurn, kTurn); };
    const double start = angleOf(xStart, yStart);
    double sweep = sweepFrom(start, angleOf(xEnd, yEnd));
    if (sweep < 1e-12) sweep = kTurn;  // the same radial twice: the whole ellipse
    std::vector<POINT> path;
    for (const POINT& p : EllipseOutline(box))
        if (sweepFrom(start, angleOf(p.x + 0.5, p.y + 0.5)) <= sweep + 1e-9) path.push_back(p);
    Stroke(*dc, PenOf(*dc), path);
    return TRUE;
}

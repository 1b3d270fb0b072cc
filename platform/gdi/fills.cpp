// Pixels, fills and frames.
#include <algorithm>

#include "platform/gdi/device.h"
#include "platform/gdi/raster.h"

using namespace gdi::detail;

// The DC's origin turns client coordinates into surface ones. A point outside the bitmap or the
// clip gives CLR_INVALID, as a bad handle does.
COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return CLR_INVALID;
    const int dx = x + dc->origin.x, dy = y + dc->origin.y;
    Bitmap& target = *TargetOf(*dc);
    if (dx < 0 || dy < 0 || dx >= target.logicalWidth || dy >= target.logicalHeight ||
        !LogicalClip(*dc).Contains(dx, dy))
        return CLR_INVALID;
    // On a scaled bitmap a logical pixel is not one array element, so the index has to be looked
    // up. Otherwise logical and device pixels coincide.
    const std::size_t i = target.Scaled() ? DevicePixelIndex(target, dx, dy) : std::size_t(dy) * target.width + std::size_t(dx);
    if (target.IsMono()) return target.bits[i] ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return ToColorRef(target.pixels[i]);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return CLR_INVALID;
    const int dx = x + dc->origin.x, dy = y + dc->origin.y;
    Bitmap& target = *TargetOf(*dc);
    if (dx < 0 || dy < 0 || dx >= target.logicalWidth || dy >= target.logicalHeight ||
        !LogicalClip(*dc).Contains(dx, dy))
        return CLR_INVALID;
    // The origin is already added here, so the point is in surface coordinates.
    const POINT p{dx, dy};
    PlotPixels(*dc, std::span(&p, 1), color);
    if (target.IsMono()) return ToMonoBit(color) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // Dropping the top byte also keeps a successful result from ever equalling CLR_INVALID, which
    // SetPixelV relies on.
    return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !rect) return FALSE;
    const std::optional<COLORREF> color = BrushColor(brush);
    // A brush that yields no colour fails the call before anything is drawn.
    if (!color) return FALSE;
    FillDeviceRect(*dc, ToDevice(*dc, *rect), *color);
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !rect) return FALSE;
    const std::optional<COLORREF> color = BrushColor(brush);
    if (!color) return FALSE;
    const RECT& r = *rect;
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    // The top and bottom rows take the full width and the sides leave out the corners. For a 10 x
    // 5 rectangle at 0,0 these are rows 0 and 4, then columns 0 and 9 over rows 1 to 3.
    FillDeviceRect(*dc, ToDevice(*dc, RECT{r.left, r.top, r.right, r.top + 1}), *color);
    FillDeviceRect(*dc, ToDevice(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}), *color);
    FillDeviceRect(*dc, ToDevice(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}), *color);
    FillDeviceRect(*dc, ToDevice(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}), *color);
    return TRUE;
}

BOOL gdi::FillSolidBoxes(HDC hdc, std::span<const SolidBox> boxes) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    // Where boxes overlap, the later one shows. An empty span still returns TRUE.
    for (const SolidBox& box : boxes) FillDeviceRect(*dc, ToDevice(*dc, box.rect), box.color);
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !rect) return FALSE;
    // DSTINVERT uses only the destination, so the pattern colour passed is a mere filler.
    PatternDeviceRect(*dc, ToDevice(*dc, *rect), 0, DSTINVERT);
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    DeviceContext* dc = DeviceContextOf(hdc);
    RegionObject* region = GetRegion(rgn);
    if (!dc || !region) return FALSE;
    const std::optional<COLORREF> color = BrushColor(brush);
    if (!color) return FALSE;
    // Translate works in place, so it is done on a copy and the caller's region keeps its own
    // coordinates.
    Region device = region->set;
    device.Translate(dc->origin.x, dc->origin.y);
    FillDeviceRegion(*dc, std::move(device), *color);
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    RECT r{x, y, x + width, y + height};
    // Negative extents reach left or up from the start: x = 10 with width -4 covers 6 to 10.
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    // Unlike FillRect, a brush without a colour does not fail the call but counts as 0, since
    // operations such as BLACKNESS and DSTINVERT need no brush.
    const std::optional<COLORREF> brush = BrushColor(ToHandle<HBRUSH>(dc->state.brush));
    PatternDeviceRect(*dc, ToDevice(*dc, r), brush.value_or(0), rop);
    return TRUE;
}

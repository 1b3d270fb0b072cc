// The pixel engine under every primitive. Each primitive begins the same way: translate to bitmap
// coordinates, intersect with the DC's effective clip, return early if nothing is left, then walk the
// clip's boxes and call the rectangle version.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/device_scale.h"
#include "platform/gdi/objects.h"

namespace gdi::detail {

// A rectangle in DC coordinates in the device pixels of the DC's bitmap.
inline RECT ToDevice(DeviceContext& dc, RECT rc) {
    // Moved as OffsetRect moves it (wrapping at the ends of an int), without a call.
    auto moved = [](LONG v, LONG by) { return LONG(std::uint32_t(v) + std::uint32_t(by)); };
    rc = RECT{moved(rc.left, dc.origin.x), moved(rc.top, dc.origin.y), moved(rc.right, dc.origin.x),
              moved(rc.bottom, dc.origin.y)};
    return GridOf(dc).Rect(rc);
}
// The same for a rectangle already in the bitmap's logical pixels.
inline RECT BitmapToDevice(DeviceContext& dc, const RECT& rc) { return GridOf(dc).Rect(rc); }

// Calls f(box) for every box of the clip inside `deviceRect` (bitmap coordinates).
template <class F>
void ForEachClipBox(DeviceContext& dc, const RECT& deviceRect, F&& f) {
    if (deviceRect.right <= deviceRect.left || deviceRect.bottom <= deviceRect.top) return;
    for (const pixman_box32_t& b : EffectiveClip(dc).Boxes()) {
        RECT box{std::max<LONG>(b.x1, deviceRect.left), std::max<LONG>(b.y1, deviceRect.top),
                 std::min<LONG>(b.x2, deviceRect.right), std::min<LONG>(b.y2, deviceRect.bottom)};
        if (box.right > box.left && box.bottom > box.top) f(box);
    }
}

// A raster operation of three operands (pattern, source, destination), bit by bit, for any ROP3 code.
inline std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    switch (code) {
        case 0xCC:
            return s;
        case 0xF0:
            return p;
        case 0x00:
            return 0;
        case 0xFF:
            return ~0u;
        case 0x88:
            return s & d;
        case 0xEE:
            return s | d;
        case 0x66:
            return s ^ d;
        case 0x55:
            return ~d;
        case 0x5A:
            return p ^ d;
        default:
            break;
    }
    std::uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code & (1 << i))) continue;
        const std::uint32_t tp = (i & 4) ? p : ~p;
        const std::uint32_t ts = (i & 2) ? s : ~s;
        const std::uint32_t td = (i & 1) ? d : ~d;
        r |= tp & ts & td;
    }
    return r;
}
inline std::uint8_t RopCode(DWORD rop) { return std::uint8_t((rop >> 16) & 0xFF); }
inline bool RopUsesSource(std::uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// Fills a box (bitmap coordinates, already clipped) with a colour.
void FillBox(Bitmap& target, const RECT& box, COLORREF color);
// Fills with a colour wherever the clip allows.
void FillDeviceRect(DeviceContext& dc, const RECT& deviceRect, COLORREF color);
// The region is in the bitmap's logical pixels.
void FillDeviceRegion(DeviceContext& dc, Region bitmapRegion, COLORREF color);
// Applies a pattern-and-destination raster operation to a rectangle.
void PatternDeviceRect(DeviceContext& dc, const RECT& deviceRect, COLORREF pattern, DWORD rop);
// Plots single pixels (the bitmap's logical pixels) in a colour, each one clipped: on a scaled bitmap each is
// the device pixels it covers.
void PlotPixels(DeviceContext& dc, std::span<const POINT> points, COLORREF color);
// Blends `color` over the pixel at `alpha` (0..255); clipping is the caller's.
void BlendPixel(Bitmap& target, int x, int y, COLORREF color, int alpha);
// Blends `color` (a pixel, x8r8g8b8) over the pixels [from, to) of `rows` rows of a colour bitmap, each at its
// coverage coverage[x] (0..255) of its row, as BlendPixel does one by one; several pixels at a time where the
// processor can. The rows and their coverage follow each other `rowStride` and `coverageStride` apart.
void BlendRows(std::uint32_t* row, std::size_t rowStride, const std::uint8_t* coverage, std::ptrdiff_t coverageStride,
               LONG from, LONG to, LONG rows, std::uint32_t color);

}  // namespace gdi::detail

#include "platform/gdi/raster.h"

#include <algorithm>
#include <cwchar>

namespace gdi::detail {

void FillBox(Bitmap& target, const RECT& box, COLORREF color) {
    if (target.IsMono()) {
        const std::uint8_t bit = ToMonoBit(color);
        for (LONG y = box.top; y < box.bottom; ++y) {
            std::uint8_t* row = target.bits.data() + std::size_t(y) * target.width;
            std::fill(row + box.left, row + box.right, bit);
        }
        return;
    }
    const std::uint32_t pixel = ToPixel(color);
    const LONG width = box.right - box.left, height = box.bottom - box.top;
    std::uint32_t* at = target.pixels.data() + std::size_t(box.top) * target.width + std::size_t(box.left);
    if (width == 1) {
        for (LONG y = 0; y < height; ++y, at += target.width) *at = pixel;
        return;
    }
    // Row by row with the C library's wide fill, which stores as many bytes at a time as the processor can (a
    // loop compiled for every x86-64 stores sixteen) and costs no dispatch (pixman_fill costs about a thousand
    // instructions a call). Pixels and wide characters are both 32 bits here.
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    if (width == target.width) {
        // Whole rows lie end to end: one call.
        std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pixel), std::size_t(width) * height);
        return;
    }
    for (LONG y = 0; y < height; ++y, at += target.width)
        std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pixel), std::size_t(width));
}

void FillDeviceRect(DeviceContext& dc, const RECT& deviceRect, COLORREF color) {
    Bitmap& target = *TargetOf(dc);
    ForEachClipBox(dc, deviceRect, [&](const RECT& box) { FillBox(target, box, color); });
}

void FillDeviceRegion(DeviceContext& dc, Region area, COLORREF color) {
    if (!GridOf(dc).Unit()) area = DeviceRegion(area, GridOf(dc));
    area &= EffectiveClip(dc);
    Bitmap& target = *TargetOf(dc);
    for (const pixman_box32_t& b : area.Boxes()) FillBox(target, RECT{b.x1, b.y1, b.x2, b.y2}, color);
}

void PatternDeviceRect(DeviceContext& dc, const RECT& deviceRect, COLORREF pattern, DWORD rop) {
    Bitmap& target = *TargetOf(dc);
    const std::uint8_t code = RopCode(rop);
    ForEachClipBox(dc, deviceRect, [&](const RECT& box) {
        if (target.IsMono()) {
            const std::uint32_t p = ToMonoBit(pattern) ? 1u : 0u;
            for (LONG y = box.top; y < box.bottom; ++y) {
                std::uint8_t* row = target.bits.data() + std::size_t(y) * target.width;
                for (LONG x = box.left; x < box.right; ++x) row[x] = std::uint8_t(Rop3(code, p, 0, row[x]) & 1);
            }
            return;
        }
        const std::uint32_t p = ToPixel(pattern);
        for (LONG y = box.top; y < box.bottom; ++y) {
            std::uint32_t* row = target.pixels.data() + std::size_t(y) * target.width;
            for (LONG x = box.left; x < box.right; ++x) row[x] = Rop3(code, p, 0, row[x]) & 0xFFFFFF;
        }
    });
}

void PlotPixels(DeviceContext& dc, std::span<const POINT> points, COLORREF color) {
    Bitmap& target = *TargetOf(dc);
    if (target.Scaled()) {
        // Runs of neighbours along a row or a column (a line's pixels come in order) are one fill each.
        for (std::size_t i = 0; i < points.size();) {
            RECT run{points[i].x, points[i].y, points[i].x + 1, points[i].y + 1};
            std::size_t j = i + 1;
            for (; j < points.size(); ++j) {
                const POINT& q = points[j];
                if (q.y == run.top && run.bottom == run.top + 1 && (q.x == run.right || q.x == run.left - 1))
                    run.left = std::min<LONG>(run.left, q.x), run.right = std::max<LONG>(run.right, q.x + 1);
                else if (q.x == run.left && run.right == run.left + 1 && (q.y == run.bottom || q.y == run.top - 1))
                    run.top = std::min<LONG>(run.top, q.y), run.bottom = std::max<LONG>(run.bottom, q.y + 1);
                else break;
            }
            FillDeviceRect(dc, BitmapToDevice(dc, run), color);
            i = j;
        }
        return;
    }
    const Region& clip = EffectiveClip(dc);
    if (clip.Empty()) return;
    const RECT bounds = clip.Bounds();
    const bool simple = clip.Boxes().size() == 1;
    const std::uint32_t pixel = ToPixel(color);
    const std::uint8_t bit = ToMonoBit(color);
    for (const POINT& p : points) {
        if (p.x < bounds.left || p.x >= bounds.right || p.y < bounds.top || p.y >= bounds.bottom) continue;
        if (!simple && !clip.Contains(p.x, p.y)) continue;
        const std::size_t i = std::size_t(p.y) * target.width + std::size_t(p.x);
        if (target.IsMono()) target.bits[i] = bit;
        else target.pixels[i] = pixel;
    }
}

void BlendPixel(Bitmap& target, int x, int y, COLORREF color, int alpha) {
    if (alpha <= 0) return;
    const std::size_t i = std::size_t(y) * target.width + std::size_t(x);
    if (target.IsMono()) {
        if (alpha >= 128) target.bits[i] = ToMonoBit(color);
        return;
    }
    if (alpha >= 255) {
        target.pixels[i] = ToPixel(color);
        return;
    }
    const std::uint32_t d = target.pixels[i];
    const std::uint32_t s = ToPixel(color);
    // Each channel moves from the old value towards the new one by alpha/255 of the way, rounded to the
    // nearest. Every pixel of every glyph comes through here, so the division is the exact multiply-and-shift
    // form of n / 255 for every n below 65536 (alpha is 1..254 here).
    const auto a = std::uint32_t(alpha);
    auto part = [a](std::uint32_t diff) { return ((diff * a + 127u) * 0x8081u) >> 23; };
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
        out |= (sc >= dc ? dc + part(sc - dc) : dc - part(dc - sc)) << shift;
    }
    target.pixels[i] = out;
}

}  // namespace gdi::detail

#include "platform/gdi/glyph_mask.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/face_file.h"
#include "platform/gdi/raster.h"

namespace gdi::detail {
namespace {

// A kept picture is at most this many pixels; an edit field's 30,000-character line is drawn glyph by glyph.
constexpr long long kLargestMask = 1 << 20;

struct Source {
    const std::uint8_t* coverage;
    const std::uint32_t* color;  // may be null
    int stride;
    int x, y;  // bitmap coordinates of the source's first pixel
};

// Each channel moves from the old value towards the text colour by coverage/255 of the way, rounded to the
// nearest, as BlendPixel does, without a call per pixel.
void BlendBox(Bitmap& target, const RECT& box, const Source& src, COLORREF textColor) {
    const std::uint32_t s = ToPixel(textColor);
    for (LONG py = box.top; py < box.bottom; ++py) {
        const std::ptrdiff_t srcRow = std::ptrdiff_t(py - src.y) * src.stride;
        const std::uint8_t* cov = src.coverage + srcRow;
        const std::uint32_t* col = src.color ? src.color + srcRow : nullptr;
        if (target.IsMono() || col) {
            for (LONG px = box.left; px < box.right; ++px) {
                if (col && col[px - src.x]) {
                    const std::uint32_t c = col[px - src.x];
                    BlendPixel(target, px, py, RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF), int(c >> 24));
                } else {
                    BlendPixel(target, px, py, textColor, cov[px - src.x]);
                }
            }
            continue;
        }
        std::uint32_t* row = target.pixels.data() + std::size_t(py) * target.width;
        for (LONG px = box.left; px < box.right; ++px) {
            const std::uint32_t a = cov[px - src.x];
            if (a == 0) continue;
            if (a == 255) {
                row[px] = s;
                continue;
            }
            const std::uint32_t d = row[px];
            std::uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
                const std::uint32_t diff = sc >= dc ? sc - dc : dc - sc;
                const std::uint32_t part = ((diff * a + 127u) * 0x8081u) >> 23;
                out |= (sc >= dc ? dc + part : dc - part) << shift;
            }
            row[px] = out;
        }
    }
}

// Where the line's glyphs reach, from its left end on the baseline.
RECT InkBounds(const ShapedText& line) {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const PlacedGlyph& g : line.glyphs) {
        const RenderedGlyph& r = g.face->Render(g.glyph);
        if (r.width == 0 || r.height == 0) continue;
        const int gx = g.x + r.left, gy = g.y - r.top;
        box = RECT{std::min<LONG>(box.left, gx), std::min<LONG>(box.top, gy), std::max<LONG>(box.right, gx + r.width),
                   std::max<LONG>(box.bottom, gy + r.height)};
    }
    return box.left < box.right ? box : RECT{0, 0, 0, 0};
}

std::shared_ptr<const GlyphMask> MakeMask(const ShapedText& line) {
    auto mask = std::make_shared<GlyphMask>();
    mask->tooLarge = line.glyphs.size() > 4096;
    if (mask->tooLarge) return mask;
    const RECT box = InkBounds(line);
    mask->left = box.left;
    mask->top = box.top;
    mask->width = box.right - box.left;
    mask->height = box.bottom - box.top;
    mask->tooLarge = (long long)mask->width * mask->height > kLargestMask;
    if (mask->tooLarge) return mask;
    mask->coverage.assign(std::size_t(mask->width) * std::size_t(mask->height), 0);
    for (const PlacedGlyph& g : line.glyphs) {
        const RenderedGlyph& r = g.face->Render(g.glyph);
        const int ox = g.x + r.left - mask->left, oy = g.y - r.top - mask->top;
        if (!r.color.empty() && mask->color.empty()) mask->color.assign(mask->coverage.size(), 0);
        for (int y = 0; y < r.height; ++y) {
            const std::size_t to = std::size_t(oy + y) * mask->width + std::size_t(ox);
            const std::size_t from = std::size_t(y) * r.width;
            for (int x = 0; x < r.width; ++x) {
                if (!r.color.empty()) {
                    if (r.color[from + x]) mask->color[to + x] = r.color[from + x];
                    continue;
                }
                const std::uint8_t b = r.coverage[from + x];
                if (b == 0) continue;
                if (mask->coverage[to + x] == 0) mask->coverage[to + x] = b;
                else mask->overlaps.push_back({ox + x, oy + y, b});
            }
        }
    }
    return mask;
}

void DrawGlyphByGlyph(DeviceContext& dc, const ShapedText& line, int ox, int oy, COLORREF color, const RECT& limit) {
    Bitmap& target = *TargetOf(dc);
    for (const PlacedGlyph& g : line.glyphs) {
        // Glyphs far outside the limit are passed over without rendering them.
        const long long pen = (long long)ox + g.x;
        if (pen > (long long)limit.right + 256 || pen + g.advance < (long long)limit.left - 256) continue;
        const RenderedGlyph& r = g.face->Render(g.glyph);
        if (r.width == 0 || r.height == 0) continue;
        const int gx = ox + g.x + r.left, gy = oy + g.y - r.top;
        RECT box{gx, gy, gx + r.width, gy + r.height};
        if (!IntersectRect(&box, &box, &limit)) continue;
        const Source src{r.coverage.data(), r.color.empty() ? nullptr : r.color.data(), r.width, gx, gy};
        ForEachClipBox(dc, box, [&](const RECT& b) { BlendBox(target, b, src, color); });
    }
}

}  // namespace

void DrawShapedLine(DeviceContext& dc, const ShapedText& line, int x, int baseline, COLORREF color, const RECT& limit) {
    if (line.glyphs.empty()) return;
    const int ox = x + dc.origin.x, oy = baseline + dc.origin.y;
    if (!line.mask) line.mask = MakeMask(line);
    if (line.mask->tooLarge) {
        DrawGlyphByGlyph(dc, line, ox, oy, color, limit);
        return;
    }
    const GlyphMask& m = *line.mask;
    const int mx = ox + m.left, my = oy + m.top;
    RECT box{mx, my, mx + m.width, my + m.height};
    if (!IntersectRect(&box, &box, &limit)) return;
    const Source src{m.coverage.data(), m.color.empty() ? nullptr : m.color.data(), m.width, mx, my};
    Bitmap& target = *TargetOf(dc);
    ForEachClipBox(dc, box, [&](const RECT& b) {
        BlendBox(target, b, src, color);
        for (const GlyphMask::Overlap& o : m.overlaps) {
            const int px = mx + o.x, py = my + o.y;
            if (px >= b.left && px < b.right && py >= b.top && py < b.bottom) BlendPixel(target, px, py, color, o.coverage);
        }
    });
}

}  // namespace gdi::detail

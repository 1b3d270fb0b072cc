#include "platform/gdi/glyph_mask.h"

#include <algorithm>
#include <climits>
#include <cstring>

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

// The mask over one clip box, without a call per pixel on colour targets: all its rows in one call.
void BlendBox(Bitmap& target, const RECT& box, const Source& src, COLORREF textColor) {
    const std::uint32_t s = ToPixel(textColor);
    if (!target.IsMono() && !src.color) {
        const std::ptrdiff_t srcRow = std::ptrdiff_t(box.top - src.y) * src.stride;
        BlendRows(target.pixels.data() + std::size_t(box.top) * target.width, std::size_t(target.width),
                  src.coverage + srcRow - src.x, src.stride, box.left, box.right, box.bottom - box.top, s);
        return;
    }
    // A 1-bit target, or colour glyphs among the others: pixel by pixel.
    for (LONG py = box.top; py < box.bottom; ++py) {
        const std::ptrdiff_t srcRow = std::ptrdiff_t(py - src.y) * src.stride;
        const std::uint8_t* cov = src.coverage + srcRow;
        const std::uint32_t* col = src.color ? src.color + srcRow : nullptr;
        for (LONG px = box.left; px < box.right; ++px) {
            if (col && col[px - src.x]) {
                const std::uint32_t c = col[px - src.x];
                BlendPixel(target, px, py, RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF), int(c >> 24));
            } else {
                BlendPixel(target, px, py, textColor, cov[px - src.x]);
            }
        }
    }
}

// A glyph as drawn at a scale: its picture from the face at that scale, its pen place in device pixels from
// the line's left end on the baseline. At scale 1 the face and places as shaped.
struct ScaledGlyph {
    const RenderedGlyph* picture = nullptr;
    int x = 0, y = 0;
};

ScaledGlyph AtScale(const PlacedGlyph& g, double scale) {
    if (scale == 1.0) return ScaledGlyph{&g.face->Render(g.glyph), g.x, g.y};
    FaceFile* face = g.face->AtScale(scale);
    static const RenderedGlyph kNothing;
    return ScaledGlyph{face ? &face->Render(g.glyph) : &kNothing, orvel::DeviceEdge(g.x, scale),
                       orvel::DeviceEdge(g.y, scale)};
}

// Where the line's glyphs reach, from its left end on the baseline.
RECT InkBounds(const ShapedText& line, double scale) {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const PlacedGlyph& g : line.glyphs) {
        const ScaledGlyph sg = AtScale(g, scale);
        const RenderedGlyph& r = *sg.picture;
        if (r.width == 0 || r.height == 0) continue;
        const int gx = sg.x + r.left, gy = sg.y - r.top;
        box = RECT{std::min<LONG>(box.left, gx), std::min<LONG>(box.top, gy), std::max<LONG>(box.right, gx + r.width),
                   std::max<LONG>(box.bottom, gy + r.height)};
    }
    return box.left < box.right ? box : RECT{0, 0, 0, 0};
}

std::shared_ptr<const GlyphMask> MakeMask(const ShapedText& line, double scale) {
    auto mask = std::make_shared<GlyphMask>();
    mask->tooLarge = line.glyphs.size() > 4096;
    if (mask->tooLarge) return mask;
    const RECT box = InkBounds(line, scale);
    mask->left = box.left;
    mask->top = box.top;
    mask->width = box.right - box.left;
    mask->height = box.bottom - box.top;
    mask->tooLarge = (long long)mask->width * mask->height > kLargestMask;
    if (mask->tooLarge) return mask;
    mask->coverage.assign(std::size_t(mask->width) * std::size_t(mask->height), 0);
    for (const PlacedGlyph& g : line.glyphs) {
        const ScaledGlyph sg = AtScale(g, scale);
        const RenderedGlyph& r = *sg.picture;
        const int ox = sg.x + r.left - mask->left, oy = sg.y - r.top - mask->top;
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

// `ox`, `oy`: the line's left end on the baseline in device pixels.
void DrawGlyphByGlyph(DeviceContext& dc, const ShapedText& line, int ox, int oy, COLORREF color, const RECT& limit,
                      double scale) {
    Bitmap& target = *TargetOf(dc);
    for (const PlacedGlyph& g : line.glyphs) {
        // Glyphs far outside the limit are passed over without rendering them.
        const long long pen = (long long)ox + (long long)(double(g.x) * scale);
        const long long advance = (long long)(double(g.advance) * scale);
        if (pen > (long long)limit.right + 256 || pen + advance < (long long)limit.left - 256) continue;
        const ScaledGlyph sg = AtScale(g, scale);
        const RenderedGlyph& r = *sg.picture;
        if (r.width == 0 || r.height == 0) continue;
        const int gx = ox + sg.x + r.left, gy = oy + sg.y - r.top;
        RECT box{gx, gy, gx + r.width, gy + r.height};
        if (!IntersectRect(&box, &box, &limit)) continue;
        const Source src{r.coverage.data(), r.color.empty() ? nullptr : r.color.data(), r.width, gx, gy};
        ForEachClipBox(dc, box, [&](const RECT& b) { BlendBox(target, b, src, color); });
    }
}

}  // namespace

void DrawShapedLine(DeviceContext& dc, const ShapedText& line, int x, int baseline, COLORREF color, const RECT& limit) {
    if (line.glyphs.empty()) return;
    // On a scaled bitmap the line starts at the device edge of its logical place, and its glyphs come from the
    // faces at the scaled size, placed at their scaled pen positions; that picture is kept beside the other.
    const double scale = ScaleOf(dc);
    const int ox = GridOf(dc).X(x + dc.origin.x), oy = GridOf(dc).Y(baseline + dc.origin.y);
    std::shared_ptr<const GlyphMask>& kept = scale == 1.0 ? line.mask : line.scaledMask;
    if (scale != 1.0 && line.scaledMaskScale != scale) kept.reset();
    if (!kept) {
        kept = MakeMask(line, scale);
        if (scale != 1.0) line.scaledMaskScale = scale;
    }
    if (kept->tooLarge) {
        DrawGlyphByGlyph(dc, line, ox, oy, color, limit, scale);
        return;
    }
    const GlyphMask& m = *kept;
    const int mx = ox + m.left, my = oy + m.top;
    RECT box{mx, my, mx + m.width, my + m.height};
    if (!IntersectRect(&box, &box, &limit)) return;
    const Source src{m.coverage.data(), m.color.empty() ? nullptr : m.color.data(), m.width, mx, my};
    Bitmap& target = *TargetOf(dc);
    ForEachClipBox(dc, box, [&](const RECT& b) {
        BlendBox(target, b, src, color);
        for (const GlyphMask::Overlap& o : m.overlaps) {
            const int px = mx + o.x, py = my + o.y;
            if (px >= b.left && px < b.right && py >= b.top && py < b.bottom)
                BlendPixel(target, px, py, color, o.coverage);
        }
    });
}

}  // namespace gdi::detail

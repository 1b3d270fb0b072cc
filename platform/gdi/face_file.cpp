/*
 * Opens font files through FreeType at one size and style, pairs each with a HarfBuzz font for
 * shaping, and turns glyph numbers into coverage or colour pictures. Open hands out shared faces
 * from a process-wide cache, AtScale goes back through Open for the same style at another size,
 * and Render fills a per-face glyph cache. Open decides once, by whether the face is a colour font
 * with fixed strikes only, which of the two drawing paths Render takes. No cache here takes a
 * lock, so callers must not use them from two threads at once.
 */
#include "platform/gdi/face_file.h"

#include FT_SYNTHESIS_H
#include <hb-ft.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace gdi::detail {

FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return library;
}

namespace {

// The strike to scale colour glyphs from: the smallest at least as large as the size asked for, else the
// largest.
int PickStrike(FT_Face face, double pixels) {
    int best = 0;
    // Sizes are 26.6 fixed point, hence the division by 64. With strikes of 20, 64 and 109 pixels,
    // asking for 32 moves from 20 to 64 and stays there, while asking for 128 climbs to 109.
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const double size = double(face->available_sizes[i].y_ppem) / 64.0;
        const double bestSize = double(face->available_sizes[best].y_ppem) / 64.0;
        const bool fits = size >= pixels, bestFits = bestSize >= pixels;
        if ((fits && (!bestFits || size < bestSize)) || (!fits && !bestFits && size > bestSize)) best = i;
    }
    return best;
}

}  // namespace

std::shared_ptr<FaceFile> FaceFile::Open(const FaceMatch& m, long em26, bool embolden, bool oblique, double xScale) {
    // Held by a reference that is never deleted, so no face is torn down by static destruction at
    // exit.
    static auto& cache = *new std::map<std::string, std::shared_ptr<FaceFile>>;
    // Everything that changes a glyph's picture or advance has to be in the key, or two fonts
    // would share the wrong face.
    const std::string key = m.file + "#" + std::to_string(m.index) + "@" + std::to_string(em26) +
                            (embolden ? "b" : "") + (oblique ? "i" : "") + "x" + std::to_string(xScale);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A use count of 1 means that only the cache holds the face. Faces in use stay, so the cache
    // can grow past 64.
    if (cache.size() > 64) std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    auto f = std::make_shared<FaceFile>();
    if (FT_New_Face(FreeTypeLibrary(), m.file.c_str(), m.index, &f->face) != 0) {
        // Null keeps the destructor from releasing a face that never opened. The failure is not
        // cached, so the next call tries the file again.
        f->face = nullptr;
        return nullptr;
    }
    // At least 1, because FreeType takes a zero width as "same as the height" and would drop the
    // squeeze.
    const long width26 = std::max(1L, std::lround(double(em26) * xScale));
    if (FT_HAS_COLOR(f->face) && !FT_IS_SCALABLE(f->face) && f->face->num_fixed_sizes > 0) {
        // Advances come from the face's metrics at the size asked for; pictures from a strike, scaled.
        const int strike = PickStrike(f->face, double(em26) / 64.0);
        FT_Select_Size(f->face, strike);
        f->colorBitmaps = true;
        // For 11 pixels from a 109-pixel strike this is 11 / 109, about 0.1.
        f->bitmapScale = (double(em26) / 64.0) / (double(f->face->available_sizes[strike].y_ppem) / 64.0);
        hb_face_t* face = hb_ft_face_create_referenced(f->face);
        f->hb = hb_font_create(face);
        hb_face_destroy(face);
        // The scale is the size asked for, not the strike's, so advances come out in 26.6 units of
        // the final size.
        hb_font_set_scale(f->hb, int(width26), int(em26));
    } else {
        // A narrower horizontal size rather than a transform: HarfBuzz then shapes at the width that is drawn.
        FT_Set_Char_Size(f->face, width26, em26, 72, 72);
        // Created after the size is set, since HarfBuzz takes its scale from the face at this
        // moment. The load flags match RenderOutline's hinting, so advances fit the drawn glyphs.
        f->hb = hb_ft_font_create_referenced(f->face);
        hb_ft_font_set_load_flags(f->hb, FT_LOAD_TARGET_LIGHT);
    }
    f->embolden = embolden;
    f->oblique = oblique;
    f->xScale = xScale;
    f->match_ = m;
    f->em26_ = em26;
    if (embolden) f->boldExtra26 = std::max(64L, em26 / 24);
    cache.emplace(key, f);
    return f;
}

FaceFile* FaceFile::AtScale(double scale) {
    // Going through Open here would store the face in its own map, and its use count would never
    // fall back to 1.
    if (scale == 1.0) return this;
    if (auto it = scaled_.find(scale); it != scaled_.end()) return it->second.get();
    const long em26 = std::max(64L, std::lround(double(em26_) * scale));
    std::shared_ptr<FaceFile> f = Open(match_, em26, embolden, oblique, xScale);
    // The map owns the face, so the raw pointer lives as long as this object. A failed open is
    // stored as null and not tried again.
    return scaled_.emplace(scale, std::move(f)).first->second.get();
}

FaceFile::~FaceFile() {
    if (hb) hb_font_destroy(hb);
    if (face) FT_Done_Face(face);
}

const RenderedGlyph& FaceFile::Render(std::uint32_t glyph) {
    if (auto it = glyphs_.find(glyph); it != glyphs_.end()) return it->second;
    // Clearing invalidates every reference returned earlier, so a caller must be done with one
    // glyph before it asks for the next.
    if (glyphs_.size() > 4096) glyphs_.clear();
    return glyphs_.emplace(glyph, colorBitmaps ? RenderColorBitmap(glyph) : RenderOutline(glyph)).first->second;
}

RenderedGlyph FaceFile::RenderOutline(std::uint32_t glyph) {
    RenderedGlyph out;
    // Embedded bitmaps are refused so that emboldening and slanting, which come before
    // rasterising, have an outline to work on.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (oblique) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t v = 0;
            // Rows are found by pitch, which may exceed the width. Mono rows hold eight pixels a
            // byte, highest bit first: x = 10 is byte 1, shifted right by 5.
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) v = row[x];
            else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) v = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
            out.coverage[std::size_t(y) * out.width + x] = v;
        }
    }
    return out;
}

// The strike's premultiplied BGRA picture, scaled by averaging the strike pixels under each output pixel,
// then made straight for blending.
RenderedGlyph FaceFile::RenderColorBitmap(std::uint32_t glyph) {
    RenderedGlyph out;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return out;
    const double sx = bitmapScale * xScale, sy = bitmapScale;
    out.width = std::max(1, int(std::lround(bm.width * sx)));
    out.height = std::max(1, int(std::lround(bm.rows * sy)));
    out.left = int(std::lround(slot->bitmap_left * sx));
    out.top = int(std::lround(slot->bitmap_top * sy));
    out.coverage.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    out.color.assign(out.coverage.size(), 0);
    for (int y = 0; y < out.height; ++y) {
        // The strike rows under output row y: at sy = 0.25, row 2 averages rows 8 to 11. When
        // enlarging, the clamp still leaves one row, so the count n is never zero.
        const int y0 = std::min(int(bm.rows) - 1, int(y / sy));
        const int y1 = std::clamp(int(std::ceil((y + 1) / sy)), y0 + 1, int(bm.rows));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(int(bm.width) - 1, int(x / sx));
            const int x1 = std::clamp(int(std::ceil((x + 1) / sx)), x0 + 1, int(bm.width));
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1; ++v) {
                const unsigned char* p = bm.buffer + std::ptrdiff_t(v) * bm.pitch + std::ptrdiff_t(x0) * 4;
                for (int u = x0; u < x1; ++u, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0));
            const std::uint32_t a = (sum[3] + n / 2) / n;
            if (a == 0) continue;
            // Dividing by the alpha sum cancels the pixel count. One opaque red pixel beside a
            // clear one gives alpha 128 and red 255, not a darkened 128.
            auto straight = [&](std::uint32_t premultiplied) {
                return std::min<std::uint32_t>(
                    255, (premultiplied * 255 + (sum[3] / 2)) / std::max<std::uint32_t>(sum[3], 1));
            };
            const std::size_t i = std::size_t(y) * out.width + x;
            out.coverage[i] = std::uint8_t(a);
            // The sums are in BGRA order, so index 2 is red.
            out.color[i] = (a << 24) | (straight(sum[2]) << 16) | (straight(sum[1]) << 8) | straight(sum[0]);
        }
    }
    return out;
}

}  // namespace gdi::detail

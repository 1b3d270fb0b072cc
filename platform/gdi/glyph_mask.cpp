#include "platform/gdi/glyph_mask.h"

#include <algorithm>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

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
// nearest, as BlendPixel does; an untouched pixel keeps its unused top byte and a blended one gets the
// colour's (zero), as BlendPixel leaves them.
inline std::uint32_t BlendOne(std::uint32_t d, std::uint32_t s, std::uint32_t a) {
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
        const std::uint32_t diff = sc >= dc ? sc - dc : dc - sc;
        const std::uint32_t part = ((diff * a + 127u) * 0x8081u) >> 23;
        out |= (sc >= dc ? dc + part : dc - part) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// The same blend, four pixels at a time in 16-bit lanes: the distance between the colour and the pixel, times
// the coverage, plus 127, divided by 255 exactly as t * 0x8081 >> 23, then added where the colour is brighter
// and taken away where it is darker. Four pixels of no coverage are passed over. Returns where it stopped.
LONG BlendRowFourAtATime(std::uint32_t* row, const std::uint8_t* cov, LONG px, LONG end, std::uint32_t s) {
    const __m128i zero = _mm_setzero_si128(), color = _mm_set1_epi32(int(s));
    const __m128i bias = _mm_set1_epi16(127), reciprocal = _mm_set1_epi16(short(0x8081));
    const __m128i lowBytes = _mm_set1_epi32(0x00FFFFFF);
    auto divide = [&](__m128i m, __m128i a) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(m, a), bias);
        return _mm_srli_epi16(_mm_mulhi_epu16(t, reciprocal), 7);
    };
    for (; px + 4 <= end; px += 4) {
        std::uint32_t four = 0;
        std::memcpy(&four, cov + px, 4);
        if (four == 0) continue;
        __m128i* at = reinterpret_cast<__m128i*>(row + px);
        const __m128i d = _mm_loadu_si128(at);
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);  // each pixel's coverage in its four bytes
        const __m128i towards = _mm_subs_epu8(color, d);
        const __m128i distance = _mm_or_si128(towards, _mm_subs_epu8(d, color));  // one of the two is zero
        const __m128i part = _mm_packus_epi16(divide(_mm_unpacklo_epi8(distance, zero), _mm_unpacklo_epi8(a, zero)),
                                              divide(_mm_unpackhi_epi8(distance, zero), _mm_unpackhi_epi8(a, zero)));
        const __m128i darker = _mm_cmpeq_epi8(towards, zero);
        const __m128i blended =
            _mm_sub_epi8(_mm_add_epi8(d, _mm_andnot_si128(darker, part)), _mm_and_si128(darker, part));
        const __m128i untouched = _mm_cmpeq_epi32(a, zero);
        const __m128i out = _mm_or_si128(_mm_and_si128(blended, lowBytes), _mm_and_si128(d, untouched));
        _mm_storeu_si128(at, out);
    }
    return px;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define ORVEL_GLYPHS_AVX2 1
// The same, eight pixels at a time, on processors that have AVX2. Unpacking and packing work within each
// 128-bit half, so the pixels come back in their order.
__attribute__((target("avx2"))) LONG BlendRowEightAtATime(std::uint32_t* row, const std::uint8_t* cov, LONG px,
                                                          LONG end, std::uint32_t s) {
    const __m256i zero = _mm256_setzero_si256(), color = _mm256_set1_epi32(int(s));
    const __m256i bias = _mm256_set1_epi16(127), reciprocal = _mm256_set1_epi16(short(0x8081));
    const __m256i lowBytes = _mm256_set1_epi32(0x00FFFFFF);
    // Each pixel's coverage into its four bytes: pixels 0-3 in the low half, 4-7 in the high half.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6,
                                            6, 6, 6, 7, 7, 7, 7);
    for (; px + 8 <= end; px += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, cov + px, 8);
        if (eight == 0) continue;
        __m256i* at = reinterpret_cast<__m256i*>(row + px);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i a = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_cvtsi64_si128((long long)eight)), spread);
        const __m256i towards = _mm256_subs_epu8(color, d);
        const __m256i distance = _mm256_or_si256(towards, _mm256_subs_epu8(d, color));
        const __m256i tLow = _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(distance, zero), _mm256_unpacklo_epi8(a, zero)), bias);
        const __m256i tHigh = _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(distance, zero), _mm256_unpackhi_epi8(a, zero)), bias);
        const __m256i part = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(tLow, reciprocal), 7),
                                                 _mm256_srli_epi16(_mm256_mulhi_epu16(tHigh, reciprocal), 7));
        const __m256i darker = _mm256_cmpeq_epi8(towards, zero);
        const __m256i blended =
            _mm256_sub_epi8(_mm256_add_epi8(d, _mm256_andnot_si256(darker, part)), _mm256_and_si256(darker, part));
        const __m256i untouched = _mm256_cmpeq_epi32(a, zero);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_and_si256(blended, lowBytes), _mm256_and_si256(d, untouched)));
    }
    return px;
}
#endif

// The mask over one clip box, without a call per pixel on colour targets.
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
        LONG px = box.left;
#if defined(ORVEL_GLYPHS_AVX2)
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2) px = BlendRowEightAtATime(row, cov - src.x, px, box.right, s);
#endif
#if defined(__SSE2__)
        px = BlendRowFourAtATime(row, cov - src.x, px, box.right, s);
#endif
        for (; px < box.right; ++px) row[px] = BlendOne(row[px], s, cov[px - src.x]);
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

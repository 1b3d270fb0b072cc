// Copying between DCs: BitBlt, StretchBlt and AlphaBlend. Colour copies go through pixman; anything that
// involves a 1-bit bitmap or a raster operation other than a plain copy goes pixel by pixel.
//
// HALFTONE stretches average areas exactly; the other modes take the nearest pixel.
//
// Colour rules of 1-bit bitmaps: onto colour, 0 takes the destination's text colour and 1 its background
// colour; onto 1-bit, the source's background colour gives 1 and every other colour 0.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/gdi/raster.h"

using namespace gdi::detail;

namespace {

struct ImageRef {
    pixman_image_t* image = nullptr;
    explicit ImageRef(pixman_image_t* i = nullptr) : image(i) {}
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
    ~ImageRef() {
        if (image) pixman_image_unref(image);
    }
};

// A 32-bit picture of the source rectangle in the destination's colours, owning its pixels.
struct ColorPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    ImageRef image;
};

std::unique_ptr<ColorPicture> PictureOf(const Bitmap& src, const RECT& srcRect, COLORREF zeroColor, COLORREF oneColor) {
    auto pic = std::make_unique<ColorPicture>();
    pic->width = srcRect.right - srcRect.left;
    pic->height = srcRect.bottom - srcRect.top;
    pic->pixels.assign(std::size_t(pic->width) * std::size_t(pic->height), 0);
    const std::uint32_t zero = ToPixel(zeroColor), one = ToPixel(oneColor);
    for (int y = 0; y < pic->height; ++y)
        for (int x = 0; x < pic->width; ++x) {
            const int sx = std::clamp(int(srcRect.left) + x, 0, src.width - 1);
            const int sy = std::clamp(int(srcRect.top) + y, 0, src.height - 1);
            const std::size_t i = std::size_t(sy) * src.width + std::size_t(sx);
            pic->pixels[std::size_t(y) * pic->width + x] = src.IsMono() ? (src.bits[i] ? one : zero) : src.pixels[i];
        }
    pic->image.image =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, pic->width, pic->height, pic->pixels.data(), pic->width * 4);
    return pic;
}

struct Geometry {
    RECT dest;              // bitmap coordinates of the destination
    double srcX, srcY;      // bitmap coordinates of the source rectangle's corner
    double scaleX, scaleY;  // source pixels per destination pixel
};

// Sets a transform taking destination offsets (within the destination rectangle) to source coordinates.
void SetSourceTransform(pixman_image_t* image, const Geometry& g) {
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(g.scaleX);
    t.matrix[1][1] = pixman_double_to_fixed(g.scaleY);
    t.matrix[0][2] = pixman_double_to_fixed(g.srcX);
    t.matrix[1][2] = pixman_double_to_fixed(g.srcY);
    pixman_image_set_transform(image, &t);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

void ResetSource(pixman_image_t* image) {
    pixman_image_set_transform(image, nullptr);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

// The source pixel that a destination pixel takes with nearest sampling.
POINT NearestSource(const Geometry& g, LONG dx, LONG dy, const Bitmap& src) {
    const double u = g.srcX + (double(dx - g.dest.left) + 0.5) * g.scaleX;
    const double v = g.srcY + (double(dy - g.dest.top) + 0.5) * g.scaleY;
    return POINT{std::clamp(LONG(std::floor(u)), LONG(0), LONG(src.width - 1)),
                 std::clamp(LONG(std::floor(v)), LONG(0), LONG(src.height - 1))};
}

// Area averaging: each destination pixel takes the mean of the source area it covers, every source pixel
// weighted by how much of it lies inside. Outside the source the edge pixels continue.
struct Footprint {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Footprint> Footprints(double origin, double scale, int offset, int count) {
    std::vector<Footprint> out(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const double u0 = origin + double(offset + i) * scale, u1 = u0 + scale;
        Footprint& f = out[std::size_t(i)];
        f.first = int(std::floor(u0));
        for (int k = f.first; k < u1; ++k)
            f.weights.push_back((std::min(u1, k + 1.0) - std::max(u0, double(k))) / scale);
        if (f.weights.empty()) f.weights.push_back(1.0);
    }
    return out;
}

// Separable: every source row the box needs is averaged across once, then rows are averaged down.
void AverageInto(const std::uint32_t* pixels, int width, int height, const Geometry& g, const RECT& box,
                 std::vector<std::uint32_t>& out) {
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    const auto columns = Footprints(g.srcX, g.scaleX, box.left - g.dest.left, bw);
    const auto rows = Footprints(g.srcY, g.scaleY, box.top - g.dest.top, bh);
    out.assign(std::size_t(bw) * std::size_t(bh), 0);
    if (bw <= 0 || bh <= 0) return;
    const int firstRow = rows.front().first;
    const int lastRow = rows.back().first + int(rows.back().weights.size());
    // Horizontal averages of source rows firstRow..lastRow-1, three channels per destination column.
    std::vector<float> across(std::size_t(lastRow - firstRow) * std::size_t(bw) * 3, 0.0f);
    for (int sy = firstRow; sy < lastRow; ++sy) {
        const std::uint32_t* row = pixels + std::size_t(std::clamp(sy, 0, height - 1)) * width;
        float* dst = across.data() + std::size_t(sy - firstRow) * std::size_t(bw) * 3;
        for (int x = 0; x < bw; ++x) {
            const Footprint& fx = columns[std::size_t(x)];
            double r = 0, gr = 0, b = 0;
            for (std::size_t i = 0; i < fx.weights.size(); ++i) {
                const std::uint32_t p = row[std::clamp(fx.first + int(i), 0, width - 1)];
                const double w = fx.weights[i];
                r += w * ((p >> 16) & 0xFF);
                gr += w * ((p >> 8) & 0xFF);
                b += w * (p & 0xFF);
            }
            dst[x * 3 + 0] = float(r);
            dst[x * 3 + 1] = float(gr);
            dst[x * 3 + 2] = float(b);
        }
    }
    // Halves round up, whatever the last bit of the sum.
    auto channel = [](double v) { return std::uint32_t(std::clamp(v + 0.5 + 1e-4, 0.0, 255.0)); };
    for (int y = 0; y < bh; ++y) {
        const Footprint& fy = rows[std::size_t(y)];
        for (int x = 0; x < bw; ++x) {
            double r = 0, gr = 0, b = 0;
            for (std::size_t j = 0; j < fy.weights.size(); ++j) {
                const float* src =
                    across.data() + (std::size_t(fy.first + int(j) - firstRow) * std::size_t(bw) + x) * 3;
                r += fy.weights[j] * src[0];
                gr += fy.weights[j] * src[1];
                b += fy.weights[j] * src[2];
            }
            out[std::size_t(y) * bw + x] = (channel(r) << 16) | (channel(gr) << 8) | channel(b);
        }
    }
}

// ---- Constant-alpha blends of opaque pixels

// What pixman's OVER of an opaque source through a solid mask of alpha m gives, byte by byte (the source's
// unused top byte taken as 255): s * m / 255 + d * (255 - m) / 255, each product rounded as pixman rounds it,
// the sum saturated. Done here rather than by pixman for unscaled pictures: pixman's vector path begins every
// row with single pixels until the destination is aligned, which on the short rows of a picture's own region
// costs more than the blend.
#if !defined(__SSE2__)
std::uint32_t MultiplyByte(std::uint32_t x, std::uint32_t a) {
    const std::uint32_t t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

std::uint32_t BlendOpaqueOver(std::uint32_t d, std::uint32_t s, std::uint32_t m) {
    s |= 0xFF000000u;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t v = MultiplyByte((s >> shift) & 0xFF, m) + MultiplyByte((d >> shift) & 0xFF, 255 - m);
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}
#endif

#if defined(__SSE2__)
// Four pixels at a time: the bytes in 16-bit lanes, each product rounded as (t + 0x80) * 257 >> 16.
LONG BlendOpaqueRowSse2(std::uint32_t* d, const std::uint32_t* s, LONG n, std::uint32_t m) {
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i bias = _mm_set1_epi16(0x80), scale = _mm_set1_epi16(0x0101);
    const __m128i ms = _mm_set1_epi16(short(m)), md = _mm_set1_epi16(short(255 - m));
    auto multiply = [&](__m128i x, __m128i a) {
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, a), bias), scale);
    };
    LONG i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), opaque);
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo =
            _mm_add_epi16(multiply(_mm_unpacklo_epi8(sv, zero), ms), multiply(_mm_unpacklo_epi8(dv, zero), md));
        const __m128i hi =
            _mm_add_epi16(multiply(_mm_unpackhi_epi8(sv, zero), ms), multiply(_mm_unpackhi_epi8(dv, zero), md));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define ORVEL_BLEND_AVX2 1
__attribute__((target("avx2"))) inline __m256i MultiplyBytesAvx2(__m256i x, __m256i a) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(0x80)),
                              _mm256_set1_epi16(0x0101));
}

// Eight pixels of `sv` over `dv` at alpha `ms` (and 255 - alpha `md`), in 16-bit lanes. Unpacking and packing work
// within each 128-bit half, so the pixels come back in their order.
__attribute__((target("avx2"))) inline __m256i BlendOpaqueEightAvx2(__m256i sv, __m256i dv, __m256i ms, __m256i md) {
    const __m256i zero = _mm256_setzero_si256();
    sv = _mm256_or_si256(sv, _mm256_set1_epi32(int(0xFF000000u)));
    const __m256i lo = _mm256_add_epi16(MultiplyBytesAvx2(_mm256_unpacklo_epi8(sv, zero), ms),
                                        MultiplyBytesAvx2(_mm256_unpacklo_epi8(dv, zero), md));
    const __m256i hi = _mm256_add_epi16(MultiplyBytesAvx2(_mm256_unpackhi_epi8(sv, zero), ms),
                                        MultiplyBytesAvx2(_mm256_unpackhi_epi8(dv, zero), md));
    return _mm256_packus_epi16(lo, hi);
}

// The same, eight pixels at a time, on processors that have AVX2, over a whole box of `rows` rows: the last
// pixels of a row that are fewer than eight go through the same arithmetic with masked loads and stores, so a
// row of any width is one pass with nothing set up again for it.
__attribute__((target("avx2"))) inline void BlendOpaqueBoxAvx2(std::uint32_t* d, std::size_t dStride,
                                                               const std::uint32_t* s, std::size_t sStride, LONG n,
                                                               LONG rows, __m256i ms, __m256i md) {
    const LONG whole = n & ~LONG(7);
    // The lanes of the last, partial group of a row.
    const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(n - whole)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    for (LONG y = 0; y < rows; ++y, d += dStride, s += sStride) {
        for (LONG i = 0; i < whole; i += 8) {
            auto* at = reinterpret_cast<__m256i*>(d + i);
            _mm256_storeu_si256(at, BlendOpaqueEightAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)),
                                                         _mm256_loadu_si256(at), ms, md));
        }
        if (whole < n) {
            auto* at = reinterpret_cast<int*>(d + whole);
            const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + whole), tail);
            _mm256_maskstore_epi32(at, tail, BlendOpaqueEightAvx2(sv, _mm256_maskload_epi32(at, tail), ms, md));
        }
    }
}

// Every box of a clip within `bounds` (the target's coordinates), in one call: the source pixel of target pixel
// (x, y) is source[(y + srcY) * sourceWidth + x + srcX].
__attribute__((target("avx2"))) void BlendOpaqueBoxesAvx2(std::span<const pixman_box32_t> boxes, const RECT& bounds,
                                                          std::uint32_t* target, std::size_t targetWidth,
                                                          const std::uint32_t* source, std::size_t sourceWidth,
                                                          int srcX, int srcY, std::uint32_t m) {
    const __m256i ms = _mm256_set1_epi16(short(m)), md = _mm256_set1_epi16(short(255 - m));
    for (const pixman_box32_t& b : boxes) {
        const LONG left = std::max<LONG>(b.x1, bounds.left), top = std::max<LONG>(b.y1, bounds.top);
        const LONG right = std::min<LONG>(b.x2, bounds.right), bottom = std::min<LONG>(b.y2, bounds.bottom);
        if (right <= left || bottom <= top) continue;
        BlendOpaqueBoxAvx2(target + std::size_t(top) * targetWidth + std::size_t(left), targetWidth,
                           source + std::size_t(top + srcY) * sourceWidth + std::size_t(left + srcX), sourceWidth,
                           right - left, bottom - top, ms, md);
    }
}
#endif

// One row of `n` pixels of `s` blended over `d` at alpha `m` (1..254): four at a time, and the last few through
// the four-pixel code in a buffer of four.
void BlendOpaqueRow(std::uint32_t* d, const std::uint32_t* s, LONG n, std::uint32_t m) {
#if defined(__SSE2__)
    const LONG done = BlendOpaqueRowSse2(d, s, n, m);
    if (done == n) return;
    constexpr LONG kStep = 4;
    std::uint32_t dTail[kStep] = {}, sTail[kStep] = {};
    const LONG rest = n - done;
    std::copy_n(d + done, rest, dTail);
    std::copy_n(s + done, rest, sTail);
    BlendOpaqueRowSse2(dTail, sTail, kStep, m);
    std::copy_n(dTail, rest, d + done);
#else
    for (LONG i = 0; i < n; ++i) d[i] = BlendOpaqueOver(d[i], s[i], m);
#endif
}


enum class Mode { Copy, Blend };

// One transfer, worked out: the two DCs and their bitmaps, where it lands and where it reads, and how.
// The transfers read its fields into locals, not through a structured binding: their lambdas capture them, and
// clang 14 cannot capture a binding.
struct TransferJob {
    DeviceContext* dst;
    DeviceContext* src;
    Bitmap& target;
    Bitmap& source;
    Geometry g;
    RECT srcDevice;
    RECT area;  // the destination rectangle, less what an unscaled copy has no source for
    Mode mode;
    BYTE alpha;
    std::uint8_t code;  // the ROP3 code
    bool halftone;
    bool pad;  // the read runs past the source's edge by rounding: read through a transform that continues it
    bool sourceAlpha = false;  // a blend by the source's own opacity (AC_SRC_ALPHA on a picture that has one)
};

// An unscaled copy between two colour bitmaps: the rows of each clip box, copied as they are. For a clip of
// many small boxes this is far quicker than a pixman call per box.
bool IsPlainRowCopy(const TransferJob& t) {
    return !t.target.IsMono() && !t.source.IsMono() && &t.source != &t.target && t.mode == Mode::Copy &&
           t.code == 0xCC && t.g.scaleX == 1.0 && t.g.scaleY == 1.0 && !t.pad;
}

void CopyRows(const TransferJob& t) {
    DeviceContext* const dst = t.dst;
    Bitmap& target = t.target;
    Bitmap& source = t.source;
    const Geometry& g = t.g;
    const RECT& srcDevice = t.srcDevice;
    const RECT& area = t.area;
    const LONG dx = srcDevice.left - g.dest.left, dy = srcDevice.top - g.dest.top;
    ForEachClipBox(*dst, area, [&](const RECT& box) {
        for (LONG y = box.top; y < box.bottom; ++y) {
            const std::uint32_t* from =
                source.pixels.data() + std::size_t(y + dy) * source.width + std::size_t(box.left + dx);
            std::copy_n(from, box.right - box.left, target.pixels.data() + std::size_t(y) * target.width + box.left);
        }
    });
}

// A blend by the source's own premultiplied opacity, and the constant one on top, nearest-sampled when stretched.
void BlendBySourceAlpha(const TransferJob& t) {
    Bitmap& target = t.target;
    Bitmap& source = t.source;
    const Geometry& g = t.g;
    ImageRef picture(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width, source.height, source.pixels.data(), source.width * 4));
    const bool unscaled = g.scaleX == 1.0 && g.scaleY == 1.0 && !t.pad;
    if (!unscaled) SetSourceTransform(picture.image, g);
    const int srcX = unscaled ? int(g.srcX) - g.dest.left : -g.dest.left;
    const int srcY = unscaled ? int(g.srcY) - g.dest.top : -g.dest.top;
    ImageRef mask;
    if (t.alpha != 255) {
        const pixman_color_t a{0, 0, 0, std::uint16_t(t.alpha * 257)};
        mask.image = pixman_image_create_solid_fill(&a);
    }
    ForEachClipBox(*t.dst, t.area, [&](const RECT& box) {
        pixman_image_composite32(PIXMAN_OP_OVER, picture.image, mask.image, target.image, srcX + box.left,
                                 srcY + box.top, 0, 0, box.left, box.top, box.right - box.left, box.bottom - box.top);
    });
}

// Combines a sampled picture of `bounds` (row after row, as wide as `bounds`) with the destination's pixels and
// the DC's brush by a raster operation, within the clip.
void CombineByRop(DeviceContext& dc, Bitmap& target, const RECT& bounds, const std::vector<std::uint32_t>& picture,
                  std::uint8_t code) {
    const std::optional<COLORREF> brush = BrushColor(ToHandle<HBRUSH>(dc.state.brush));
    const std::uint32_t pattern = ToPixel(brush.value_or(0));
    const LONG width = bounds.right - bounds.left;
    ForEachClipBox(dc, bounds, [&](const RECT& box) {
        for (LONG y = box.top; y < box.bottom; ++y) {
            std::uint32_t* row = target.pixels.data() + std::size_t(y) * target.width;
            const std::uint32_t* from = picture.data() + std::size_t(y - bounds.top) * std::size_t(width);
            for (LONG x = box.left; x < box.right; ++x)
                row[x] = Rop3(code, pattern, from[x - bounds.left], row[x]) & 0xFFFFFF;
        }
    });
}

void TransferToColour(const TransferJob& t) {
    if (t.sourceAlpha) {
        BlendBySourceAlpha(t);
        return;
    }
    DeviceContext* const dst = t.dst;
    Bitmap& target = t.target;
    Bitmap& source = t.source;
    const Geometry& g = t.g;
    const RECT& srcDevice = t.srcDevice;
    const RECT& area = t.area;
    const Mode mode = t.mode;
    const BYTE alpha = t.alpha;
    const std::uint8_t code = t.code;
    const bool halftone = t.halftone;
    // Bring the source into colour; the picture is indexed from the source rectangle's corner.
    std::unique_ptr<ColorPicture> picture;
    pixman_image_t* image = source.image;
    Geometry local = g;
    if (source.IsMono() || &source == &target) {
        RECT grab = srcDevice;
        picture = PictureOf(source, grab, dst->state.textColor, dst->state.bkColor);
        image = picture->image.image;
        local.srcX = 0;
        local.srcY = 0;
    }
    const bool plainCopy = mode == Mode::Blend || code == 0xCC;
    const bool average = halftone && (g.scaleX != 1.0 || g.scaleY != 1.0);
    const std::uint32_t* pixels = picture ? picture->pixels.data() : source.pixels.data();
    const int pixelsWidth = picture ? picture->width : source.width;
    const int pixelsHeight = picture ? picture->height : source.height;
    // An unscaled transfer reads the source where it lies, with no transform: pixman then takes its
    // untransformed fast paths, which give the same pixels as nearest sampling at a whole-pixel offset.
    const bool unscaled = g.scaleX == 1.0 && g.scaleY == 1.0 && !t.pad;
    if (!unscaled) SetSourceTransform(image, local);
    const int srcX = unscaled ? int(local.srcX) - g.dest.left : -g.dest.left;
    const int srcY = unscaled ? int(local.srcY) - g.dest.top : -g.dest.top;
    // Where the transfer lands: the area within the clip. A clip of many boxes (a shaped window, a
    // picture's own region) is handed to pixman whole, so that each step below is one call over all of
    // them instead of one per box.
    const Region& clip = EffectiveClip(*dst);
    RECT bounds = clip.Bounds();
    if (!IntersectRect(&bounds, &bounds, &area)) {
        if (!unscaled) ResetSource(image);
    }
    const int bw = bounds.right - bounds.left, bh = bounds.bottom - bounds.top;
    const bool clipped = clip.Boxes().size() > 1;
    // The picture of the destination's bounds: area averages, or the nearest pixels through pixman.
    std::vector<std::uint32_t> scratch;
    auto sample = [&] {
        if (average) {
            AverageInto(pixels, pixelsWidth, pixelsHeight, local, bounds, scratch);
            return;
        }
        scratch.assign(std::size_t(bw) * std::size_t(bh), 0);
        ImageRef tmp(pixman_image_create_bits(PIXMAN_x8r8g8b8, bw, bh, scratch.data(), bw * 4));
        pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, tmp.image, srcX + bounds.left, srcY + bounds.top, 0, 0,
                                 0, 0, bw, bh);
    };
    if (plainCopy && mode == Mode::Blend && alpha != 255 && unscaled) {
        // Row by row over each clip box, as pixman would compose it: with AVX2 all the boxes in one call.
#if defined(ORVEL_BLEND_AVX2)
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2) {
            if (bw > 0 && bh > 0)
                BlendOpaqueBoxesAvx2(clip.Boxes(), bounds, target.pixels.data(), std::size_t(target.width), pixels,
                                     std::size_t(pixelsWidth), srcX, srcY, alpha);
            return;
        }
#endif
        ForEachClipBox(*dst, bounds, [&](const RECT& box) {
            std::uint32_t* d = target.pixels.data() + std::size_t(box.top) * target.width + std::size_t(box.left);
            const std::uint32_t* s = pixels + std::size_t(box.top + srcY) * pixelsWidth + std::size_t(box.left + srcX);
            for (LONG y = box.top; y < box.bottom; ++y, d += target.width, s += pixelsWidth)
                BlendOpaqueRow(d, s, box.right - box.left, alpha);
        });
        return;
    }
    if (plainCopy) {
        ImageRef mask;
        if (mode == Mode::Blend && alpha != 255) {
            const pixman_color_t a{0, 0, 0, std::uint16_t(alpha * 257)};
            mask.image = pixman_image_create_solid_fill(&a);
        }
        const pixman_op_t op = mask.image ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
        if (clipped) pixman_image_set_clip_region32(target.image, const_cast<pixman_region32_t*>(clip.get()));
        if (!average) {
            pixman_image_composite32(op, image, mask.image, target.image, srcX + bounds.left, srcY + bounds.top, 0, 0,
                                     bounds.left, bounds.top, bw, bh);
        } else {
            sample();
            ImageRef tmp(pixman_image_create_bits(PIXMAN_x8r8g8b8, bw, bh, scratch.data(), bw * 4));
            pixman_image_composite32(op, tmp.image, mask.image, target.image, 0, 0, 0, 0, bounds.left, bounds.top, bw,
                                     bh);
        }
        if (clipped) pixman_image_set_clip_region32(target.image, nullptr);
    } else {
        // Sample into a scratch picture, then combine pixel by pixel.
        sample();
        CombineByRop(*dst, target, bounds, scratch, code);
    }
    if (!unscaled) ResetSource(image);
}

void TransferToMono(const TransferJob& t) {
    DeviceContext* const dst = t.dst;
    DeviceContext* const src = t.src;
    Bitmap& target = t.target;
    Bitmap& source = t.source;
    const Geometry& g = t.g;
    const RECT& area = t.area;
    const Mode mode = t.mode;
    const BYTE alpha = t.alpha;
    const std::uint8_t code = t.code;
    // 1-bit destination: nearest sampling, colours reduced to bits.
    if (mode == Mode::Blend && alpha < 128) return;
    const std::uint32_t srcBk = ToPixel(src->state.bkColor);
    const std::optional<COLORREF> brush = BrushColor(ToHandle<HBRUSH>(dst->state.brush));
    const std::uint32_t pattern = ToMonoBit(brush.value_or(0));
    const std::uint8_t effective = mode == Mode::Blend ? 0xCC : code;
    // When source and destination are the same bitmap, read from a copy.
    std::vector<std::uint8_t> copy;
    const std::uint8_t* bits = source.IsMono() ? source.bits.data() : nullptr;
    if (&source == &target) {
        copy = source.bits;
        bits = copy.data();
    }
    ForEachClipBox(*dst, area, [&](const RECT& box) {
        for (LONG y = box.top; y < box.bottom; ++y) {
            std::uint8_t* row = target.bits.data() + std::size_t(y) * target.width;
            for (LONG x = box.left; x < box.right; ++x) {
                const POINT s = NearestSource(g, x, y, source);
                const std::size_t i = std::size_t(s.y) * source.width + std::size_t(s.x);
                const std::uint32_t bit = bits ? bits[i] : ((source.pixels[i] & 0xFFFFFF) == srcBk ? 1u : 0u);
                row[x] = std::uint8_t(Rop3(effective, pattern, bit, row[x]) & 1);
            }
        }
    });
}

BOOL Transfer(HDC destDC, RECT destRect, HDC srcDC, RECT srcRect, DWORD rop, Mode mode, BYTE alpha,
              bool sourceAlpha = false) {
    DeviceContext* dst = DeviceContextOf(destDC);
    DeviceContext* src = DeviceContextOf(srcDC);
    if (!dst || !src) return FALSE;
    const int w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
    const int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return FALSE;
    Bitmap& target = *TargetOf(*dst);
    Bitmap& source = *TargetOf(*src);
    const bool logicallyUnscaled = sw == w && sh == h;
    const bool sameScale = target.grid.scale == source.grid.scale;

    Geometry g;
    g.dest = ToDevice(*dst, destRect);
    RECT srcDevice = ToDevice(*src, srcRect);
    if (logicallyUnscaled && sameScale) {
        // Pixel for pixel, also in device pixels: the source is read at the destination's device size, which a
        // fractional scale may make one pixel more or less than the source rectangle's own rounding.
        srcDevice.right = srcDevice.left + (g.dest.right - g.dest.left);
        srcDevice.bottom = srcDevice.top + (g.dest.bottom - g.dest.top);
    }
    g.srcX = srcDevice.left;
    g.srcY = srcDevice.top;
    g.scaleX = double(srcDevice.right - srcDevice.left) / double(g.dest.right - g.dest.left);
    g.scaleY = double(srcDevice.bottom - srcDevice.top) / double(g.dest.bottom - g.dest.top);

    RECT area = g.dest;
    bool pad = false;
    if (logicallyUnscaled) {
        // An unscaled copy takes only what the source has, in logical pixels.
        RECT onDest{destRect.left + dst->origin.x, destRect.top + dst->origin.y, 0, 0};
        onDest.right = onDest.left + w;
        onDest.bottom = onDest.top + h;
        RECT valid{0, 0, source.logicalWidth, source.logicalHeight};
        OffsetRect(&valid, onDest.left - (srcRect.left + src->origin.x), onDest.top - (srcRect.top + src->origin.y));
        RECT logicalArea;
        if (!IntersectRect(&logicalArea, &onDest, &valid)) return TRUE;
        area = BitmapToDevice(*dst, logicalArea);
        if (target.Scaled() || source.Scaled()) {
            // Where rounding makes the read run one device pixel past the source, its edge pixels continue.
            const RECT read{area.left - g.dest.left + srcDevice.left, area.top - g.dest.top + srcDevice.top,
                            area.right - g.dest.left + srcDevice.left, area.bottom - g.dest.top + srcDevice.top};
            pad = sameScale &&
                  (read.left < 0 || read.top < 0 || read.right > source.width || read.bottom > source.height);
        }
    } else if (mode == Mode::Blend) {
        RECT inside;
        const RECT bounds{0, 0, source.width, source.height};
        if (!IntersectRect(&inside, &srcDevice, &bounds) || !EqualRect(&inside, &srcDevice)) return FALSE;
    }
    if (mode == Mode::Blend && alpha == 0) return TRUE;

    // A picture drawn at another scale than its own is resampled by area averages: at whole scales every source
    // pixel becomes a block of whole pixels, at fractional ones the pixels on its edges are shared.
    const bool halftone = dst->state.stretchMode == HALFTONE || (logicallyUnscaled && !sameScale);
    const std::uint8_t code = RopCode(rop);

    const bool byOwnAlpha = sourceAlpha && mode == Mode::Blend && source.alpha && &source != &target;
    const TransferJob job{dst, src, target, source, g, srcDevice, area, mode, alpha, code, halftone, pad, byOwnAlpha};
    if (IsPlainRowCopy(job)) CopyRows(job);
    else if (!target.IsMono()) TransferToColour(job);
    else TransferToMono(job);
    return TRUE;
}

}  // namespace

namespace {
// A transfer whose rectangles reach farther than this from the origin draws nothing and fails: no surface comes
// near it, and the bound keeps every coordinate sum of a transfer inside an int.
constexpr long long kFarthest = 1 << 28;
bool WithinReach(long long x, long long y, long long width, long long height) {
    auto near = [](long long v) { return v >= -kFarthest && v <= kFarthest; };
    return near(x) && near(y) && near(x + width) && near(y + height);
}
}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    if (!WithinReach(x, y, width, height) || !WithinReach(srcX, srcY, width, height)) return FALSE;
    if (!RopUsesSource(RopCode(rop))) return PatBlt(dest, x, y, width, height, rop);
    return Transfer(dest, RECT{x, y, x + width, y + height}, src, RECT{srcX, srcY, srcX + width, srcY + height}, rop,
                    Mode::Copy, 255);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop) {
    if (!WithinReach(x, y, width, height) || !WithinReach(srcX, srcY, srcWidth, srcHeight)) return FALSE;
    if (!RopUsesSource(RopCode(rop))) return PatBlt(dest, x, y, width, height, rop);
    return Transfer(dest, RECT{x, y, x + width, y + height}, src, RECT{srcX, srcY, srcX + srcWidth, srcY + srcHeight},
                    rop, Mode::Copy, 255);
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                BLENDFUNCTION blend) {
    if (blend.BlendOp != AC_SRC_OVER) return FALSE;
    if (!WithinReach(x, y, width, height) || !WithinReach(srcX, srcY, srcWidth, srcHeight)) return FALSE;
    return Transfer(dest, RECT{x, y, x + width, y + height}, src, RECT{srcX, srcY, srcX + srcWidth, srcY + srcHeight},
                    SRCCOPY, Mode::Blend, blend.SourceConstantAlpha, (blend.AlphaFormat & AC_SRC_ALPHA) != 0);
}

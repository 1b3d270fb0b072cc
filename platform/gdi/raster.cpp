#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace gdi::detail {
namespace {

// Each channel moves from the old value towards the colour by a/255 of the way, rounded to the nearest; an
// untouched pixel keeps its unused top byte and a blended one gets the colour's (zero). Every pixel of every
// glyph comes through here, so the division is the exact multiply-and-shift form of n / 255 for every n below
// 65536.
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
#define ORVEL_BLEND_AVX2 1
// Eight pixels blended towards `color` by their coverage `eight` (a byte each), as the four-pixel code does.
__attribute__((target("avx2"))) inline __m256i BlendEightAvx2(std::uint64_t eight, __m256i d, __m256i color) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i bias = _mm256_set1_epi16(127), reciprocal = _mm256_set1_epi16(short(0x8081));
    const __m256i lowBytes = _mm256_set1_epi32(0x00FFFFFF);
    // Each pixel's coverage into its four bytes: pixels 0-3 in the low half, 4-7 in the high half.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6,
                                            6, 6, 6, 7, 7, 7, 7);
    const __m256i a = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_cvtsi64_si128((long long)eight)), spread);
    const __m256i towards = _mm256_subs_epu8(color, d);
    const __m256i distance = _mm256_or_si256(towards, _mm256_subs_epu8(d, color));
    const __m256i tLow =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(distance, zero), _mm256_unpacklo_epi8(a, zero)), bias);
    const __m256i tHigh =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(distance, zero), _mm256_unpackhi_epi8(a, zero)), bias);
    const __m256i part = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(tLow, reciprocal), 7),
                                             _mm256_srli_epi16(_mm256_mulhi_epu16(tHigh, reciprocal), 7));
    const __m256i darker = _mm256_cmpeq_epi8(towards, zero);
    const __m256i blended =
        _mm256_sub_epi8(_mm256_add_epi8(d, _mm256_andnot_si256(darker, part)), _mm256_and_si256(darker, part));
    const __m256i untouched = _mm256_cmpeq_epi32(a, zero);
    return _mm256_or_si256(_mm256_and_si256(blended, lowBytes), _mm256_and_si256(d, untouched));
}

// The same, eight pixels at a time, on processors that have AVX2. Unpacking and packing work within each
// 128-bit half, so the pixels come back in their order. The last pixels, fewer than eight, go through the same
// arithmetic with masked loads and stores: the whole row is done.
__attribute__((target("avx2"))) inline void BlendRowEightAtATime(std::uint32_t* row, const std::uint8_t* cov, LONG px,
                                                                 LONG end, std::uint32_t s) {
    const __m256i color = _mm256_set1_epi32(int(s));
    for (; px + 8 <= end; px += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, cov + px, 8);
        if (eight == 0) continue;
        __m256i* at = reinterpret_cast<__m256i*>(row + px);
        _mm256_storeu_si256(at, BlendEightAvx2(eight, _mm256_loadu_si256(at), color));
    }
    if (px >= end) return;
    const LONG rest = end - px;
    std::uint64_t eight = 0;
    std::memcpy(&eight, cov + px, std::size_t(rest));
    if (eight == 0) return;
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(rest)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int* at = reinterpret_cast<int*>(row + px);
    _mm256_maskstore_epi32(at, lanes, BlendEightAvx2(eight, _mm256_maskload_epi32(at, lanes), color));
}

// Every row of a box, in one call: nothing is set up again for each row.
__attribute__((target("avx2"))) void BlendRowsEightAtATime(std::uint32_t* row, std::size_t rowStride,
                                                           const std::uint8_t* cov, std::ptrdiff_t covStride, LONG from,
                                                           LONG to, LONG rows, std::uint32_t s) {
    for (LONG y = 0; y < rows; ++y, row += rowStride, cov += covStride) BlendRowEightAtATime(row, cov, from, to, s);
}
#endif

}  // namespace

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
        // A column (a frame's side): four rows a step.
        const std::size_t stride = std::size_t(target.width);
        LONG y = 0;
        for (; y + 4 <= height; y += 4, at += 4 * stride) at[0] = at[stride] = at[2 * stride] = at[3 * stride] = pixel;
        for (; y < height; ++y, at += stride) *at = pixel;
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
    // A fill over the whole watched rectangle, with no clip of the caller's to keep it from any of it, covers it.
    const RECT& t = dc.coverTarget;
    if (!dc.covered && t.right > t.left && !dc.state.clip && deviceRect.left <= t.left && deviceRect.top <= t.top &&
        deviceRect.right >= t.right && deviceRect.bottom >= t.bottom)
        dc.covered = true;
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
    target.pixels[i] = BlendOne(target.pixels[i], ToPixel(color), std::uint32_t(alpha));
}

void BlendRows(std::uint32_t* row, std::size_t rowStride, const std::uint8_t* coverage, std::ptrdiff_t coverageStride,
               LONG from, LONG to, LONG rows, std::uint32_t color) {
    if (from >= to) return;
#if defined(ORVEL_BLEND_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        BlendRowsEightAtATime(row, rowStride, coverage, coverageStride, from, to, rows, color);
        return;
    }
#endif
    for (LONG y = 0; y < rows; ++y, row += rowStride, coverage += coverageStride) {
        LONG px = from;
#if defined(__SSE2__)
        px = BlendRowFourAtATime(row, coverage, px, to, color);
#endif
        for (; px < to; ++px) row[px] = BlendOne(row[px], color, coverage[px]);
    }
}

}  // namespace gdi::detail

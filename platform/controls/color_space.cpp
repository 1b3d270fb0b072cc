/*
 * Converts colours between RGB and the 0..240 hue, luminance and saturation scale in integer
 * arithmetic, and holds the fixed palette. Divisions add half the divisor to round, so a round
 * trip may be slightly off for some colours. RGB(255, 128, 0) becomes hue 20, luminance 120,
 * saturation 240 and comes back unchanged.
 */
#include "platform/controls/color_space.h"

#include <algorithm>

namespace controls {
namespace {

constexpr int kRgbMax = 255;

// Gives one channel's level between n1 (low) and n2 (high): rising over hues 0 to 40, high to 120,
// falling to 160, then low. From 0 to 240, hue 20 gives (240 * 20 + 20) / 40 = 120. Only one turn
// is corrected, so hue must lie in -240..479.
int HueToChannel(int n1, int n2, int hue) {
    if (hue < 0) hue += kHlsMax;
    if (hue >= kHlsMax) hue -= kHlsMax;
    if (hue < kHlsMax / 6) return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3) return n1 + (((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

}  // namespace

Hls RgbToHls(COLORREF rgb) {
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hls out;
    out.lum = ((hi + lo) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // Greys leave here with saturation 0; further on, the zero span would be a divisor.
    if (hi == lo) {
        out.hue = kUndefinedHue;
        return out;
    }
    const int span = hi - lo;
    // Neither divisor can be 0, because hi is greater than lo here.
    if (out.lum <= kHlsMax / 2) out.sat = (span * kHlsMax + (hi + lo) / 2) / (hi + lo);
    else out.sat = (span * kHlsMax + (2 * kRgbMax - hi - lo) / 2) / (2 * kRgbMax - hi - lo);
    const int dr = ((hi - r) * (kHlsMax / 6) + span / 2) / span;
    const int dg = ((hi - g) * (kHlsMax / 6) + span / 2) / span;
    const int db = ((hi - b) * (kHlsMax / 6) + span / 2) / span;
    int hue;
    // On a tie red goes before green and green before blue. The bases are 0, 80 and 160.
    if (r == hi) hue = db - dg;
    else if (g == hi) hue = kHlsMax / 3 + dr - db;
    else hue = 2 * kHlsMax / 3 + dg - dr;
    // Reds leaning to blue come out negative: RGB(255, 0, 128) gives 20 - 40 = -20, so 220.
    if (hue < 0) hue += kHlsMax;
    if (hue >= kHlsMax) hue -= kHlsMax;
    out.hue = hue;
    out.sat = std::clamp(out.sat, 0, kHlsMax);
    return out;
}

COLORREF HlsToRgb(Hls hls) {
    // The double remainder also brings negative hues into range: -1 becomes 239.
    const int hue = ((hls.hue % kHlsMax) + kHlsMax) % kHlsMax;
    const int lum = std::clamp(hls.lum, 0, kHlsMax);
    const int sat = std::clamp(hls.sat, 0, kHlsMax);
    if (sat == 0) {
        const int v = (lum * kRgbMax + kHlsMax / 2) / kHlsMax;
        return RGB(v, v, v);
    }
    const int m2 = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                      : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
    // Places low and high evenly around the luminance.
    const int m1 = 2 * lum - m2;
    auto channel = [&](int h) {
        return std::clamp((HueToChannel(m1, m2, h) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
    };
    // Red reads the curve a third of a turn ahead and blue a third behind, so the arguments stay
    // within -80..319, which HueToChannel can wrap.
    return RGB(channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3));
}

// The array is static, so pointers into it, as the grid views hold, stay valid. RGB(64, 0, 64)
// occurs twice, at 38 and 46, so a colour does not always identify one cell.
const std::array<COLORREF, 48>& BasicColors() {
    static const std::array<COLORREF, 48> colors = {
        RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
        RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
        RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
        RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
        RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
        RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
        RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
        RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
        RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
        RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
    };
    return colors;
}

}  // namespace controls

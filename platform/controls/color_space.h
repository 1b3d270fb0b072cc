// Hue, saturation and luminance on the 0..240 scale that the colour chooser shows, and the chooser's fixed
// palette.
#pragma once

#include <array>

#include "platform/base/types.h"

namespace controls {

constexpr int kHlsMax = 240;                    // saturation and luminance run 0..240; hue runs 0..239 and wraps
constexpr int kUndefinedHue = kHlsMax * 2 / 3;  // the hue that greys report

struct Hls {
    int hue = 0;
    int lum = 0;
    int sat = 0;
    bool operator==(const Hls&) const = default;
};

Hls RgbToHls(COLORREF rgb);
COLORREF HlsToRgb(Hls hls);

// The 48 basic colours, row after row (6 rows of 8).
const std::array<COLORREF, 48>& BasicColors();

}  // namespace controls

// Hue, saturation and luminance conversions of the colour chooser.
#include "platform/controls/color_space.h"

#include <gtest/gtest.h>

#include <set>

namespace controls {
namespace {

// Hue, luminance and saturation all run on a 0 to 240 scale. Greys have no hue of their own, so
// each carries 160 with saturation 0. For RGB(192, 192, 192) the luminance is 192 * 240 / 255 =
// 180.7, rounded to 181.
TEST(ColorSpace, KnownColoursConvertBothWays) {
    struct Case {
        COLORREF rgb;
        Hls hls;
    } cases[] = {
        {RGB(255, 0, 0), {0, 120, 240}},     {RGB(0, 255, 0), {80, 120, 240}}, {RGB(0, 0, 255), {160, 120, 240}},
        {RGB(255, 255, 255), {160, 240, 0}}, {RGB(0, 0, 0), {160, 0, 0}},      {RGB(128, 128, 128), {160, 120, 0}},
        {RGB(192, 192, 192), {160, 181, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToHls(c.rgb), c.hls) << std::hex << c.rgb;
        EXPECT_EQ(HlsToRgb(c.hls), c.rgb) << std::hex << c.rgb;
    }
}

// The steps 17, 15 and 51 all divide 255, so each channel is tried at both 0 and 255. The
// tolerance is needed because 241 levels cannot tell 256 channel values apart.
TEST(ColorSpace, RoundTripStaysWithinThreeStepsOnEveryChannel) {
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 51) {
                const COLORREF back = HlsToRgb(RgbToHls(RGB(r, g, b)));
                EXPECT_NEAR(GetRValue(back), r, 3);
                EXPECT_NEAR(GetGValue(back), g, 3);
                EXPECT_NEAR(GetBValue(back), b, 3);
            }
}

TEST(ColorSpace, OutOfRangeInputIsWrappedOrClampedNotCorrupted) {
    EXPECT_EQ(HlsToRgb({240, 120, 240}), RGB(255, 0, 0)) << "hue 240 wraps to red";
    // Luminance 999 clamps to 240, which is white whatever the hue.
    EXPECT_EQ(HlsToRgb({-5, 999, -3}), RGB(255, 255, 255));
}

TEST(ColorSpace, BasicPaletteHasBlackWhiteAndTheFace) {
    const auto& colors = BasicColors();
    // The set drops duplicates, so the size below counts distinct colours.
    const std::set<COLORREF> unique(colors.begin(), colors.end());
    EXPECT_GE(unique.size(), 47u);
    EXPECT_TRUE(unique.count(RGB(0, 0, 0)) && unique.count(RGB(255, 255, 255)) && unique.count(RGB(192, 192, 192)));
}

}  // namespace
}  // namespace controls

// Logical and device pixels: every device pixel belongs to exactly one logical pixel, the one input maps it to,
// and logical pieces that meet meet in device pixels too.
#include <gtest/gtest.h>

#include "platform/base/device_scale.h"

namespace {

TEST(DeviceScale, InputMapsEachDevicePixelToTheLogicalPixelThatCoversIt) {
    for (const double s : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0}) {
        for (LONG device = -300; device <= 300; ++device) {
            const LONG x = orvel::LogicalPixelOf(device, s);
            EXPECT_LE(orvel::DeviceEdge(x, s), device) << s << " " << device;
            EXPECT_GT(orvel::DeviceEdge(x + 1, s), device) << s << " " << device;
        }
        // A logical pixel is never less than one device pixel wide, nor more than the scale rounded up.
        for (LONG x = -200; x <= 200; ++x) {
            const LONG width = orvel::DeviceEdge(x + 1, s) - orvel::DeviceEdge(x, s);
            EXPECT_GE(width, LONG(s)) << s << " " << x;
            EXPECT_LE(width, LONG(s + 0.999)) << s << " " << x;
        }
    }
}

TEST(DeviceScale, APictureMadeForAPlaceHasTheEdgesOfThatPlace) {
    const orvel::DeviceGrid surface{1.5, POINT{0, 0}};
    const orvel::DeviceGrid picture = surface.Shifted(POINT{7, 3});
    for (LONG x = 0; x < 40; ++x)
        EXPECT_EQ(picture.X(x) + surface.X(7), surface.X(7 + x)) << x;
    EXPECT_EQ(picture.Y(0), 0);
    EXPECT_EQ(orvel::DeviceEdge(1 << 30, 4.0), 1 << 30) << "kept within +-2^30";
}

}  // namespace

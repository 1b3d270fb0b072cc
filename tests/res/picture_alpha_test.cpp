// Pictures with an opacity of their own, as editors write them: a 32-bit BMP with a V5 header and bit fields,
// a plain 32-bit BMP whose fourth bytes hold alpha, and a PNG. Each decodes to the same colours and opacities.
// The fixtures (pictures/) were written by ImageMagick from one 2 x 2 picture: opaque red, green at half,
// a fully transparent pixel, white at a quarter.
#include <gtest/gtest.h>

#include "file_builders.h"
#include "platform/res/decoders.h"

namespace {

std::vector<std::uint8_t> Fixture(const char* name) { return res_test::PictureFixture(name); }

TEST(PictureAlpha, EachFormatDecodesItsOpacity) {
    // Fault guarded: a V5 header with BI_BITFIELDS was refused (LoadBitmap gave NULL with no word), a plain
    // 32-bit picture lost its alpha, and PNG was not read at all.
    for (const char* name : {"rgba_v5.bmp", "rgba_rgb.bmp", "rgba.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = Fixture(name);
        ASSERT_FALSE(bytes.empty());
        const auto picture = res::DecodePicture(bytes);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 2);
        EXPECT_EQ(picture->height, 2);
        ASSERT_EQ(picture->bitsPerPixel, 32);
        EXPECT_EQ(picture->alpha, (std::vector<std::uint8_t>{255, 127, 0, 64}));
        ASSERT_EQ(picture->colors.size(), 4u);
        EXPECT_EQ(picture->colors[0], RGB(255, 0, 0));
        EXPECT_EQ(picture->colors[1], RGB(0, 255, 0));
        EXPECT_EQ(picture->colors[3], RGB(255, 255, 255));
    }
}

TEST(PictureAlpha, APlainThirtyTwoBitPictureWithItsFourthBytesZeroIsOpaque) {
    auto bytes = Fixture("rgba_rgb.bmp");
    ASSERT_EQ(bytes.size(), 70u);  // the headers, then four pixels of four bytes
    for (std::size_t at = 54 + 3; at < 70; at += 4) bytes[at] = 0;
    const auto picture = res::DecodeBmp(bytes);
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(picture->alpha.empty());
}

TEST(PictureAlpha, DamagedPicturesDecodeToNothing) {
    auto png = Fixture("rgba.png");
    ASSERT_GT(png.size(), 60u);
    EXPECT_FALSE(res::DecodePicture(std::span(png).first(60)).has_value());  // cut short
    png[40] ^= 0xFF;                                                          // a chunk's checksum broken
    EXPECT_FALSE(res::DecodePng(png).has_value());
    auto bmp = Fixture("rgba_v5.bmp");
    for (std::size_t at = 54; at < 58; ++at) bmp[at] = 0xFF;  // a red mask overlapping the others
    EXPECT_FALSE(res::DecodeBmp(bmp).has_value());
    EXPECT_FALSE(res::DecodePicture(Fixture("rgba.gif")).has_value());
}

}  // namespace

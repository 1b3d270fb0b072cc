// The BMP decoder: every stored depth and row order gives the same top-down pixels; bad headers give nothing.
#include <gtest/gtest.h>

#include <limits>

#include "file_builders.h"
#include "platform/res/decoders.h"

using namespace res_test;

namespace {

// A 5 x 3 picture (odd width, so every depth needs row padding), as palette indices into kPalette.
const std::vector<std::uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};
// Rows run from top to bottom, the order the decoder must return for either stored row order. All
// six palette entries occur, and no row equals another, so a flipped picture cannot pass.
const std::vector<std::uint32_t> kIndices = {0, 1, 2, 3, 4,  //
                                             5, 4, 3, 2, 1,  //
                                             1, 1, 0, 5, 5};

// The palette is written as 0xRRGGBB while a COLORREF keeps red in the low byte, so 0xFF0000
// becomes 0x0000FF.
COLORREF ToColorref(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct Variant {
    int bits;
    bool topDown;
};

class BmpDepths : public testing::TestWithParam<Variant> {};

TEST_P(BmpDepths, ColourPicturesDecodeToTheSameTopDownColours) {
    const auto [bits, topDown] = GetParam();
    std::vector<std::uint32_t> values = kIndices;
    std::vector<std::uint32_t> palette = kPalette;
    // Above 8 bits the pixels hold colours instead of indices, so each index is replaced by its
    // palette entry (1 becomes 0xFF0000) and no palette is written.
    if (bits > 8) {
        for (auto& v : values) v = kPalette[v];
        palette.clear();
    }
    auto decoded = res::DecodeBmp(Bmp(5, 3, bits, palette, values, topDown));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    // Colour pictures come out as 32 bits per pixel whatever their stored depth, which survives
    // only in sourceBitCount.
    EXPECT_EQ(decoded->bitsPerPixel, 32);
    EXPECT_EQ(decoded->sourceBitCount, bits);
    // Has to be an ASSERT: the loop below would read past the end of a shorter vector.
    ASSERT_EQ(decoded->colors.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(decoded->colors[i], ToColorref(kPalette[kIndices[i]])) << "pixel " << i;
}

// Four depths in both row orders. One bit per pixel is left to the mono test below, because it
// decodes to bits rather than colours.
INSTANTIATE_TEST_SUITE_P(AllDepths, BmpDepths,
                         testing::Values(Variant{4, false}, Variant{4, true}, Variant{8, false}, Variant{8, true},
                                         Variant{24, false}, Variant{24, true}, Variant{32, false}, Variant{32, true}));

TEST(BmpDecoder, MonoPicturesStayMonoWithOneForTheLightColour) {
    // 9 pixels wide crosses a byte boundary; the palette is written inverted (white first) on purpose.
    std::vector<std::uint32_t> ink = {1, 0, 0, 0, 0, 0, 0, 0, 1,  //
                                      0, 1, 1, 1, 1, 1, 1, 1, 0};
    // Ink 1 picks palette entry 1, black, and must decode to 0; ink 0 picks white and must decode
    // to 1. A decoder that copied the stored bits without looking at the palette would get every
    // pixel wrong.
    for (bool topDown : {false, true}) {
        auto decoded = res::DecodeBmp(Bmp(9, 2, 1, {0xFFFFFF, 0x000000}, ink, topDown));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->bitsPerPixel, 1);
        ASSERT_EQ(decoded->bits.size(), 18u);
        for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(decoded->bits[i], ink[i] ? 0 : 1) << "pixel " << i;
    }
}

// Two entries are stored where 8 bits could address 256. Pixel value 1 finds the second entry, and
// 200 lies past the end and must give black.
TEST(BmpDecoder, AShortPaletteIsHonouredAndIndicesPastItShowBlack) {
    auto decoded = res::DecodeBmp(Bmp(2, 1, 8, {0x123456, 0xABCDEF}, {1, 200}));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->paletteSize, 2);
    EXPECT_EQ(decoded->colors[0], RGB(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(decoded->colors[1], RGB(0, 0, 0));
}

TEST(BmpDecoder, EveryTruncationIsRefused) {
    const Bytes good = Bmp(5, 3, 8, kPalette, kIndices);
    // Tries every proper prefix, from no bytes at all to one byte short, so a cut in the headers,
    // the palette or the pixels is covered.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(res::DecodeBmp(std::span(good).first(n))) << "length " << n;
}

TEST(BmpDecoder, InconsistentOrAbsurdHeadersAreRefused) {
    const Bytes good = Bmp(5, 3, 8, kPalette, kIndices);
    struct Case {
        const char* fault;
        std::size_t at;
        std::uint32_t value;
    };
    // Each case overwrites four bytes at a file offset. 14 + 40 is where the palette starts, after
    // the two headers. Offset 26 holds two 16-bit fields, planes in the low half and depth in the
    // high half: 0x00080002 is two planes at 8 bits, 0x00100001 one plane at 16. Height 4 asks for
    // one row more than is stored.
    const Case cases[] = {
        {"pixel offset inside the palette", 10, 14 + 40},
        {"pixel offset past the end", 10, 0xFFFFFFF0},
        {"header size too small", 14, 12},
        {"header size past the end", 14, 0xFFFFFFFF},
        {"zero width", 18, 0},
        {"negative width", 18, std::uint32_t(-5)},
        {"absurd width", 18, 1u << 20},
        {"zero height", 22, 0},
        {"most negative height", 22, std::uint32_t(std::numeric_limits<std::int32_t>::min())},
        {"height larger than the rows", 22, 4},
        {"two planes", 26, 0x00080002},
        {"unsupported depth", 26, 0x00100001},
        {"run-length compression", 30, 1},
        {"palette larger than the depth allows", 46, 257},
    };
    for (const auto& c : cases) {
        // A fresh copy each time, so that only the named field is wrong.
        Bytes bad = good;
        Poke32(bad, c.at, c.value);
        EXPECT_FALSE(res::DecodeBmp(bad)) << c.fault;
    }
    Bytes notBmp = good;
    notBmp[0] = 'X';
    EXPECT_FALSE(res::DecodeBmp(notBmp));
}

// Both sizes are the largest positive 32-bit value, so a sign check lets them through. At 4 bytes
// a pixel a row takes 0x1FFFFFFFC bytes, which 32-bit arithmetic would cut to 0xFFFFFFFC.
TEST(BmpDecoder, AWidthWhoseRowsWouldOverflowIsRefusedNotWrapped) {
    Bytes bad = Bmp(5, 3, 32, {}, std::vector<std::uint32_t>(15, 0));
    Poke32(bad, 18, 0x7FFFFFFF);
    Poke32(bad, 22, 0x7FFFFFFF);
    EXPECT_FALSE(res::DecodeBmp(bad));
}

}  // namespace

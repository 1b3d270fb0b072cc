// The icon and cursor decoders: entry choice by size, the AND mask or alpha as transparency, the hot spot.
#include <gtest/gtest.h>

#include "file_builders.h"
#include "platform/res/decoders.h"

using namespace res_test;

namespace {

// A 4-bit entry of the given size: red where the mask is clear, a transparent column at x = 0.
IconEntry PalettedEntry(int size) {
    // Index 0 is black and index 1 is red, so the masked column is black underneath and would show
    // up as such if the mask were ignored.
    IconEntry e{size, 4, {}, {}, {0x000000, 0xFF0000}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            e.values.push_back(x == 0 ? 0 : 1);
            e.mask.push_back(x == 0 ? 1 : 0);
        }
    return e;
}

TEST(IconDecoder, PicksTheEntryNearestTheRequestedSizeAndAppliesTheMask) {
    const Bytes ico = IconFile(1, {PalettedEntry(16), PalettedEntry(32)});
    for (int want : {16, 32, 0, 20, 64}) {
        auto image = res::DecodeIcon(ico, want);
        ASSERT_TRUE(image) << want;
        // 20 is 4 away from 16 and 12 away from 32, so it takes the smaller picture, and 64 takes
        // the larger. 0 is not treated as a distance, for 16 would then be nearer: it yields the
        // 32-pixel picture.
        const int expected = want == 16 || want == 20 ? 16 : 32;
        EXPECT_EQ(image->width, expected) << want;
        EXPECT_EQ(image->height, expected) << want;
        EXPECT_FALSE(image->isCursor);
        EXPECT_EQ(image->argb[0], 0u) << "masked pixel is transparent";
        EXPECT_EQ(image->argb[1], 0xFFFF0000u) << "unmasked pixel is opaque red";
    }
}

TEST(IconDecoder, ThirtyTwoBitEntriesUseTheirOwnAlpha) {
    // The mask marks every pixel transparent, so the expected colours can only come out if the
    // mask is ignored in favour of the alpha. The four differing pixels also show that the
    // bottom-up rows are turned the right way round.
    IconEntry e{2, 32, {0x80102030, 0xFF405060, 0x00000000, 0xFFFFFFFF}, {1, 1, 1, 1}, {}};
    auto image = res::DecodeIcon(IconFile(1, {e}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb, (std::vector<std::uint32_t>{0x80102030, 0xFF405060, 0, 0xFFFFFFFF}));
}

TEST(CursorDecoder, KeepsTheHotSpotAndIsMarkedAsACursor) {
    auto cursor = res::DecodeCursor(IconFile(2, {PalettedEntry(32)}, 12, 1));
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(cursor->isCursor);
    EXPECT_EQ(cursor->hotSpot.x, 12);
    EXPECT_EQ(cursor->hotSpot.y, 1);
    EXPECT_EQ(cursor->systemCursor, 0u);
}

TEST(CursorDecoder, AHotSpotOutsideThePictureIsKeptInsideIt) {
    // Both values lie outside a 16-pixel picture, whose last pixel is 15: 500 is far off and 16 is
    // just one too many. Each is pulled back to 15.
    auto cursor = res::DecodeCursor(IconFile(2, {PalettedEntry(16)}, 500, 16));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotSpot.x, 15);
    EXPECT_EQ(cursor->hotSpot.y, 15);
}

// Both files hold the same picture and are otherwise well formed, so the refusal has to come from
// the type given in the header and directory.
TEST(IconDecoder, IconsAndCursorsAreNotMistakenForEachOther) {
    EXPECT_FALSE(res::DecodeCursor(IconFile(1, {PalettedEntry(16)})));
    EXPECT_FALSE(res::DecodeIcon(IconFile(2, {PalettedEntry(16)})));
}

// The file has 966 bytes and the 32-pixel image runs from 278 to its very end, mask last. Cuts
// from 278 on leave the 16-pixel image whole, yet decoding must fail rather than fall back to it,
// even when only mask bytes are lost.
TEST(IconDecoder, EveryTruncationIsRefused) {
    const Bytes good = IconFile(1, {PalettedEntry(16), PalettedEntry(32)});
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(res::DecodeIcon(std::span(good).first(n), 32)) << "length " << n;
}

TEST(IconDecoder, InconsistentDirectoriesAndImagesAreRefused) {
    // 262 bytes: a directory of 22 and an image of 240.
    const Bytes good = IconFile(1, {PalettedEntry(16)});
    // Directory entry at 6: size fields, then bytes in the image at 14 and its offset at 18; the image at 22.
    struct Case {
        const char* fault;
        std::size_t at;
        std::uint32_t value;
    };
    // Each row damages one place. Offset 0xFFFFFFF0 plus the image's 240 bytes wraps in 32 bits to
    // 224, which would look as if it were inside the file. Value 0x00050001 leaves the planes at 1
    // and sets a depth of 5, and 17 colours are one more than 4 bits can index.
    const Case cases[] = {
        {"no entries", 4, 0},
        {"more entries than the file holds", 4, 0x00000050},
        {"image offset past the end", 18, 0xFFFFFFF0},
        {"image size past the end", 14, 0xFFFFFF00},
        {"image header too short", 22, 12},
        {"odd double height", 22 + 8, 33},
        {"absurd width", 22 + 4, 100000},
        {"unsupported depth", 22 + 12, 0x00050001},
        {"compressed image", 22 + 16, 1},
        {"palette larger than the depth allows", 22 + 32, 17},
    };
    for (const auto& c : cases) {
        Bytes bad = good;
        // The entry count is only 16 bits wide. Writing four bytes here would also overwrite the
        // size fields of the first entry at 6 and 7.
        if (c.at == 4) {
            bad[4] = c.value & 0xFF;
            bad[5] = (c.value >> 8) & 0xFF;
        } else {
            Poke32(bad, c.at, c.value);
        }
        EXPECT_FALSE(res::DecodeIcon(bad)) << c.fault;
    }
}

TEST(IconDecoder, PngEntriesAreReadWithTheirOpacityAndDamagedOnesRefused) {
    // A directory of one 2 x 2 entry that is a whole PNG file: opaque red, green at half, a transparent pixel,
    // white at a quarter.
    const Bytes png = PictureFixture("rgba.png");
    // PictureFixture returns nothing for a missing file, so this stops the test before it blames
    // the decoder.
    ASSERT_FALSE(png.empty());
    // The 6-byte header and the first 8 bytes of the entry: 2 x 2, one plane, 32 bits. The length
    // and the offset, 22, complete the directory.
    Bytes ico = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0};
    Put32(ico, std::uint32_t(png.size()));
    Put32(ico, 22);
    ico.insert(ico.end(), png.begin(), png.end());
    const std::optional<gdi::IconImage> best = res::DecodeIcon(ico);
    ASSERT_TRUE(best);
    // Puts both decoders through the same checks by wrapping the single picture in a list of one.
    for (const std::vector<gdi::IconImage>& images : {std::vector{*best}, res::DecodeIconSizes(ico)}) {
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].width, 2);
        EXPECT_EQ(images[0].height, 2);
        // The colours are not multiplied by their opacity: the half-opaque green keeps 0xFF in its
        // green byte.
        EXPECT_EQ(images[0].argb, (std::vector<std::uint32_t>{0xFFFF0000, 0x7F00FF00, 0, 0x40FFFFFF}));
    }
    // Only the signature of a PNG, the rest a DIB's: refused rather than misread.
    Bytes cut = IconFile(1, {PalettedEntry(16)});
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Byte 22 is where the only image starts, so the signature replaces the header's size field
    // and its width.
    std::copy(std::begin(signature), std::end(signature), cut.begin() + 22);
    EXPECT_FALSE(res::DecodeIcon(cut));
}

}  // namespace

namespace {

TEST(IconDecoder, EverySizeOfAFileComesOutSmallestFirstWithTheDeepestPictureOfEach) {
    IconEntry deep{16, 32, std::vector<std::uint32_t>(16 * 16, 0xFF00FF00), std::vector<std::uint32_t>(16 * 16, 0), {}};
    // The sizes are out of order, and the paletted 16-pixel picture comes before the deeper one,
    // so neither file order nor the first match gives the expected result.
    const Bytes ico = IconFile(1, {PalettedEntry(32), PalettedEntry(16), deep, PalettedEntry(48)});
    const std::vector<gdi::IconImage> sizes = res::DecodeIconSizes(ico);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0].width, 16);
    // The paletted picture would have a transparent pixel here, so green shows which of the two
    // was chosen.
    EXPECT_EQ(sizes[0].argb[0], 0xFF00FF00u) << "of two 16-pixel pictures, the 32-bit one";
    EXPECT_EQ(sizes[1].width, 32);
    EXPECT_EQ(sizes[2].width, 48);
    // Four bytes do not even complete the 6-byte header; the answer is an empty list.
    EXPECT_TRUE(res::DecodeIconSizes(Bytes{0, 0, 1, 0}).empty()) << "a directory that is cut short";
}

}  // namespace

// The program's own resources: every id the program asks for exists, in the format and size it expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/res/decoders.h"
#include "platform/res/resources.h"
#include "resources/resource.h"

namespace {

// `bits` is the depth in the stored file, which can differ from the depth after decoding.
struct BitmapSpec {
    UINT id;
    int width, height, bits;
};

// The arrows and glyphs are mono; the Bitmap page's pictures 256 colours; the background 16 colours.
const BitmapSpec kBitmaps[] = {
    {134, 10, 10, 1}, {135, 10, 10, 1},   {136, 10, 10, 1}, {137, 10, 10, 1}, {138, 10, 10, 1}, {139, 10, 10, 1},
    {140, 10, 10, 1}, {141, 10, 10, 1},   {142, 9, 9, 1},   {143, 10, 10, 1}, {144, 10, 10, 1}, {145, 10, 10, 1},
    {161, 28, 28, 8}, {163, 28, 28, 8},   {166, 28, 28, 8}, {165, 28, 28, 8}, {162, 28, 28, 8}, {183, 40, 40, 8},
    {182, 40, 40, 8}, {181, 40, 40, 8},   {180, 40, 40, 8}, {179, 40, 40, 8}, {178, 32, 32, 8}, {177, 32, 32, 8},
    {176, 32, 32, 8}, {175, 32, 32, 8},   {174, 32, 32, 8}, {173, 40, 40, 8}, {169, 33, 17, 1}, {167, 10, 19, 1},
    {168, 10, 19, 1}, {190, 500, 394, 4},
};

// A failed decode is recorded and replaced by an empty picture, so callers that index the pixels
// get vectors without elements in that case.
res::DecodedBitmap Bitmap(UINT id) {
    auto decoded = res::DecodeBmp(res::FindData(res::Type::Bitmap, id));
    EXPECT_TRUE(decoded) << "bitmap " << id;
    return decoded ? *decoded : res::DecodedBitmap{};
}

TEST(ProgramResources, EveryBitmapHasItsSizeAndDepth) {
    for (const auto& spec : kBitmaps) {
        auto b = Bitmap(spec.id);
        EXPECT_EQ(b.width, spec.width) << spec.id;
        EXPECT_EQ(b.height, spec.height) << spec.id;
        EXPECT_EQ(b.sourceBitCount, spec.bits) << spec.id;
        // 1-bit pictures stay as they are, while 4 and 8 bits are expanded to 32. sourceBitCount
        // keeps the original depth.
        EXPECT_EQ(b.bitsPerPixel, spec.bits == 1 ? 1 : 32) << spec.id;
    }
}

TEST(ProgramResources, ColourPicturesAreRealPicturesOnTheirBackground) {
    for (const auto& spec : kBitmaps) {
        // Decoded mono pictures are read through `bits` in these tests, colour ones through
        // `colors`.
        if (spec.bits == 1) continue;
        auto b = Bitmap(spec.id);
        // front() and back() need at least one element; Bitmap() has already reported the failure.
        if (b.colors.empty()) continue;
        std::set<COLORREF> distinct(b.colors.begin(), b.colors.end());
        EXPECT_GE(distinct.size(), 3u) << spec.id << " is not a flat fill";
        // One picture uses green as its backdrop, the others black.
        const COLORREF back = spec.id == IDB_PICTURE_179 ? RGB(0, 255, 0) : RGB(0, 0, 0);
        // The large background picture fills its corners with image content, so it has no backdrop
        // to check.
        if (spec.id != IDB_BACKGROUND) {
            EXPECT_EQ(b.colors.front(), back) << spec.id << " top-left corner";
            EXPECT_EQ(b.colors.back(), back) << spec.id << " bottom-right corner";
        }
    }
    auto background = Bitmap(IDB_BACKGROUND);
    std::set<COLORREF> distinct(background.colors.begin(), background.colors.end());
    EXPECT_GE(distinct.size(), 10u);
    // It is stored with 4 bits per pixel, which allows at most 16 different colours.
    EXPECT_LE(distinct.size(), 16u);
}

// Where the ink lies, relative to the middle: it leans the way an arrow points.
POINT InkLean(const res::DecodedBitmap& b) {
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.bits[y * b.width + x] == 0) {
                // Distances are doubled so that the middle of an even width stays a whole number:
                // at width 10, x = 0 gives -9, x = 4 gives -1 and x = 9 gives 9.
                sx += 2 * x - (b.width - 1);
                sy += 2 * y - (b.height - 1);
                ++n;
            }
    EXPECT_GT(n, 0);
    // The division drops the fraction, so an average below one, half a pixel, counts as no lean.
    // The test on n is needed because EXPECT_GT reports an empty picture without leaving the
    // function.
    return {n ? LONG(sx / n) : 0, n ? LONG(sy / n) : 0};
}

// Gives -1, 0 or 1, so only the direction of a lean is compared and not its strength.
int Sign(long v) { return (v > 0) - (v < 0); }

TEST(ProgramResources, ArrowsPointTheWayTheirButtonsPlaceText) {
    struct Arrow {
        UINT id;
        int dx, dy;
    };
    // y grows downwards, so {134, -1, -1} points up and to the left, and {139, 0, 1} straight
    // down.
    const Arrow arrows[] = {{134, -1, -1}, {135, 1, 1}, {136, 1, -1}, {137, -1, 1},
                            {138, 0, -1},  {139, 0, 1}, {140, -1, 0}, {141, 1, 0}};
    for (const auto& a : arrows) {
        POINT lean = InkLean(Bitmap(a.id));
        EXPECT_EQ(Sign(lean.x), a.dx) << a.id;
        EXPECT_EQ(Sign(lean.y), a.dy) << a.id;
    }
    auto cross = Bitmap(IDB_ARROW_CENTER);
    for (int i = 0; i < 9; ++i) {
        // The cross is 9 by 9: row 4 starts at index 36, and column 4 is reached by stepping 9 at
        // a time.
        EXPECT_EQ(cross.bits[4 * 9 + i], 0) << "middle row";
        EXPECT_EQ(cross.bits[i * 9 + 4], 0) << "middle column";
    }
}

TEST(ProgramResources, TextLinePicturesAlignTheirLinesAsNamed) {
    // Each ink row's first and last ink column.
    auto extents = [](const res::DecodedBitmap& b) {
        std::vector<std::pair<int, int>> rows;
        for (int y = 0; y < b.height; ++y) {
            // -1 means that no ink has been seen. `first` is set once per row, while `last` moves
            // on with each ink pixel.
            int first = -1, last = -1;
            for (int x = 0; x < b.width; ++x)
                if (b.bits[y * b.width + x] == 0) {
                    if (first < 0) first = x;
                    last = x;
                }
            // Blank rows are dropped, so the result has one pair for each row with ink, from top
            // to bottom.
            if (first >= 0) rows.push_back({first, last});
        }
        return rows;
    };
    auto left = extents(Bitmap(IDB_WRAP_LEFT)), right = extents(Bitmap(IDB_WRAP_RIGHT)),
         full = extents(Bitmap(IDB_WRAP_CENTER));
    // The counts must stop the test when wrong, because the loop below reads three pairs from each
    // list.
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    ASSERT_EQ(full.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Left alignment shows as a shared first column, right alignment as a shared last one; in
        // the full picture both ends agree.
        EXPECT_EQ(left[i].first, left[0].first);
        EXPECT_EQ(right[i].second, right[0].second);
        EXPECT_EQ(full[i], full[0]);
    }
    EXPECT_NE(left[1].second, left[0].second) << "a short line shows the alignment";
    EXPECT_NE(right[1].first, right[0].first);
}

TEST(ProgramResources, TrianglesPointLeftAndRightAndNoneIsBlackOnWhite) {
    auto prev = Bitmap(IDB_TRIANGLE_LEFT), next = Bitmap(IDB_TRIANGLE_RIGHT);
    // The pictures are 10 wide and 19 high, so row 9 is the middle one: index 90 is its left end
    // and 99 its right end.
    EXPECT_EQ(prev.bits[9 * 10 + 0], 0) << "the left triangle's tip";
    EXPECT_EQ(next.bits[9 * 10 + 9], 0) << "the right triangle's tip";
    // The sign is the reverse of the arrows': most of a triangle's ink lies away from its tip.
    EXPECT_EQ(Sign(InkLean(prev).x), 1) << "its broad side is on the right";
    EXPECT_EQ(Sign(InkLean(next).x), -1);
    auto none = Bitmap(IDB_NONE);
    // In a mono picture 1 is paper and 0 is ink, the same reading as in InkLean.
    EXPECT_EQ(none.bits.front(), 1) << "white paper";
    EXPECT_GT(std::count(none.bits.begin(), none.bits.end(), 0), 60) << "black letters";
}

TEST(ProgramResources, WavesHaveTheirFormatRateAndSize) {
    struct WaveSpec {
        UINT id;
        int rate;
        // Size of the whole resource with its headers, not of the samples alone.
        std::size_t fileBytes;
    };
    const WaveSpec waves[] = {{184, 8000, 2270}, {185, 11025, 1058}, {186, 8000, 4590}, {187, 22255, 9264}};
    for (const auto& spec : waves) {
        auto data = res::FindData(res::Type::Wave, spec.id);
        EXPECT_EQ(data.size(), spec.fileBytes) << spec.id;
        auto w = res::DecodeWave(data);
        ASSERT_TRUE(w) << spec.id;
        EXPECT_EQ(w->channels, 1);
        EXPECT_EQ(w->bitsPerSample, 8);
        EXPECT_EQ(w->sampleRate, spec.rate);
        // 8-bit samples run from 0 to 255 with silence near 128, so a spread above 100 needs a
        // real signal.
        const auto [lo, hi] = std::minmax_element(w->pcm.begin(), w->pcm.end());
        EXPECT_GT(*hi - *lo, 100) << spec.id << " is audible, not silence";
    }
}

TEST(ProgramResources, CursorsAre32By32WithTheirHotSpotsOnTheShape) {
    struct CursorSpec {
        UINT id;
        LONG x, y;
    };
    for (const auto& spec : {CursorSpec{188, 12, 1}, CursorSpec{189, 13, 19}}) {
        auto c = res::DecodeCursor(res::FindData(res::Type::Cursor, spec.id));
        ASSERT_TRUE(c) << spec.id;
        EXPECT_EQ(c->width, 32);
        EXPECT_EQ(c->height, 32);
        EXPECT_EQ(c->hotSpot.x, spec.x);
        EXPECT_EQ(c->hotSpot.y, spec.y);
        // Pixels are stored by rows, so hot spot 12, 1 is index 1 * 32 + 12 = 44. The shift leaves
        // only the alpha byte.
        EXPECT_NE(c->argb[spec.y * 32 + spec.x] >> 24, 0u) << spec.id << ": the hot spot is on an opaque pixel";
    }
}

TEST(ProgramResources, TheProgramIconHoldsEverySize) {
    auto data = res::FindData(res::Type::Icon, IDR_MAINFRAME);
    // The decoder returns the nearest entry, so an exact width proves that this size is really
    // stored; without a 256 entry, a smaller one would come back.
    for (int size : {32, 16, 256}) {
        auto icon = res::DecodeIcon(data, size);
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width, size);
        // For size 16 this is index 8 * 16 + 8 = 136.
        EXPECT_EQ(icon->argb[(size / 2) * size + size / 2] >> 24, 0xFFu) << "opaque in the middle";
        EXPECT_EQ(icon->argb[0] >> 24, 0u) << "rounded, transparent corner";
    }
}

TEST(ProgramResources, AbsentIdsAndWrongTypesFindNothing) {
    EXPECT_TRUE(res::FindData(res::Type::Bitmap, 164).empty());
    // 190 exists, but as a bitmap. The same number under another type must find nothing.
    EXPECT_TRUE(res::FindData(res::Type::Wave, 190).empty());
    // Dialogs are reached through FindDialogTemplate, not as raw bytes.
    EXPECT_TRUE(res::FindData(res::Type::Dialog, 102).empty());
    EXPECT_TRUE(res::FindData(res::Type::Cursor, 0).empty());
}

}  // namespace

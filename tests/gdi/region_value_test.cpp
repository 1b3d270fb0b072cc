// The region value type and its conversions to and from handles: moves hand the boxes over, conversions keep
// every box, coordinates stay within the range that keeps widths from overflowing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "canvas.h"
#include "platform/gdi/device.h"
#include "platform/gdi/region.h"

namespace {

// A comb of `teeth` one-pixel columns on each of `rows` rows, shifted from row to row: many boxes.
gdi::Region Comb(int teeth, int rows) {
    gdi::Region r;
    for (int y = 0; y < rows; ++y)
        for (int t = 0; t < teeth; ++t) r |= gdi::Region(RECT{t * 3 + y % 2, y, t * 3 + y % 2 + 1, y + 1});
    return r;
}

TEST(RegionValue, MoveHandsTheBoxesOverAndLeavesTheSourceEmpty) {
    gdi::Region a = Comb(20, 10);
    const gdi::Region copy = a;
    const pixman_box32_t* boxes = a.Boxes().data();

    gdi::Region b = std::move(a);
    EXPECT_EQ(b.Boxes().data(), boxes) << "a move must not copy the boxes";
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(b, copy);

    gdi::Region c(RECT{0, 0, 5, 5});
    c = std::move(b);
    EXPECT_EQ(c.Boxes().data(), boxes);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(c, copy);
    a = std::move(c);  // a moved-from region is usable again
    EXPECT_EQ(a, copy);
}

TEST(RegionValue, ConvertsToAndFromHandlesWhole) {
    const gdi::Region comb = Comb(30, 12);
    HRGN rgn = gdi::CreateRegionHandle(comb);
    ASSERT_NE(rgn, nullptr);
    EXPECT_EQ(gdi::RegionOf(rgn), comb);
    EXPECT_EQ(gdi::RegionRects(rgn), comb.Rects());
    RECT box{};
    EXPECT_EQ(GetRgnBox(rgn, &box), COMPLEXREGION);
    EXPECT_EQ(box, comb.Bounds());
    EXPECT_TRUE(PtInRegion(rgn, 1, 1));
    EXPECT_FALSE(PtInRegion(rgn, 0, 1));
    DeleteObject(rgn);
    EXPECT_TRUE(gdi::RegionOf(rgn).Empty()) << "a stale handle reads as the empty region";
    EXPECT_TRUE(gdi::RegionOf(nullptr).Empty());
}

TEST(RegionValue, ClampsCoordinatesAndTreatsInvertedRectanglesAsEmpty) {
    const LONG kHuge = 0x7FFFFFFF;
    const gdi::Region all(RECT{-kHuge, -kHuge, kHuge, kHuge});
    EXPECT_EQ(all.Bounds(), (RECT{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}));
    EXPECT_TRUE(all.Contains(POINT{1 << 29, -(1 << 29)}));
    EXPECT_TRUE(gdi::Region(RECT{5, 5, 2, 9}).Empty());
    EXPECT_TRUE(gdi::Region(RECT{5, 5, 5, 9}).Empty());
    gdi::Region r = Comb(4, 4);
    r &= RECT{kHuge, kHuge, -kHuge, -kHuge};
    EXPECT_TRUE(r.Empty());
    EXPECT_EQ(gdi::Region(), r) << "every empty region is equal to every other";
}

}  // namespace

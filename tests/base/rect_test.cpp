/*
 * Pins the Win32 rectangle helpers and MulDiv at their edge cases, using plain values and no
 * window.
 */
#include <gtest/gtest.h>

#include "platform/base/types.h"

namespace {

TEST(Rect, HalfOpenContainmentAndEmptiness) {
    RECT rc{0, 0, 4, 2};
    EXPECT_TRUE(PtInRect(&rc, POINT{3, 1}));
    EXPECT_FALSE(PtInRect(&rc, POINT{4, 1})) << "right edge is exclusive";
    EXPECT_FALSE(PtInRect(&rc, POINT{0, 2})) << "bottom edge is exclusive";
    // Right 1 lies left of left 5, so the width is negative, which counts as empty just as zero
    // does.
    RECT flipped{5, 5, 1, 1};
    EXPECT_TRUE(IsRectEmpty(&flipped));
}

TEST(Rect, IntersectAndUnionIgnoreEmptyOperands) {
    RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out;
    ASSERT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(EqualRect(&out, &(const RECT&)RECT{5, 5, 10, 10}));
    RECT far{30, 30, 40, 40};
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&out));
    RECT empty{};
    ASSERT_TRUE(UnionRect(&out, &empty, &b));
    EXPECT_TRUE(EqualRect(&out, &b));
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesZeroDivisor) {
    EXPECT_EQ(MulDiv(60, 6, 4), 90);
    // 5 * 1 / 2 is 2.5; the half goes outward, to 3 here and -3 below.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace

// CombineRgn whose destination is also an operand, or whose operands are one region: the in-place path must
// give what combining into a fresh region gives.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace {

HRGN TwoBoxes() {
    HRGN rgn = CreateRectRgn(0, 0, 10, 10);
    HRGN more = CreateRectRgn(20, 5, 30, 15);
    CombineRgn(rgn, rgn, more, RGN_OR);
    DeleteObject(more);
    return rgn;
}

TEST(CombineRgnInPlace, MatchesCombiningIntoAFreshRegion) {
    for (int mode : {RGN_AND, RGN_OR, RGN_DIFF, RGN_XOR}) {
        for (bool sameOperand : {false, true}) {
            HRGN a = TwoBoxes();
            HRGN b = sameOperand ? a : CreateRectRgn(5, 5, 25, 8);
            HRGN fresh = CreateRectRgn(0, 0, 0, 0);
            const int expectedKind = CombineRgn(fresh, a, b, mode);
            const int kind = CombineRgn(a, a, b, mode);
            EXPECT_EQ(kind, expectedKind) << "mode " << mode << (sameOperand ? ", one region" : "");
            EXPECT_TRUE(EqualRgn(a, fresh)) << "mode " << mode << (sameOperand ? ", one region" : "");
            if (!sameOperand) DeleteObject(b);
            DeleteObject(a);
            DeleteObject(fresh);
        }
    }
}

}  // namespace

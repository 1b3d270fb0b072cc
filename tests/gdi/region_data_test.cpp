// ExtCreateRegion: a list of rectangles becomes exactly the union that CombineRgn would build from them, and
// a malformed list gives no region at all.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

// An RGNDATA of the given rectangles, and its size in bytes.
std::vector<char> RegionData(const std::vector<RECT>& rects) {
    std::vector<char> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(rects.size()), 0, RECT{0, 0, 0, 0}};
    std::memcpy(bytes.data(), &header, sizeof header);
    if (!rects.empty()) std::memcpy(bytes.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return bytes;
}

HRGN FromList(const std::vector<char>& bytes) {
    return ExtCreateRegion(nullptr, DWORD(bytes.size()), reinterpret_cast<const RGNDATA*>(bytes.data()));
}

// Guards against a list taken only in the order given (a bitmap scan hands its rows bottom first), or
// overlaps counted twice.
TEST(ExtCreateRegion, EqualsTheUnionOfItsRectanglesInAnyOrder) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(-20, 20);
    for (int round = 0; round < 50; ++round) {
        std::vector<RECT> rects;
        HRGN expected = CreateRectRgn(0, 0, 0, 0);
        for (int i = 0; i < 12; ++i) {
            RECT rc{coord(random), coord(random), coord(random), coord(random)};
            rects.push_back(rc);
            HRGN one = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
            CombineRgn(expected, expected, one, RGN_OR);
            DeleteObject(one);
        }
        HRGN built = FromList(RegionData(rects));
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(EqualRgn(built, expected)) << "round " << round;
        DeleteObject(built);
        DeleteObject(expected);
    }
}

TEST(ExtCreateRegion, AnEmptyListIsAnEmptyRegion) {
    HRGN rgn = FromList(RegionData({}));
    ASSERT_NE(rgn, nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(rgn, &box), NULLREGION);
    DeleteObject(rgn);
}

// Guards against reading past the caller's bytes or taking a list it does not understand.
TEST(ExtCreateRegion, AMalformedListGivesNoRegion) {
    const std::vector<char> good = RegionData({RECT{0, 0, 4, 4}, RECT{8, 0, 9, 1}});
    const auto* data = reinterpret_cast<const RGNDATA*>(good.data());
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(good.size() - 1), data), nullptr) << "count shorter than the list";
    EXPECT_EQ(ExtCreateRegion(nullptr, 4, data), nullptr) << "count shorter than the header";
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(good.size()), nullptr), nullptr);
    const XFORM identity{1, 0, 0, 1, 0, 0};
    EXPECT_EQ(ExtCreateRegion(&identity, DWORD(good.size()), data), nullptr) << "transforms are not taken";

    std::vector<char> wrongType = good;
    reinterpret_cast<RGNDATA*>(wrongType.data())->rdh.iType = 2;
    EXPECT_EQ(FromList(wrongType), nullptr);
    std::vector<char> wrongSize = good;
    reinterpret_cast<RGNDATA*>(wrongSize.data())->rdh.dwSize = 0;
    EXPECT_EQ(FromList(wrongSize), nullptr);
    std::vector<char> hugeCount = good;
    reinterpret_cast<RGNDATA*>(hugeCount.data())->rdh.nCount = 0xFFFFFFFF;
    EXPECT_EQ(FromList(hugeCount), nullptr);
}

}  // namespace

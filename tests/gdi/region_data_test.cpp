// ExtCreateRegion: a list of rectangles becomes exactly the union that CombineRgn would build from them, and
// a malformed list gives no region at all.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"
#include "support/seeded_random.h"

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
    auto coord = [](std::mt19937& e) { return seeded::Between(e, -20, 20); };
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

// A list made the way a bitmap scan makes it: one-row runs, each row left to right, rows from the bottom up,
// many rows repeating the one below. Guards the quick layout for such lists against rows left unmerged
// (EqualRgn compares the exact form) or runs lost.
TEST(ExtCreateRegion, ScannedRowsGiveTheSameRegionAsUnionsOfTheirRuns) {
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const int width = 1 + int(random() % 40), height = 1 + int(random() % 30);
        std::vector<RECT> rects;
        HRGN expected = CreateRectRgn(0, 0, 0, 0);
        std::vector<bool> row(std::size_t(width), false);
        for (int y = height - 1; y >= 0; --y) {
            if (random() % 3 != 0)  // often the same pixels as the row below
                for (int x = 0; x < width; ++x) row[std::size_t(x)] = random() % 2 == 0;
            for (int x = 0; x < width;) {
                while (x < width && !row[std::size_t(x)]) ++x;
                const int start = x;
                while (x < width && row[std::size_t(x)]) ++x;
                if (x > start) {
                    rects.push_back(RECT{start, y, x, y + 1});
                    HRGN one = CreateRectRgn(start, y, x, y + 1);
                    CombineRgn(expected, expected, one, RGN_OR);
                    DeleteObject(one);
                }
            }
        }
        HRGN built = FromList(RegionData(rects));
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(EqualRgn(built, expected)) << "round " << round;
        RECT a, b;
        EXPECT_EQ(GetRgnBox(built, &a), GetRgnBox(expected, &b)) << "round " << round;
        EXPECT_TRUE(EqualRect(&a, &b)) << "round " << round;
        DeleteObject(built);
        DeleteObject(expected);
    }
}

// Lists that look like rows but are not quite: a row given in two pieces, runs that touch, a run out of
// order, rows that overlap. Each must still come out as the plain union.
TEST(ExtCreateRegion, NearlyRowLikeListsAreStillUnitedExactly) {
    const std::vector<std::vector<RECT>> lists = {
        {{0, 0, 2, 1}, {0, 1, 3, 2}, {4, 0, 6, 1}},  // row 0 in two pieces
        {{0, 0, 2, 1}, {2, 0, 4, 1}},                // touching runs
        {{5, 0, 7, 1}, {0, 0, 2, 1}},                // out of order
        {{0, 0, 4, 2}, {1, 1, 3, 3}},                // overlapping rows
        {{0, 0, 4, 1}, {0, 1, 4, 2}, {0, 2, 4, 3}},  // one box in the end
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        HRGN expected = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& rc : lists[i]) {
            HRGN one = CreateRectRgnIndirect(&rc);
            CombineRgn(expected, expected, one, RGN_OR);
            DeleteObject(one);
        }
        HRGN built = FromList(RegionData(lists[i]));
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(EqualRgn(built, expected)) << "list " << i;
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

// The fuzzer's first finding: one rectangle spanning the whole coordinate range, wider than an int can say.
TEST(ExtCreateRegion, ARectangleAcrossTheWholeRangeIsKept) {
    const LONG far = 1 << 30;
    HRGN rgn = FromList(RegionData({RECT{-far, 5, far, 6}}));
    ASSERT_NE(rgn, nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, -far);
    EXPECT_EQ(box.right, far);
    EXPECT_TRUE(PtInRegion(rgn, far - 1, 5));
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

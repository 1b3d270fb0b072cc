// Regions: algebra against brute-force pixel sets, the rounded rectangle rule, clip regions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "canvas.h"
#include "support/seeded_random.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Asks about each pixel from -span to span - 1 on both axes. Anything outside that square goes
// unseen, so span must exceed the coordinates in use.
PixelSet PixelsOf(HRGN rgn, int span) {
    PixelSet s;
    for (int y = -span; y < span; ++y)
        for (int x = -span; x < span; ++x)
            if (PtInRegion(rgn, x, y)) s.insert({x, y});
    return s;
}

// Built without any region call, so it can serve as the independent reference. Right and bottom
// are exclusive, and an empty or inverted rectangle yields no pixels.
PixelSet PixelsOf(const RECT& r) {
    PixelSet s;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) s.insert({x, y});
    return s;
}

TEST(CombineRgn, MatchesSetAlgebraOnRandomRectangles) {
    std::mt19937 random(20261222);
    auto coord = [](std::mt19937& e) { return seeded::Between(e, -12, 12); };
    auto randomRect = [&] {
        int a = coord(random), b = coord(random), c = coord(random), d = coord(random);
        // Corners are put in order because PixelsOf would walk no pixels for a reversed rectangle.
        // Equal coordinates remain possible and give an empty operand.
        return RECT{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
    };
    for (int round = 0; round < 60; ++round) {
        // Each operand is a union of a few rectangles, so the regions are complex.
        HRGN a = CreateRectRgn(0, 0, 0, 0), b = CreateRectRgn(0, 0, 0, 0);
        PixelSet pa, pb;
        for (int i = 0; i < 3; ++i) {
            const RECT ra = randomRect(), rb = randomRect();
            HRGN t = CreateRectRgnIndirect(&ra);
            CombineRgn(a, a, t, RGN_OR);
            DeleteObject(t);
            t = CreateRectRgnIndirect(&rb);
            CombineRgn(b, b, t, RGN_OR);
            DeleteObject(t);
            for (auto p : PixelsOf(ra)) pa.insert(p);
            for (auto p : PixelsOf(rb)) pb.insert(p);
        }
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
            PixelSet expected;
            // Pixels of a are decided first: copy and OR keep them all, AND keeps those also in b,
            // XOR and DIFF those not in b. Pixels only in b are added afterwards, and only for OR
            // and XOR.
            for (auto p : pa) {
                const bool inB = pb.count(p) > 0;
                if (mode == RGN_COPY || (mode == RGN_AND && inB) || mode == RGN_OR || (mode == RGN_XOR && !inB) ||
                    (mode == RGN_DIFF && !inB))
                    expected.insert(p);
            }
            if (mode == RGN_OR || mode == RGN_XOR)
                for (auto p : pb)
                    if (!pa.count(p)) expected.insert(p);
            // The result goes into a region of its own, since a and b must stay unchanged for the
            // remaining modes.
            HRGN d = CreateRectRgn(0, 0, 0, 0);
            const int kind = CombineRgn(d, a, b, mode);
            // Coordinates end at 12, so a span of 14 leaves two pixels around them in which a
            // stray pixel would show.
            EXPECT_EQ(PixelsOf(d, 14), expected) << "round " << round << " mode " << mode;
            const int boxes = int(gdi::RegionRects(d).size());
            // The returned kind must follow from the number of boxes: none, one, or more.
            EXPECT_EQ(kind, boxes == 0 ? NULLREGION : boxes == 1 ? SIMPLEREGION : COMPLEXREGION);
            RECT box{};
            GetRgnBox(d, &box);
            if (!expected.empty()) {
                int minX = 99, minY = 99, maxX = -99, maxY = -99;
                for (auto [x, y] : expected)
                    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                    maxY = std::max(maxY, y);
                // The largest pixel found is still inside, while a box's right and bottom are
                // exclusive, hence the + 1: a last pixel at 11 means an edge at 12.
                EXPECT_EQ(box, (RECT{minX, minY, maxX + 1, maxY + 1}));
            }
            DeleteObject(d);
        }
        DeleteObject(a);
        DeleteObject(b);
    }
}

TEST(CombineRgn, ReportsErrorsAndAllowsTheDestinationAsASource) {
    HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6);
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION);
    RECT box{};
    GetRgnBox(a, &box);
    EXPECT_EQ(box, (RECT{2, 2, 4, 4}));
    EXPECT_EQ(CombineRgn(a, a, nullptr, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
    // The destination is neither operand here, and its earlier content must not survive.
    EXPECT_EQ(CombineRgn(a, b, b, RGN_DIFF), NULLREGION);
    // Every operand the same region.
    EXPECT_EQ(CombineRgn(b, b, b, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(b, b, b, RGN_AND), SIMPLEREGION);
    GetRgnBox(b, &box);
    EXPECT_EQ(box, (RECT{2, 2, 6, 6}));
    EXPECT_EQ(CombineRgn(b, b, b, RGN_XOR), NULLREGION);
    // XOR with itself has just emptied b. It is filled again so that DIFF starts from a region
    // that has something to remove.
    SetRectRgn(b, 2, 2, 6, 6);
    EXPECT_EQ(CombineRgn(b, b, b, RGN_DIFF), NULLREGION);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(Regions, OffsetEqualAndContainment) {
    HRGN a = CreateRectRgn(0, 0, 3, 2), b = CreateRectRgn(5, 5, 8, 7);
    EXPECT_FALSE(EqualRgn(a, b));
    EXPECT_EQ(OffsetRgn(a, 5, 5), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(a, b));
    EXPECT_TRUE(PtInRegion(a, 7, 6));
    EXPECT_FALSE(PtInRegion(a, 8, 6)) << "right edge is exclusive";
    // The region now covers 5 to 8 by 5 to 7. The first rectangle starts at its exclusive right
    // edge and shares nothing; the second shares the single pixel (7, 6).
    const RECT touching{8, 5, 9, 6}, overlapping{7, 6, 9, 9};
    EXPECT_FALSE(RectInRegion(a, &touching));
    EXPECT_TRUE(RectInRegion(a, &overlapping));
    HRGN e1 = CreateRectRgn(0, 0, 0, 0), e2 = CreateRectRgn(9, 9, 9, 20);
    EXPECT_TRUE(EqualRgn(e1, e2)) << "all empty regions are equal";
    EXPECT_TRUE(SetRectRgn(e1, 3, 3, 1, 1));
    RECT box{};
    EXPECT_EQ(GetRgnBox(e1, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{1, 1, 3, 3})) << "corners are put in order";
    for (HRGN r : {a, b, e1, e2}) DeleteObject(r);
}

// The rounded rectangle: the box less one pixel at the right and bottom; each corner cut along the ellipse
// of the corner size fitted in that corner, keeping pixels whose centre lies inside the ellipse.
bool RoundedContains(int W, int H, int cw, int ch, int x, int y) {
    const int w = W - 1, h = H - 1;
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    // A corner larger than the box shrinks to it: a 9 by 9 shape with corners of 100 becomes an
    // ellipse 8 by 8.
    cw = std::min(cw, w), ch = std::min(ch, h);
    const double a = cw / 2.0, b = ch / 2.0;
    // Distances run from the nearer edge to the pixel's centre, which folds all four corners into
    // one. With W = 60, columns 0 and 58 both give 0.5.
    const double tx = std::min(x, w - 1 - x) + 0.5, ty = std::min(y, h - 1 - y) + 0.5;
    // Only pixels short of both half axes can be cut. This also returns before the divisions below
    // when a corner size is 0, as tx and ty are at least 0.5.
    if (tx >= a || ty >= b) return true;
    const double dx = (tx - a) / a, dy = (ty - b) / b;
    // With 10 by 8 corners, pixel (0, 0) gives 0.81 + 0.77 and is cut, while (1, 1) gives 0.49 +
    // 0.39 and stays. The small allowance keeps centres that lie on the ellipse despite rounding.
    return dx * dx + dy * dy <= 1.0 + 1e-9;
}

TEST(CreateRoundRectRgn, FollowsTheCornerEllipseRule) {
    // The sizes include corners that take up the whole box, corners larger than it, corners of 0
    // and 1 that cut nothing, and a 1 by 1 box that is empty once its last row and column are
    // dropped.
    struct Case {
        int w, h, cw, ch;
    } cases[] = {{60, 32, 10, 8}, {60, 32, 60, 32}, {20, 20, 7, 5}, {9, 9, 100, 100},
                 {5, 5, 0, 0},    {1, 1, 3, 3},     {30, 10, 1, 1}};
    for (const Case& c : cases) {
        HRGN rgn = CreateRoundRectRgn(0, 0, c.w, c.h, c.cw, c.ch);
        // The scan goes beyond the shape on every side, so the dropped right column and bottom row
        // are checked as well.
        for (int y = -1; y <= c.h; ++y)
            for (int x = -1; x <= c.w; ++x)
                ASSERT_EQ(PtInRegion(rgn, x, y) != FALSE, RoundedContains(c.w, c.h, c.cw, c.ch, x, y))
                    << c.w << "x" << c.h << " corners " << c.cw << "x" << c.ch << " at " << x << "," << y;
        DeleteObject(rgn);
    }
}

TEST(CreateRoundRectRgn, TheButtonShapeOf60By32With10By8Corners) {
    HRGN rgn = CreateRoundRectRgn(0, 0, 60, 32, 10, 8);
    RECT box{};
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box, (RECT{0, 0, 59, 31}));
    EXPECT_FALSE(PtInRegion(rgn, 0, 0));
    EXPECT_TRUE(PtInRegion(rgn, 0, 15));
    EXPECT_TRUE(PtInRegion(rgn, 30, 0));
    // Symmetric left to right and top to bottom.
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 59; ++x) {
            // The last column is 58 and the last row 30, so these are the mirror positions.
            EXPECT_EQ(PtInRegion(rgn, x, y), PtInRegion(rgn, 58 - x, y));
            EXPECT_EQ(PtInRegion(rgn, x, y), PtInRegion(rgn, x, 30 - y));
        }
    DeleteObject(rgn);
}

TEST(ClipRegion, IsACopyAndNullRemovesIt) {
    Canvas canvas(8, 8);
    HRGN rgn = CreateRectRgn(2, 2, 4, 4);
    EXPECT_EQ(SelectClipRgn(canvas.dc, rgn), SIMPLEREGION);
    OffsetRgn(rgn, 3, 3);  // changing the region afterwards does not change the clip
    DeleteObject(rgn);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{2, 2, 4, 4}));
    EXPECT_EQ(OffsetClipRgn(canvas.dc, 1, -1), SIMPLEREGION);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ(box, (RECT{3, 1, 5, 3}));
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(canvas.dc, copy), 1);
    // Takes column 3 out of a clip covering columns 3 and 4, so the clip box shrinks to column 4
    // alone.
    ExcludeClipRect(canvas.dc, 3, 1, 4, 3);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ(box, (RECT{4, 1, 5, 3}));
    SelectClipRgn(canvas.dc, nullptr);
    // GetClipRgn returns 0 when no clip is set, as against 1 above; the clip box then falls back
    // to the whole canvas.
    EXPECT_EQ(GetClipRgn(canvas.dc, copy), 0);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 8, 8}));
    DeleteObject(copy);
}

TEST(ClipRegion, FillRgnAndLinesObeyIt) {
    Canvas canvas(8, 8);
    HRGN clip = CreateEllipticRgn(0, 0, 9, 9);
    SelectClipRgn(canvas.dc, clip);
    HRGN all = CreateRectRgn(0, 0, 8, 8);
    FillRgn(canvas.dc, all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // The line follows the top row, which passes through corners that the ellipse leaves out.
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 8, 0);
    SelectClipRgn(canvas.dc, nullptr);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.At(x, y) == RGB(0, 0, 0), PtInRegion(clip, x, y) != FALSE) << x << "," << y;
    DeleteObject(clip);
    DeleteObject(all);
}

}  // namespace

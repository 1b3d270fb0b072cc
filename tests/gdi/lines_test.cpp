// Lines, pens and arcs.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "canvas.h"
#include "platform/gdi/gdi.h"

namespace {

// Draws lines, arcs and polygons on white canvases and judges them by the pixels that changed
// colour. PenScope keeps a pen selected for one scope, the drawing calls use whatever pen the DC
// holds, and Inked turns the result into a set of coordinates to count, search or compare. A
// PenScope is declared after its canvas, so it is destroyed first and puts the old pen back while
// the DC still exists. White marks an untouched pixel, so ink must be of another colour.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 255);

// Owns its pen but not the DC. Members are initialised in the order they are declared, so pen has
// to stay above old, whose initialiser selects it.
struct PenScope {
    HDC dc;
    HPEN pen;
    HGDIOBJ old;
    PenScope(HDC d, int width, COLORREF c = kInk)
        : dc(d), pen(CreatePen(PS_SOLID, width, c)), old(SelectObject(d, pen)) {}
    ~PenScope() {
        // The old pen goes back first, because a pen that is deleted while selected stays alive
        // until the DC lets go of it.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
};

// A set ignores the order in which pixels were found, so two drawings compare equal exactly when
// they inked the same places.
std::set<std::pair<int, int>> Inked(const Canvas& c) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.At(x, y) != kWhite) s.insert({x, y});
    return s;
}

TEST(LineTo, DrawsFromTheStartUpToButNotIncludingTheEnd) {
    // The count is the longer of the horizontal and vertical distances: (0, 0) to (5, 5) gives 5
    // pixels, and a line that ends where it starts gives none.
    struct Case {
        POINT from, to;
        int count;
    } cases[] = {
        {{1, 1}, {6, 1}, 5}, {{6, 2}, {1, 2}, 5}, {{2, 0}, {2, 7}, 7}, {{0, 0}, {5, 5}, 5}, {{3, 3}, {3, 3}, 0}};
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        PenScope pen(canvas.dc, 1);
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        LineTo(canvas.dc, c.to.x, c.to.y);
        const auto ink = Inked(canvas);
        EXPECT_EQ(int(ink.size()), c.count);
        EXPECT_EQ(ink.count({c.to.x, c.to.y}), 0u) << "end point drawn";
        // For the empty line the start is also the end, so no start pixel is expected.
        if (c.count > 0) {
            EXPECT_EQ(ink.count({c.from.x, c.from.y}), 1u) << "start point missing";
        }
        // The position moves to the end point even though that pixel isn't drawn, so a following
        // LineTo starts with it and no joint is missed or drawn twice.
        POINT pos{};
        GetCurrentPositionEx(canvas.dc, &pos);
        EXPECT_EQ(pos.x, c.to.x);
        EXPECT_EQ(pos.y, c.to.y);
    }
}

TEST(WidePens, AreCentredOnThePath) {
    struct Case {
        int width;
        // An even width can't be centred on a row of pixels, so the extra row goes above: width 2
        // covers rows 3 and 4.
        int firstRow, lastRow;  // rows covered by a horizontal line on row 4
    } cases[] = {{1, 4, 4}, {2, 3, 4}, {3, 3, 5}};
    for (const Case& c : cases) {
        Canvas canvas(10, 10);
        PenScope pen(canvas.dc, c.width);
        MoveToEx(canvas.dc, 2, 4, nullptr);
        LineTo(canvas.dc, 7, 4);
        const RECT box = canvas.InkBox(kWhite);
        EXPECT_EQ(box.top, c.firstRow) << "width " << c.width;
        // The bottom of the box is one past the last inked row, hence the - 1.
        EXPECT_EQ(box.bottom - 1, c.lastRow) << "width " << c.width;
    }
}

TEST(NullPen, DrawsNothing) {
    Canvas canvas(6, 6);
    HGDIOBJ old = SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 5, 5);
    EXPECT_TRUE(Inked(canvas).empty());
    SelectObject(canvas.dc, old);
}

TEST(Arc, RunsCounterClockwiseFromTheStartRadialToTheEndRadial) {
    // Quarter arcs of a 20 x 16 box centred at (10, 8), each named by the quadrant it must stay in.
    struct Case {
        // The points only give directions from the centre. From (10, 0) at the top to (0, 8) on
        // the left, counter-clockwise passes through the top-left quadrant alone; the other way
        // round would cross the remaining three.
        POINT start, end;
        int signX, signY;  // the quadrant, screen coordinates
    } cases[] = {
        {{10, 0}, {0, 8}, -1, -1}, {{0, 8}, {10, 16}, -1, 1}, {{10, 16}, {20, 8}, 1, 1}, {{20, 8}, {10, 0}, 1, -1}};
    for (const Case& c : cases) {
        Canvas canvas(20, 16);
        PenScope pen(canvas.dc, 1);
        Arc(canvas.dc, 0, 0, 20, 16, c.start.x, c.start.y, c.end.x, c.end.y);
        const auto ink = Inked(canvas);
        ASSERT_FALSE(ink.empty());
        for (auto [x, y] : ink) {
            // Adding 0.5 measures from the pixel's centre. Column 9 gives -0.5 and column 10 gives
            // 0.5, so no pixel lies on the axis and each belongs to one side.
            EXPECT_EQ((x + 0.5 - 10) * c.signX >= 0, true) << x << "," << y;
            EXPECT_EQ((y + 0.5 - 8) * c.signY >= 0, true) << x << "," << y;
        }
    }
}

TEST(Arc, FourQuartersMakeTheWholeOutlineAndStayInsideTheBox) {
    Canvas whole(24, 14), quarters(24, 14);
    {
        PenScope pen(whole.dc, 1);
        Arc(whole.dc, 2, 1, 22, 13, 12, 1, 12, 1);  // the same radial twice: the whole ellipse
    }
    {
        PenScope pen(quarters.dc, 1);
        // The box is centred at (12, 7), and the quarters go top, left, bottom, right and back to
        // the top. Each starts on the radial where the last one ended, so a gap or a stray pixel
        // at a joint makes the two sets differ.
        Arc(quarters.dc, 2, 1, 22, 13, 12, 1, 2, 7);
        Arc(quarters.dc, 2, 1, 22, 13, 2, 7, 12, 13);
        Arc(quarters.dc, 2, 1, 22, 13, 12, 13, 22, 7);
        Arc(quarters.dc, 2, 1, 22, 13, 22, 7, 12, 1);
    }
    EXPECT_EQ(Inked(whole), Inked(quarters));
    const RECT box = whole.InkBox(kWhite);
    EXPECT_EQ(box, (RECT{2, 1, 22, 13})) << whole.Picture(kWhite);
}

TEST(Arc, HugsTheRoundedRegionOfTheSameCornerBox) {
    // A corner arc drawn in the corner box of a rounded region lies inside that region and on its edge.
    Canvas canvas(30, 20);
    PenScope pen(canvas.dc, 1);
    // The arc runs from the top (5, 0) to the left side (0, 4) of a 10 x 8 box, the same ellipse
    // size that rounds the region's corners below.
    Arc(canvas.dc, 0, 0, 10, 8, 5, 0, 0, 4);
    HRGN rgn = CreateRoundRectRgn(0, 0, 30, 20, 10, 8);
    for (auto [x, y] : Inked(canvas)) {
        EXPECT_TRUE(PtInRegion(rgn, x, y)) << x << "," << y;
        // For the top-left corner, a pixel is on the edge when its left or upper neighbour falls
        // outside the region.
        const bool onEdge = !PtInRegion(rgn, x - 1, y) || !PtInRegion(rgn, x, y - 1);
        EXPECT_TRUE(onEdge) << x << "," << y;
    }
    DeleteObject(rgn);
}

TEST(Polygon, FillsByPixelCentres) {
    Canvas canvas(10, 10);
    // Without a pen only the fill leaves ink, so the box below measures the fill alone.
    HGDIOBJ oldPen = SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    const POINT square[] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    Polygon(canvas.dc, square, 4);
    // Column 5 has its centre at 5.5, inside the square, and column 6 at 6.5, outside. Columns 2
    // to 5 and rows 2 to 4 are filled.
    EXPECT_EQ(canvas.InkBox(kWhite), (RECT{2, 2, 6, 5}));
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
}

}  // namespace

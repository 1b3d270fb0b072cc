// Pixels, fills and frames: exact coverage.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/drawing/afxdraw.h"

namespace {

// Pins down which pixels the fill, frame and single-pixel calls touch, and which colours the
// system colour table gives. The frame test compares a whole canvas with a model computed by
// ExpectedFrame, while the others probe pixels on both sides of an edge or compare a text picture.
// Rectangles are half-open throughout: right and bottom are the first column and row not covered.
// Tests that go through CDC wrap the canvas's DC with FromHandle and drop the temporary wrappers
// at the end.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTL = RGB(10, 20, 30);
constexpr COLORREF kBR = RGB(200, 100, 50);

// The frame rule: top row L..R-2 and left column T..B-2 in the top-left colour; right column T..B-1 and
// bottom row L..R-1 in the bottom-right colour.
COLORREF ExpectedFrame(const RECT& r, int x, int y) {
    const bool br =
        (x == r.right - 1 && y >= r.top && y < r.bottom) || (y == r.bottom - 1 && x >= r.left && x < r.right);
    const bool tl = (y == r.top && x >= r.left && x <= r.right - 2) || (x == r.left && y >= r.top && y <= r.bottom - 2);
    // The bottom-right colour is tested first, so it wins where the two overlap. For {2, 2, 10, 7}
    // the top row is kTL from x = 2 to 8, and (9, 2) and (2, 6) are kBR. A 1 by 1 rectangle is a
    // single kBR pixel.
    return br ? kBR : tl ? kTL : kWhite;
}

TEST(Draw3dRect, CoversExactlyTheFrameWithTheCornersInTheBottomRightColour) {
    // The last case has no width, yet the rule still gives two columns: x = 3 in kBR for rows 4 to
    // 7, and x = 4 in kTL for rows 4 to 6. An early return for empty rectangles would break it.
    const RECT cases[] = {{2, 2, 10, 7}, {0, 0, 1, 1}, {3, 1, 5, 3}, {1, 4, 2, 9}, {0, 0, 12, 10}, {4, 4, 4, 8}};
    for (const RECT& r : cases) {
        Canvas canvas(12, 10);
        CDC* dc = CDC::FromHandle(canvas.dc);
        dc->Draw3dRect(&r, kTL, kBR);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                ASSERT_EQ(canvas.At(x, y), ExpectedFrame(r, x, y))
                    << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " pixel " << x << ","
                    << y;
    }
    DeleteTempDrawingObjects();
}

TEST(FillSolidRect, FillsAndLeavesTheBackgroundColourSet) {
    Canvas canvas(6, 6);
    CDC* dc = CDC::FromHandle(canvas.dc);
    // The arguments are position and size, not corners: columns 1 to 3 and rows 1 to 2 are filled,
    // so (4, 2) and (1, 3) lie just outside.
    dc->FillSolidRect(1, 1, 3, 2, RGB(0, 128, 255));
    EXPECT_EQ(dc->GetBkColor(), RGB(0, 128, 255));
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 128, 255));
    EXPECT_EQ(canvas.At(3, 2), RGB(0, 128, 255));
    EXPECT_EQ(canvas.At(4, 2), kWhite);
    EXPECT_EQ(canvas.At(1, 3), kWhite);
    DeleteTempDrawingObjects();
}

TEST(GetPixel, IsExactInsideAndInvalidOutsideTheBitmapOrTheClip) {
    Canvas canvas(4, 3, RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(canvas.dc, 2, 1, RGB(250, 251, 252)), RGB(250, 251, 252));
    EXPECT_EQ(canvas.At(2, 1), RGB(250, 251, 252));
    // One step past the left, right, bottom and top edge of the 4 by 3 bitmap.
    for (POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, 3}, POINT{0, -1}}) EXPECT_EQ(canvas.At(p.x, p.y), CLR_INVALID);
    IntersectClipRect(canvas.dc, 0, 0, 2, 3);
    // The bitmap still holds the colour set above at (2, 1); it is the clip, now columns 0 and 1,
    // that makes the read invalid.
    EXPECT_EQ(canvas.At(2, 1), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(SetPixel(canvas.dc, 3, 0, 0), CLR_INVALID);
}

TEST(FrameRect, DrawsAOnePixelBorderInside) {
    Canvas canvas(6, 5);
    HBRUSH brush = CreateSolidBrush(kTL);
    const RECT r{1, 1, 5, 4};
    FrameRect(canvas.dc, &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(canvas.Picture(kWhite), "\n......\n.####.\n.#..#.\n.####.\n......\n");
}

TEST(FillRect, AcceptsASystemColourIndexPlusOneAsTheBrush) {
    Canvas canvas(2, 2);
    const RECT r{0, 0, 2, 2};
    // A small integer stands in for the handle; the one added keeps colour index 0 from looking
    // like a null brush.
    EXPECT_TRUE(FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1))));
    EXPECT_EQ(canvas.At(1, 1), RGB(192, 192, 192));
    // The null brush paints nothing and the call reports false.
    EXPECT_FALSE(FillRect(canvas.dc, &r, HBRUSH(GetStockObject(NULL_BRUSH))));
}

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
    Canvas canvas(6, 5);
    HPEN pen = CreatePen(PS_SOLID, 1, kTL);
    HBRUSH brush = CreateSolidBrush(kBR);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen), oldBrush = SelectObject(canvas.dc, brush);
    // Right and bottom are exclusive, so the outline runs along columns and rows 1 and 4, and the
    // brush fills 2 to 3.
    Rectangle(canvas.dc, 1, 1, 5, 5);
    EXPECT_EQ(canvas.At(1, 1), kTL);
    EXPECT_EQ(canvas.At(4, 4), kTL) << "the frame includes right-1 and bottom-1";
    EXPECT_EQ(canvas.At(2, 2), kBR);
    EXPECT_EQ(canvas.At(5, 4), kWhite);
    // The old pen and brush go back first, because an object should not be deleted while a DC has
    // it selected.
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(SysColors, FollowTheClassicScheme) {
    struct Case {
        int index;
        COLORREF color;
    } cases[] = {{COLOR_BTNFACE, RGB(192, 192, 192)},  {COLOR_BTNTEXT, RGB(0, 0, 0)},
                 {COLOR_GRAYTEXT, RGB(128, 128, 128)}, {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
                 {COLOR_INFOBK, RGB(255, 255, 225)},   {COLOR_INFOTEXT, RGB(0, 0, 0)},
                 {COLOR_WINDOW, RGB(255, 255, 255)},   {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
                 {COLOR_3DSHADOW, RGB(128, 128, 128)}, {COLOR_3DHILIGHT, RGB(255, 255, 255)},
                 {COLOR_3DDKSHADOW, RGB(0, 0, 0)},     {COLOR_3DLIGHT, RGB(223, 223, 223)}};
    for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    // An index outside the table gives 0, which is also black, so only the null brush below tells
    // a bad index from a black entry.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

}  // namespace

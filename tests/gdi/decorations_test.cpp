// System glyphs, the focus frame, icons and PNG output.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "canvas.h"

namespace {

// Draws focus frames, button glyphs, edges, icons and pixels of a one-bit bitmap, then reads
// single pixels back and compares them with exact colours; one test writes a PNG and reads its
// first bytes. Most tests use a fresh Canvas. Where untouched pixels matter, the ground is RGB(1,
// 2, 3), which none of the expected colours equals, so a missed pixel cannot pass for a drawn one.
// Several tests redraw over an earlier state on the same canvas, so the order of the draws is part
// of what they check.
constexpr COLORREF kPaper = RGB(255, 255, 255);
// kHilight is the same white as an active well, so colour alone cannot tell a highlight ring pixel
// from a well pixel.
const COLORREF kShadow = RGB(128, 128, 128), kDark = RGB(0, 0, 0), kLight = RGB(223, 223, 223),
               kHilight = RGB(255, 255, 255), kFace = RGB(192, 192, 192);

// A canvas of many colours, so an inversion shows everywhere.
void Paint(Canvas& c) {
    // On the 31 by 10 canvas used below y * 23 peaks at 207, but x * 17 passes 255 from x = 16 on,
    // so red relies on RGB keeping only the low byte.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) SetPixel(c.dc, x, y, RGB(x * 17, y * 23, (x * y) % 256));
}

// Each frame is drawn twice at the same place: the first draw is checked pixel by pixel against
// the rule, the second must cancel it, since inverting a pixel twice restores it.
TEST(DrawFocusRect, InvertsEveryOtherFramePixelAndTwiceLeavesNoTrace) {
    // Frames of both parities, narrow and wide enough for the rows to go several pixels a step.
    const RECT frames[] = {{1, 1, 11, 8}, {2, 1, 29, 6}, {3, 2, 4, 7}, {0, 0, 30, 9}};
    for (const RECT& r : frames) {
        // One column and one row larger than the largest frame (right 30, bottom 9), so an overrun
        // on those sides still lands on a pixel that is compared.
        Canvas canvas(31, 10);
        Paint(canvas);
        const auto before = canvas.Pixels();
        DrawFocusRect(canvas.dc, &r);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                const COLORREF was = before[std::size_t(y * canvas.width + x)], now = canvas.At(x, y);
                const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                // The four edges are joined with "or", so a shared pixel counts once. In the frame
                // {3, 2, 4, 7} column 3 is both left and right edge; drawing it once per edge
                // would invert (3, 3) twice and leave it unchanged, which fails here.
                const bool onFrame =
                    inside && (y == r.top || y == r.bottom - 1 || x == r.left || x == r.right - 1);
                // The dots lie on a checkerboard fixed to the bitmap: the pixels whose x + y is even.
                EXPECT_EQ(now, onFrame && (x + y) % 2 == 0 ? was ^ 0xFFFFFF : was)
                    << "frame " << r.left << "," << r.top << " at " << x << "," << y;
            }
        DrawFocusRect(canvas.dc, &r);
        EXPECT_EQ(canvas.Pixels(), before);
    }
}

// Sweeps 100 sizes by 8 states and scans the whole surface after each draw, so ink that escapes
// the rectangle by a single pixel is found.
TEST(DrawFrameControl, EveryGlyphStaysInsideItsRectangleAtEverySize) {
    const UINT states[] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED, DFCS_BUTTONCHECK | DFCS_INACTIVE,
                           DFCS_BUTTONRADIO, DFCS_BUTTONRADIO | DFCS_CHECKED, DFCS_BUTTONRADIO | DFCS_INACTIVE,
                           DFCS_BUTTONPUSH,  DFCS_BUTTONPUSH | DFCS_PUSHED};
    // A surface, so the pixels can be scanned directly.
    HBITMAP surface = gdi::CreateSurface(110, 110);
    HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, nullptr);
    // Taken once and read after every draw, so the view has to show the surface's live pixels, not
    // a copy.
    const gdi::PixelView view = gdi::SurfacePixels(surface);
    const RECT all{0, 0, 110, 110};
    HBRUSH paper = CreateSolidBrush(RGB(1, 2, 3));  // a colour no glyph uses
    for (int size = 1; size <= 100; ++size)
        for (UINT state : states) {
            // Wipes the ink of the previous state and size; without it a larger glyph drawn
            // earlier would count as a stray.
            FillRect(dc, &all, paper);
            // The rectangle is deliberately not square: size 1 gives 1 by 2, size 13 gives 13 by
            // 11 and size 100 gives 100 by 76. The largest ends at 105 by 81, which leaves a
            // margin on every side of the 110-pixel surface.
            RECT r{5, 5, 5 + size, 5 + (size * 3 + 1) / 4 + 1};
            ASSERT_TRUE(DrawFrameControl(dc, &r, DFC_BUTTON, state));
            bool inked = false;
            for (int y = 0; y < 110; ++y)
                for (int x = 0; x < 110; ++x) {
                    // Surface pixels hold red in the high colour byte, so RGB(1, 2, 3) reads as
                    // 0x010203 here; the mask drops the top byte.
                    if ((view.pixels[y * view.stride + x] & 0xFFFFFF) == 0x010203) continue;
                    inked = true;
                    ASSERT_TRUE(x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                        << "size " << size << " state " << state << " at " << x << "," << y;
                }
            // Guards against passing by drawing nothing, which would satisfy the containment check
            // above.
            EXPECT_TRUE(inked) << "size " << size << " state " << state;
        }
    DeleteObject(paper);
    DeleteDC(dc);
    DeleteObject(surface);
}

TEST(DrawFrameControl, TheClassicCheckBox) {
    Canvas canvas(13, 13, RGB(1, 2, 3));
    RECT r{0, 0, 13, 13};
    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK);
    // Two one-pixel rings surround a 9-pixel well: the outer one is shadow and highlight, the
    // inner one dark and light. The top row is shadow only up to column 11, because the corner at
    // 12 belongs to the right edge.
    EXPECT_EQ(canvas.At(0, 0), kShadow);
    EXPECT_EQ(canvas.At(11, 0), kShadow);
    EXPECT_EQ(canvas.At(12, 0), kHilight);
    EXPECT_EQ(canvas.At(12, 12), kHilight);
    EXPECT_EQ(canvas.At(1, 1), kDark);
    EXPECT_EQ(canvas.At(11, 11), kLight);
    EXPECT_EQ(canvas.At(6, 6), RGB(255, 255, 255)) << "a white well";

    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    // The tick: columns 1..7 of the 9-pixel well, three pixels tall, down to column 3 and up again.
    const int tops[9] = {-1, 3, 4, 5, 4, 3, 2, 1, -1};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const bool ink = tops[x] >= 0 && y >= tops[x] && y < tops[x] + 3;
            // The offset of 2 skips both rings, so well pixel (0, 0) is canvas pixel (2, 2) and
            // (8, 8) is (10, 10).
            EXPECT_EQ(canvas.At(2 + x, 2 + y), ink ? kDark : RGB(255, 255, 255)) << x << "," << y;
        }

    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    // This pixel is well column 4, row 4, which the tick left dark; reading the face colour shows
    // that the well was repainted, not just drawn over.
    EXPECT_EQ(canvas.At(6, 6), kFace) << "an inactive well is the face colour";
}

TEST(DrawFrameControl, TheRadioIsRoundWithADotWhenChecked) {
    Canvas canvas(12, 12, RGB(1, 2, 3));
    RECT r{0, 0, 12, 12};
    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO);
    EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3)) << "corners stay untouched";
    EXPECT_EQ(canvas.At(11, 11), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(5, 0), kShadow);
    EXPECT_EQ(canvas.At(6, 11), kHilight);
    EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255));
    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    // With an even size the centre is a block of 2 by 2 pixels, so the dot must cover both 5 and
    // 6.
    EXPECT_EQ(canvas.At(5, 5), kDark);
    EXPECT_EQ(canvas.At(6, 6), kDark);
    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_INACTIVE);
    EXPECT_EQ(canvas.At(5, 5), kFace);
}

TEST(DrawIcon, DrawsOpaquePixelsAndLeavesMaskedOnes) {
    gdi::IconImage image;
    image.width = 2;
    image.height = 1;
    // The top byte is alpha: an opaque red pixel, then a fully transparent green one. The green
    // would show at (2, 1) if alpha were ignored.
    image.argb = {0xFFFF0000u, 0x0000FF00u};
    HICON icon = gdi::CreateIconFromImage(image);
    Canvas canvas(4, 2);
    EXPECT_TRUE(DrawIcon(canvas.dc, 1, 1, icon));
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(2, 1), kPaper);
    EXPECT_TRUE(gdi::DestroyIconObject(icon));
    // A destroyed icon's handle must be refused with a false result.
    EXPECT_FALSE(DrawIcon(canvas.dc, 1, 1, icon));
}

TEST(WriteBitmapPng, WritesAPngFile) {
    Canvas canvas(5, 3, RGB(10, 20, 30));
    const std::string path = std::string(ORVEL_TEST_OUTPUT_DIR) + "/gdi_png_test.png";
    ASSERT_TRUE(gdi::WriteBitmapPng(canvas.bitmap, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    // Zeroed, so a file that could not be opened or is too short fails the comparison below.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_FALSE(gdi::WriteBitmapPng(nullptr, path.c_str()));
    EXPECT_FALSE(gdi::WriteBitmapPng(canvas.bitmap, "/nonexistent-dir/x.png"));
}

}  // namespace

namespace {

TEST(DrawEdge, RaisedAndSunkenRingsInTheSystemColours) {
    struct Case {
        UINT edge;
        // TL is the top and left side of a ring, BR the bottom and right. Sunken is not raised
        // with its sides swapped: the outer ring changes from light and dark to shadow and
        // highlight.
        COLORREF outerTL, outerBR, innerTL, innerBR;
    } cases[] = {{EDGE_RAISED, kLight, kDark, kHilight, kShadow}, {EDGE_SUNKEN, kShadow, kHilight, kDark, kLight}};
    for (const Case& c : cases) {
        Canvas canvas(8, 6, RGB(1, 2, 3));
        RECT r{0, 0, 8, 6};
        DrawEdge(canvas.dc, &r, c.edge, BF_RECT | BF_MIDDLE | BF_ADJUST);
        EXPECT_EQ(canvas.At(0, 0), c.outerTL);
        EXPECT_EQ(canvas.At(7, 5), c.outerBR);
        EXPECT_EQ(canvas.At(7, 0), c.outerBR) << "the top-right corner takes the bottom-right colour";
        EXPECT_EQ(canvas.At(1, 1), c.innerTL);
        EXPECT_EQ(canvas.At(6, 4), c.innerBR);
        EXPECT_EQ(canvas.At(3, 3), kFace);
        // Two rings take two pixels from each side, so {0, 0, 8, 6} shrinks to {2, 2, 6, 4}.
        EXPECT_EQ(r, (RECT{2, 2, 6, 4})) << "BF_ADJUST leaves the inside";
    }
}

TEST(MonoBitmaps, TakeTheNearerOfBlackAndWhite) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory DC holds a one-bit bitmap, so a bitmap made compatible with it is one-bit too;
    // this must come before another bitmap is selected.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 1);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // 192 is 63 away from white and 192 from black, so it turns white; 100 is nearer to black. The
    // light yellow brush below puts the same rule to a fill.
    SetPixel(dc, 0, 0, RGB(192, 192, 192));
    SetPixel(dc, 1, 0, RGB(100, 100, 100));
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 200));
    const RECT last{2, 0, 3, 1};
    FillRect(dc, &last, brush);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace

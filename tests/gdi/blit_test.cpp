// Copies between DCs: exact copies, mono colour rules, raster operations, stretching, blending, clipping.
#include <gtest/gtest.h>
#include <pixman.h>

#include <random>
#include <vector>

#include "canvas.h"
#include "platform/drawing/afxdraw.h"

namespace {

// Draws or copies into small DCs and compares what is read back with colours worked out by hand
// or, for the long blending test, by pixman. Canvas supplies the colour DCs and MonoSource the
// 1-bit ones. A result depends on DC state as well as on source pixels: text and background
// colours, the selected brush, the stretch mode and the clip region take effect only if set before
// the copy. The two surface tests at the end add a client origin and a visible area between the
// drawing call and the pixels.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory DC holding a 1-bit bitmap of the given bits (row after row).
struct MonoSource {
    // Members initialise in the order they are declared, and old needs the other two: SelectObject
    // runs on a finished dc and bitmap. Declaring old first would pass it uninitialised handles.
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    // The vector has one element per pixel, not packed bits: a 3 by 1 picture takes three
    // elements, such as {0, 0, 1}.
    MonoSource(int w, int h, const std::vector<std::uint8_t>& bits)
        : dc(CreateCompatibleDC(nullptr)), bitmap(gdi::CreateMonoBitmap(w, h, bits)), old(SelectObject(dc, bitmap)) {}
    ~MonoSource() {
        // The DC gets its first bitmap back before ours is deleted, because GDI does not allow
        // deleting a bitmap that is still selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

TEST(BitBlt, CopiesColourPixelsExactly) {
    // The destination is larger than the copy and filled with a grey the source lacks, so a copy
    // that spills past columns 1 to 3 and rows 1 to 2 changes a corner checked at the end.
    Canvas src(3, 2), dst(5, 4, RGB(9, 9, 9));
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(254, 0, 1),     RGB(128, 64, 32),
                                RGB(0, 0, 0), RGB(255, 255, 254), RGB(7, 77, 177)};
    // Index i runs along the rows of three: i = 4 is source (1, 1), which must arrive at
    // destination (2, 2).
    for (int i = 0; i < 6; ++i) SetPixel(src.dc, i % 3, i / 3, colours[i]);
    ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 3, 2, src.dc, 0, 0, SRCCOPY));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dst.At(1 + i % 3, 1 + i / 3), colours[i]);
    EXPECT_EQ(dst.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(dst.At(4, 3), RGB(9, 9, 9));
}

TEST(BitBlt, MonoOntoColourTakesTheTextAndBackgroundColours) {
    // The page arrows: black-on-white 1-bit pictures that sit on the button's face after FillSolidRect.
    MonoSource src(2, 1, {0, 1});
    Canvas dst(2, 1);
    CDC* dc = CDC::FromHandle(dst.dc);
    // FillSolidRect also leaves its colour as the DC's background colour, and the blit below
    // relies on that: no SetBkColor call is made. The text colour is set separately.
    dc->FillSolidRect(0, 0, 2, 1, RGB(192, 192, 192));
    dc->SetTextColor(RGB(0, 0, 0));
    BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 0)) << "0 bits take the text colour";
    EXPECT_EQ(dst.At(1, 0), RGB(192, 192, 192)) << "1 bits take the background colour FillSolidRect left";
    // The CDC from FromHandle is a temporary wrapper, so dc must not be used after this call. The
    // canvas still owns the handle itself.
    DeleteTempDrawingObjects();
}

TEST(BitBlt, ColourOntoMonoMapsTheSourceBackgroundColourToOne) {
    Canvas src(3, 1);
    SetPixel(src.dc, 0, 0, RGB(10, 20, 30));
    SetPixel(src.dc, 1, 0, RGB(255, 255, 255));
    SetPixel(src.dc, 2, 0, RGB(0, 0, 0));
    // The background colour that matters here is the source DC's, not the destination's. Only
    // pixel 0 equals it, so the expected bits are 1, 0, 0.
    SetBkColor(src.dc, RGB(10, 20, 30));
    // The first and last bits start as the opposite of what is expected, so a blit that does
    // nothing fails.
    MonoSource dst(3, 1, {0, 0, 1});
    BitBlt(dst.dc, 0, 0, 3, 1, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(0, 0, 0)) << "white that is not the background colour gives 0";
    EXPECT_EQ(GetPixel(dst.dc, 2, 0), RGB(0, 0, 0));
}

TEST(BitBlt, RasterOperationsCombineBitByBit) {
    // The channels mix set and clear bits so that the operations give different answers. In red,
    // 0xF0 AND 0xCC is 0xC0, OR is 0xFC and XOR is 0x3C.
    const COLORREF s = RGB(0xF0, 0x0F, 0x55), d = RGB(0xCC, 0x33, 0xAA), p = RGB(0x12, 0x34, 0x56);
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {{SRCCOPY, s},
                 {SRCAND, RGB(0xC0, 0x03, 0x00)},
                 {SRCPAINT, RGB(0xFC, 0x3F, 0xFF)},
                 {SRCINVERT, RGB(0x3C, 0x3C, 0xFF)},
                 {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xAA)},
                 {DSTINVERT, RGB(0x33, 0xCC, 0x55)},
                 {PATCOPY, p},
                 {PATINVERT, RGB(0x12 ^ 0xCC, 0x34 ^ 0x33, 0x56 ^ 0xAA)},
                 {BLACKNESS, RGB(0, 0, 0)},
                 {WHITENESS, kWhite}};
    for (const Case& c : cases) {
        Canvas src(1, 1, s), dst(1, 1, d);
        // Only the pattern operations, PATCOPY and PATINVERT, read this brush; the other cases
        // must come out the same with it selected.
        HBRUSH brush = CreateSolidBrush(p);
        HGDIOBJ old = SelectObject(dst.dc, brush);
        BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop);
        EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << c.rop;
        // The brush has to leave the DC before it is deleted.
        SelectObject(dst.dc, old);
        DeleteObject(brush);
    }
}

TEST(BitBlt, CopiesWithinOneBitmapAsIfThroughACopy) {
    Canvas c(4, 1);
    for (int x = 0; x < 4; ++x) SetPixel(c.dc, x, 0, RGB(x, 0, 0));
    // Source and destination overlap by two pixels. Reds 0, 1, 2, 3 must become 0, 0, 1, 2;
    // copying left to right in place would read pixels already overwritten and smear 0 across the
    // row.
    BitBlt(c.dc, 1, 0, 3, 1, c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(2, 0), RGB(1, 0, 0));
    EXPECT_EQ(c.At(3, 0), RGB(2, 0, 0));
}

TEST(StretchBlt, DefaultModeTakesTheNearestPixel) {
    Canvas src(2, 2), dst(4, 4);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc, 1, 0, RGB(0, 255, 0));
    SetPixel(src.dc, 0, 1, RGB(0, 0, 255));
    SetPixel(src.dc, 1, 1, RGB(0, 0, 0));
    StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY);
    // Integer division gives the expected source pixel: at twice the size, destination (3, 1)
    // comes from source (1, 0).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, y), src.At(x / 2, y / 2)) << x << "," << y;
}

TEST(StretchBlt, HalftoneAveragesTheAreaEachPixelCovers) {
    Canvas src(4, 2), dst(2, 1);
    // Left pair of columns: black and white; right pair: a solid colour.
    for (int y = 0; y < 2; ++y) {
        SetPixel(src.dc, 0, y, RGB(0, 0, 0));
        SetPixel(src.dc, 1, y, RGB(255, 255, 255));
        SetPixel(src.dc, 2, y, RGB(40, 80, 120));
        SetPixel(src.dc, 3, y, RGB(40, 80, 120));
    }
    SetStretchBltMode(dst.dc, HALFTONE);
    // Each destination pixel covers a 2 by 2 block. The left one averages two blacks and two
    // whites, 510 / 4 = 127.5, which rounds up to 128.
    StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(128, 128, 128)) << "half black, half white";
    EXPECT_EQ(dst.At(1, 0), RGB(40, 80, 120)) << "a uniform area keeps its colour exactly";
}

TEST(StretchBlt, HalftoneEnlargesByAreaWithoutBleeding) {
    Canvas src(2, 1), dst(8, 1);
    SetPixel(src.dc, 0, 0, RGB(0, 0, 0));
    SetPixel(src.dc, 1, 0, RGB(255, 255, 255));
    SetStretchBltMode(dst.dc, HALFTONE);
    StretchBlt(dst.dc, 0, 0, 8, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
    // Each source pixel covers exactly four destination pixels, so none straddles the edge at x =
    // 4 and no grey may appear, as it would with interpolation.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.At(x, 0), x < 4 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x;
    // Three pixels over two: the middle one covers half of each.
    StretchBlt(dst.dc, 0, 0, 3, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dst.At(1, 0), RGB(128, 128, 128));
    EXPECT_EQ(dst.At(2, 0), RGB(255, 255, 255));
}

TEST(StretchBlt, MonoSourceScalesWithTheColourRules) {
    MonoSource src(2, 1, {0, 1});
    Canvas dst(4, 2);
    SetTextColor(dst.dc, RGB(1, 1, 1));
    SetBkColor(dst.dc, RGB(2, 2, 2));
    for (int mode : {COLORONCOLOR, HALFTONE}) {
        SetStretchBltMode(dst.dc, mode);
        // The scale is a whole multiple in both directions, so halftone has no mixed areas and
        // both modes must give the same two colours.
        StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY);
        EXPECT_EQ(dst.At(0, 1), RGB(1, 1, 1)) << mode;
        EXPECT_EQ(dst.At(3, 0), RGB(2, 2, 2)) << mode;
    }
}

TEST(AlphaBlend, ConstantAlphaBlendsOverTheDestination) {
    struct Case {
        BYTE alpha;
        int expected;  // red channel of red 200 over red 0
        int tolerance;
    } cases[] = {{0, 0, 0}, {128, 100, 1}, {255, 200, 0}};
    for (const Case& c : cases) {
        Canvas src(3, 3, RGB(200, 50, 255)), dst(3, 3, RGB(0, 50, 0));
        // The last field, the alpha format, is 0: source pixels carry no alpha of their own and
        // only the constant counts.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, c.alpha, 0};
        EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 3, 3, src.dc, 0, 0, 3, 3, blend));
        const COLORREF got = dst.At(1, 1);
        EXPECT_NEAR(GetRValue(got), c.expected, c.tolerance) << int(c.alpha);
        EXPECT_EQ(GetGValue(got), 50) << "equal channels stay equal";
        if (c.alpha == 0) {
            EXPECT_EQ(got, RGB(0, 50, 0));
        }
        if (c.alpha == 255) {
            EXPECT_EQ(got, RGB(200, 50, 255));
        }
    }
}

// The constant-alpha blend of an unscaled picture must give exactly what pixman's OVER through a solid mask
// gives, which is what it was drawn with before: seeded random pictures, every alpha, row lengths of every
// remainder, through a clip of several boxes, from a source offset.
TEST(AlphaBlend, UnscaledGivesPixmansPixelsThroughEveryClipBox) {
    constexpr int kW = 29, kH = 7;
    // The fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(20261225);
    auto colour = [&] { return COLORREF(random() & 0xFFFFFF); };
    // COLORREF keeps red in the low byte while pixman's x8r8g8b8 keeps blue there, so the channels
    // are swapped: RGB(1, 2, 3) becomes 0x010203.
    auto pixel = [](COLORREF c) {
        return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    };
    // Alpha goes 1, 4, 7 up to 253. The ends, 0 and 255, are checked by the test above.
    for (int alpha = 1; alpha < 255; alpha += 3) {
        // The source is larger so that the blend can start at (2, 1) and still fit: 2 + 29 is
        // within 32 columns and 1 + 7 within 9 rows.
        Canvas src(kW + 3, kH + 2), dst(kW, kH);
        std::vector<uint32_t> srcPixels(size_t(src.width) * src.height), dstPixels(size_t(kW) * kH);
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x) {
                const COLORREF c = colour();
                SetPixel(src.dc, x, y, c);
                srcPixels[size_t(y) * src.width + x] = pixel(c);
            }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const COLORREF c = colour();
                SetPixel(dst.dc, x, y, c);
                dstPixels[size_t(y) * kW + x] = pixel(c);
            }
        // Boxes starting at every remainder of eight, some wider than one vector step, one a single pixel.
        const RECT boxes[] = {{0, 0, 29, 1}, {1, 1, 10, 2}, {3, 2, 28, 3}, {5, 3, 6, 4}, {7, 4, 24, 6}, {2, 6, 27, 7}};
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& b : boxes) {
            HRGN part = CreateRectRgnIndirect(&b);
            CombineRgn(clip, clip, part, RGN_OR);
            DeleteObject(part);
        }
        SelectClipRgn(dst.dc, clip);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(alpha), 0};
        ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, kW, kH, src.dc, 2, 1, kW, kH, blend));
        SelectClipRgn(dst.dc, nullptr);
        DeleteObject(clip);

        pixman_image_t* from =
            pixman_image_create_bits(PIXMAN_x8r8g8b8, src.width, src.height, srcPixels.data(), src.width * 4);
        pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dstPixels.data(), kW * 4);
        // Pixman's colour channels have 16 bits. Multiplying by 257 repeats the byte, so 128
        // becomes 0x8080 and 255 would become 0xFFFF.
        const pixman_color_t a{0, 0, 0, uint16_t(alpha * 257)};
        pixman_image_t* mask = pixman_image_create_solid_fill(&a);
        // The source origin moves by the same (2, 1) offset as the AlphaBlend call. Pixman writes
        // into dstPixels itself, so pixels outside the boxes keep their random colours and the
        // comparison also proves the clip left them alone.
        for (const RECT& b : boxes)
            pixman_image_composite32(PIXMAN_OP_OVER, from, mask, to, b.left + 2, b.top + 1, 0, 0, b.left, b.top,
                                     b.right - b.left, b.bottom - b.top);
        pixman_image_unref(mask);
        pixman_image_unref(to);
        pixman_image_unref(from);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(pixel(dst.At(x, y)), dstPixels[size_t(y) * kW + x] & 0xFFFFFF)
                    << "alpha " << alpha << " at " << x << "," << y;
    }
}

TEST(AlphaBlend, RefusesASourceRectangleOutsideTheSource) {
    Canvas src(2, 2), dst(4, 4);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
    // A 3 by 3 source rectangle needs column 2 and row 2, which a 2 by 2 bitmap lacks, so the call
    // must fail rather than shrink the rectangle.
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 3, 3, blend));
}

TEST(Clipping, EveryCopyStaysInsideTheClipRegion) {
    // An L-shaped clip: two rectangles.
    HRGN clip = CreateRectRgn(0, 0, 2, 6);
    HRGN foot = CreateRectRgn(0, 4, 6, 6);
    // The region holds points with x < 2 or y >= 4: (3, 3) must stay white while (3, 4) takes the
    // ink.
    CombineRgn(clip, clip, foot, RGN_OR);
    auto inside = [&](int x, int y) { return PtInRegion(clip, x, y) != FALSE; };
    const COLORREF ink = RGB(255, 0, 0);
    for (int op = 0; op < 4; ++op) {
        Canvas src(6, 6, ink), dst(6, 6);
        SelectClipRgn(dst.dc, clip);
        // At alpha 255 the blend is opaque, so all four operations share one expected picture.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
        switch (op) {
            case 0:
                BitBlt(dst.dc, 0, 0, 6, 6, src.dc, 0, 0, SRCCOPY);
                break;
            case 1:
                StretchBlt(dst.dc, 0, 0, 6, 6, src.dc, 0, 0, 3, 3, SRCCOPY);
                break;
            case 2:
                AlphaBlend(dst.dc, 0, 0, 6, 6, src.dc, 0, 0, 6, 6, blend);
                break;
            case 3: {
                HBRUSH b = CreateSolidBrush(ink);
                RECT all{0, 0, 6, 6};
                FillRect(dst.dc, &all, b);
                DeleteObject(b);
                break;
            }
        }
        SelectClipRgn(dst.dc, nullptr);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(dst.At(x, y), inside(x, y) ? ink : kWhite) << op << ": " << x << "," << y;
    }
    DeleteObject(clip);
    DeleteObject(foot);
}

TEST(SurfaceDC, DrawsInClientCoordinatesInsideTheVisibleArea) {
    HBITMAP surface = gdi::CreateSurface(10, 10);
    // The visible region is in surface coordinates. With the origin at (3, 3) it is client (0, 0)
    // to (5, 5), right and bottom edges excluded.
    const gdi::Region visible(RECT{3, 3, 8, 8});
    HDC dc = gdi::CreateSurfaceDC(surface, POINT{3, 3}, &visible);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    RECT big{-5, -5, 50, 50};
    FillRect(dc, &big, brush);
    const gdi::PixelView view = gdi::SurfacePixels(surface);
    // Surface pixels have blue in the low byte, so blue reads 0x0000FF here but RGB(0, 0, 255)
    // through GetPixel. The view is taken once and read again after later fills.
    auto at = [&](int x, int y) { return view.pixels[y * view.stride + x] & 0xFFFFFF; };
    EXPECT_EQ(at(3, 3), 0x0000FFu);
    EXPECT_EQ(at(7, 7), 0x0000FFu);
    EXPECT_EQ(at(2, 3), 0u);
    EXPECT_EQ(at(8, 8), 0u);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255)) << "client (0,0) is surface (3,3)";
    // A clip region is in client coordinates and is intersected with the visible area.
    HRGN clip = CreateRectRgn(-10, -10, 2, 2);
    SelectClipRgn(dc, clip);
    RECT box{};
    GetClipBox(dc, &box);
    // The clip (-10, -10, 2, 2) cut by the visible client area (0, 0, 5, 5) leaves (0, 0, 2, 2).
    EXPECT_EQ(box, (RECT{0, 0, 2, 2}));
    // Moved to another place on the surface, the DC keeps its clip region in client coordinates, the saved one too.
    const int saved = SaveDC(dc);
    OffsetClipRgn(dc, 1, 1);
    // The new origin is the surface's corner, and with no visible region the whole surface is
    // open. Client (0, 0) is now a pixel the first fill never reached, hence black.
    gdi::SetSurfaceDCArea(dc, POINT{0, 0}, nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetClipRgn(dc, got), 1);
    RECT rgnBox{};
    GetRgnBox(got, &rgnBox);
    // GetClipRgn returns the caller's region, offset but not cut by the surface; GetClipBox below
    // returns the cut one.
    EXPECT_EQ(rgnBox, (RECT{-9, -9, 3, 3}));
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 3, 3}));
    RestoreDC(dc, saved);
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 2, 2}));
    // RestoreDC brought back the clip but not the old origin: the fill lands on surface (0, 0) to
    // (1, 1). With the old origin it would have started at (3, 3).
    FillRect(dc, &big, brush);
    EXPECT_EQ(at(1, 1), 0x0000FFu);
    EXPECT_EQ(at(2, 2), 0u);
    DeleteObject(got);
    DeleteObject(clip);
    DeleteObject(brush);
    DeleteDC(dc);
    DeleteObject(surface);
}

// A paint DC learns whether one opaque fill hid all of the watched rectangle; several fills that only add up to
// it, or one cut by a clip region of the caller's, do not count.
TEST(SurfaceDC, TellsWhetherOneOpaqueFillCoveredTheWatchedRectangle) {
    struct Case {
        const char* what;
        double scale;
        bool clip;                   // a clip region selected before the fills
        std::vector<RECT> fills;     // FillRect calls
        bool opaqueText;             // an ExtTextOut with ETO_OPAQUE over the whole rectangle instead
        bool covered;
    } cases[] = {
        {"one fill of the rectangle", 1.0, false, {{0, 0, 5, 5}}, false, true},
        {"one fill around it", 1.0, false, {{-2, -1, 9, 9}}, false, true},
        {"the same at scale 2", 2.0, false, {{0, 0, 5, 5}}, false, true},
        {"a column short", 1.0, false, {{0, 0, 4, 5}}, false, false},
        {"two fills that add up to it", 1.0, false, {{0, 0, 5, 3}, {0, 3, 5, 5}}, false, false},
        {"one fill under a clip region", 1.0, true, {{0, 0, 5, 5}}, false, false},
        {"an opaque text background", 1.0, false, {}, true, true},
    };
    for (const Case& c : cases) {
        HBITMAP surface = gdi::CreateSurface(10, 10, c.scale);
        const gdi::Region visible(RECT{3, 3, 8, 8});
        HDC dc = gdi::CreateSurfaceDC(surface, POINT{3, 3}, &visible);
        // Watching has to start before the fills it is to judge. Each case makes a new surface and
        // DC, so no result carries over.
        ASSERT_TRUE(gdi::WatchCover(dc, RECT{0, 0, 5, 5}));
        // This region equals the watched rectangle and cuts nothing from the fill, yet the case
        // expects false: having a clip region selected is enough.
        HRGN clip = CreateRectRgn(0, 0, 5, 5);
        if (c.clip) SelectClipRgn(dc, clip);
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        for (const RECT& r : c.fills) FillRect(dc, &r, brush);
        if (c.opaqueText) {
            const RECT all{0, 0, 5, 5};
            // The string is empty, so ETO_OPAQUE only fills the rectangle with the background
            // colour, which must count like a FillRect.
            ExtTextOut(dc, 0, 0, ETO_OPAQUE, &all, "", 0, nullptr);
        }
        EXPECT_EQ(gdi::Covered(dc), c.covered) << c.what;
        DeleteObject(brush);
        DeleteObject(clip);
        DeleteDC(dc);
        DeleteObject(surface);
    }
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(gdi::WatchCover(memory, RECT{0, 0, 1, 1})) << "only surface DCs are watched";
    DeleteDC(memory);
}

}  // namespace

// Drawing on a surface at a device scale: calls take and give logical pixels, pixels land on device pixels,
// pictures made compatible with the surface share its device pixels, and copies of one scale are pixel for pixel.
#include <gtest/gtest.h>

#include "platform/base/device_scale.h"
#include "platform/gdi/device.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

struct ScaledSurface {
    explicit ScaledSurface(double scale) : surface(gdi::CreateSurface(20, 10, scale)) {
        dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, nullptr);
    }
    ~ScaledSurface() {
        DeleteDC(dc);
        DeleteObject(surface);
    }
    COLORREF Device(int x, int y) const {
        const gdi::PixelView v = gdi::SurfacePixels(surface);
        const std::uint32_t p = v.pixels[std::size_t(y) * std::size_t(v.stride) + std::size_t(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    HBITMAP surface;
    HDC dc;
};

TEST(DeviceScale, ALogicalPixelFillsTheDevicePixelsBetweenItsEdges) {
    ScaledSurface s(1.5);
    const gdi::PixelView v = gdi::SurfacePixels(s.surface);
    EXPECT_EQ(v.width, 30);
    EXPECT_EQ(v.height, 15);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT one{1, 1, 2, 2};  // device 2..3 by 2..3: one device pixel at 1.5
    FillRect(s.dc, &one, red);
    DeleteObject(red);
    EXPECT_EQ(s.Device(2, 2), kRed);
    EXPECT_NE(s.Device(1, 2), kRed);
    EXPECT_NE(s.Device(3, 2), kRed);
    EXPECT_EQ(GetPixel(s.dc, 1, 1), kRed) << "read back in logical pixels";
    RECT box{};
    GetClipBox(s.dc, &box);
    EXPECT_EQ(box.right, 20) << "the clip box is logical";
}

TEST(DeviceScale, CompatibleBitmapsAreScaledAndCopiesBetweenThemArePixelForPixel) {
    ScaledSurface s(1.5);
    HDC window = gdi::CreateSurfaceDC(s.surface, POINT{7, 0}, nullptr);  // a window 7 logical pixels in
    HDC mem = CreateCompatibleDC(window);
    HBITMAP picture = CreateCompatibleBitmap(window, 5, 4);
    BITMAP info{};
    GetObject(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 5) << "the logical size";
    EXPECT_DOUBLE_EQ(gdi::BitmapScale(picture), 1.5);
    HGDIOBJ old = SelectObject(mem, picture);
    HBRUSH blue = CreateSolidBrush(kBlue), red = CreateSolidBrush(kRed);
    const RECT all{0, 0, 5, 4}, stripe{1, 0, 2, 4};
    FillRect(mem, &all, blue);
    FillRect(mem, &stripe, red);
    BitBlt(window, 0, 0, 5, 4, mem, 0, 0, SRCCOPY);
    // The stripe is logical column 8 of the surface: exactly the device pixels of that column, as if drawn there.
    const LONG left = orvel::DeviceEdge(8, 1.5), right = orvel::DeviceEdge(9, 1.5);
    for (LONG x = orvel::DeviceEdge(7, 1.5); x < orvel::DeviceEdge(12, 1.5); ++x)
        EXPECT_EQ(s.Device(x, 1), x >= left && x < right ? kRed : kBlue) << x;
    SelectObject(mem, old);
    DeleteObject(picture);
    DeleteObject(blue);
    DeleteObject(red);
    DeleteDC(mem);
    DeleteDC(window);
}

TEST(DeviceScale, TextIsRenderedAtTheDeviceSize) {
    // The same word at scale 1 and 2: at 2 it covers several times the pixels, with grey levels between
    // whole-pixel blocks (not a picture of scale 1 doubled).
    auto inked = [](double scale, bool& finer) {
        ScaledSurface s(scale);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        const RECT all{0, 0, 20, 10};
        FillRect(s.dc, &all, white);
        DeleteObject(white);
        SetBkMode(s.dc, TRANSPARENT);
        TextOut(s.dc, 1, -1, "Wg", 2);
        const gdi::PixelView v = gdi::SurfacePixels(s.surface);
        int ink = 0;
        finer = false;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x) {
                const std::uint32_t p = v.pixels[std::size_t(y) * std::size_t(v.stride) + std::size_t(x)] & 0xFFFFFF;
                ink += p != 0xFFFFFF;
                if (scale == 2.0 && x % 2 == 0 && x + 1 < v.width)
                    finer |= p != (v.pixels[std::size_t(y) * std::size_t(v.stride) + std::size_t(x + 1)] & 0xFFFFFF);
            }
        return ink;
    };
    bool finer = false;
    const int one = inked(1.0, finer), two = inked(2.0, finer);
    EXPECT_GT(one, 0);
    EXPECT_GT(two, 2 * one) << "glyphs of twice the size";
    EXPECT_TRUE(finer) << "no edge inside a 2 x 2 block: the text was blown up";
}

}  // namespace

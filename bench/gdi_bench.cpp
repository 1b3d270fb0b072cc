// The graphics floor's hot paths: fills, copies, stretches, blends, a caption and a region scan.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gdi/gdi.h"

namespace {

// Times GDI calls on memory DCs, with no window involved. A Surface owns a DC and the bitmap
// selected into it, marked with a sparse grid of coloured pixels. Each benchmark builds its
// surfaces before the timed loop, and their destructors free them on return. The fill, copy,
// stretch and blend loops time one call and report pixels written, while the caption and region
// loops also pay for creating and deleting their GDI objects.
struct Surface {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    Surface(int w, int h) : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(nullptr, w, h)) {
        old = SelectObject(dc, bitmap);
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; x += 3) SetPixel(dc, x, y, RGB(x * 7, y * 5, 99));
    }
    ~Surface() {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void BM_FillRect(benchmark::State& state) {
    Surface s(200, 100);
    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    const RECT r{0, 0, 200, 100};
    for (auto _ : state) FillRect(s.dc, &r, brush);
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * 200 * 100);
}
BENCHMARK(BM_FillRect);

void BM_BitBlt(benchmark::State& state) {
    Surface src(200, 100), dst(200, 100);
    for (auto _ : state) BitBlt(dst.dc, 0, 0, 200, 100, src.dc, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * 200 * 100);
}
BENCHMARK(BM_BitBlt);

void BM_StretchBltHalftone(benchmark::State& state) {
    Surface src(64, 32), dst(200, 100);
    SetStretchBltMode(dst.dc, HALFTONE);
    for (auto _ : state) StretchBlt(dst.dc, 0, 0, 200, 100, src.dc, 0, 0, 64, 32, SRCCOPY);
    // Counts destination pixels, 20,000 a call, not the 2,048 read from the source.
    state.SetItemsProcessed(state.iterations() * 200 * 100);
}
BENCHMARK(BM_StretchBltHalftone);

void BM_AlphaBlend(benchmark::State& state) {
    Surface src(200, 100), dst(200, 100);
    // With a format of 0 the source's own alpha is ignored, and the constant 128 of 255 blends
    // about half and half.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
    for (auto _ : state) AlphaBlend(dst.dc, 0, 0, 200, 100, src.dc, 0, 0, 200, 100, blend);
    state.SetItemsProcessed(state.iterations() * 200 * 100);
}
BENCHMARK(BM_AlphaBlend);

// A caption as the button draws it: a font created for the paint, centred on one line.
void BM_CaptionDrawText(benchmark::State& state) {
    Surface s(120, 40);
    SetBkMode(s.dc, TRANSPARENT);
    for (auto _ : state) {
        LOGFONT lf{};
        // A negative height asks for a character height of 11 rather than a cell height.
        lf.lfHeight = -11;
        lf.lfQuality = ANTIALIASED_QUALITY;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(s.dc, font);
        RECT r{3, 3, 117, 37};
        DrawText(s.dc, "OrvelButton", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        SelectObject(s.dc, old);
        DeleteObject(font);
    }
}
BENCHMARK(BM_CaptionDrawText);

// A region made pixel by pixel from a 40 x 40 picture, one run at a time, as a bitmap shape is built.
void BM_RegionBuild40x40(benchmark::State& state) {
    Surface s(40, 40);
    // The constructor colours only coordinates divisible by 3, so (1, 1) gives the colour of the
    // untouched pixels.
    const COLORREF transparent = GetPixel(s.dc, 1, 1);
    for (auto _ : state) {
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        for (int y = 39; y >= 0; --y) {
            int x = 0;
            while (x < 40) {
                while (x < 40 && GetPixel(s.dc, x, y) == transparent) ++x;
                const int start = x;
                while (x < 40 && GetPixel(s.dc, x, y) != transparent) ++x;
                // A row ending in transparent pixels leaves start and x both at 40, and no run is
                // added.
                if (x > start) {
                    HRGN run = CreateRectRgn(start, y, x, y + 1);
                    CombineRgn(rgn, rgn, run, RGN_OR);
                    DeleteObject(run);
                }
            }
        }
        benchmark::DoNotOptimize(rgn);
        DeleteObject(rgn);
    }
}
BENCHMARK(BM_RegionBuild40x40);

}  // namespace

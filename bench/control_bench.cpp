// COrvelButton: the paint of a fully dressed button, and settings passes whose region scans cover a small
// picture stretched to the sample's size and a large picture with many opaque runs in every row.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "control/OrvelButton.h"
#include "platform/gdi/device.h"
#include "platform/host/headless.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

LRESULT CALLBACK BenchParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// A headless desktop with a parent window and one attached button.
class Bench {
public:
    Bench(int buttonWidth, int buttonHeight) {
        host::Install(std::make_unique<host::HeadlessHost>());
        AfxWinInit();
        WNDCLASS wc{};
        wc.lpfnWndProc = &BenchParentProc;
        wc.hbrBackground = HBRUSH(UINT_PTR(COLOR_BTNFACE + 1));
        wc.lpszClassName = "OrvelBenchParent";
        ::RegisterClass(&wc);
        parent.CreateEx(0, "OrvelBenchParent", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 700, 700, nullptr, nullptr);
        HWND hwnd =
            ::CreateWindowEx(0, "Button", "Dressed &up", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, buttonWidth,
                             buttonHeight, parent.GetSafeHwnd(), HMENU(UINT_PTR(1004)), nullptr, nullptr);
        button.SubclassWindow(hwnd);
    }
    ~Bench() {
        button.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    COrvelButton button;
};

HBITMAP Picture(int w, int h, bool manyRuns) {
    std::vector<COLORREF> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Many runs: opaque and magenta alternate every few pixels, shifting from row to row.
            const bool cut =
                manyRuns ? ((x + y) / 3) % 2 == 0 : (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) > w * h / 4;
            pixels[size_t(y) * w + x] = cut ? kMagenta : RGB(x & 0xFF, y & 0xFF, 90);
        }
    return gdi::CreateColorBitmap(w, h, pixels);
}

void Dress(COrvelButton& b, HBITMAP picture) {
    b.m_bitmap[0].Attach(picture);
    for (int i = 0; i < 4; ++i) {
        b.m_nAlpha[i] = 170;
        b.m_crTransparent1[i] = b.m_crTransparent2[i] = kMagenta;
        b.m_crClip1[i] = b.m_crClip2[i] = kMagenta;
    }
    b.SetTransparentModes(TRUE, TRUE);
    b.SetClipping(TRUE, TRUE);
    // Every state draws the normal bitmap, as LoadBitmaps with bAll leaves it: each pass scans all four.
    b.ApplySettings(nullptr, -1, FALSE);
    for (int i = 1; i < 4; ++i) {
        b.m_pBitmap[i] = &b.m_bitmap[0];
        b.m_pBitmapDC[i] = &b.m_dcBitmap[0];
        b.m_sizeBitmap[i] = b.m_sizeBitmap[0];
    }
}

void BM_DrawItemFullyDressed(benchmark::State& state) {
    Bench bench(90, 52);
    COrvelButton& b = bench.button;
    Dress(b, Picture(40, 40, false));
    HBITMAP back = Picture(700, 700, false);
    b.ApplySettings(back, -1, FALSE);
    b.SetDrawBackground(TRUE, TRUE);
    ::DeleteObject(back);
    CClientDC dc(&b);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_FOCUS;
    dis.hwndItem = b.GetSafeHwnd();
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = b.m_rcClient;
    for (auto _ : state) b.DrawItem(&dis);
}
BENCHMARK(BM_DrawItemFullyDressed)->Unit(benchmark::kMicrosecond);

// The settings pass with region scans of the bitmap and the shape in each state.
void BM_ApplySettingsRegionScan(benchmark::State& state) {
    Bench bench(90, 52);
    COrvelButton& b = bench.button;
    b.SetBitmapRects(CRect(0, 0, 90, 52), TRUE);
    Dress(b, Picture(40, 40, false));
    for (auto _ : state) b.ApplySettings(nullptr, -1, FALSE);
    state.SetLabel("40x40 stretched to 90x52");
}
BENCHMARK(BM_ApplySettingsRegionScan)->Unit(benchmark::kMillisecond);

// A square picture of the given side with an opaque run every six pixels of every row; the time per pixel
// stays flat as the side doubles.
void BM_ApplySettingsManyRuns(benchmark::State& state) {
    const int side = int(state.range(0));
    Bench bench(side, side);
    COrvelButton& b = bench.button;
    Dress(b, Picture(side, side, true));
    for (auto _ : state) b.ApplySettings(nullptr, -1, FALSE);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_ApplySettingsManyRuns)->Arg(128)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

// A window shaped by a region of many boxes: making the region (ExtCreateRegion, the yardstick), giving it to
// the window (SetWindowRgn), a DC of the shaped window (GetDC and ReleaseDC), and a paint of a clipped sample
// of the same shape. Each runs on a 40 x 40 and a 512 x 512 shape whose every row alternates opaque and cut
// every three pixels (about 85 runs a row at 512), so that a cost that grows faster than the boxes shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "control/OrvelButton.h"
#include "platform/gdi/device.h"
#include "platform/host/headless.h"
#include "platform/user/user.h"

namespace {

constexpr COLORREF kCut = RGB(255, 0, 255);

bool IsCut(int x, int y) { return ((x + y) / 3) % 2 == 0; }

HBITMAP ManyRunsPicture(int side) {
    std::vector<COLORREF> pixels(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[size_t(y) * size_t(side) + size_t(x)] = IsCut(x, y) ? kCut : RGB(x & 0xFF, y & 0xFF, 90);
    return gdi::CreateColorBitmap(side, side, pixels);
}

// The opaque runs of the picture, row after row, as RGNDATA for ExtCreateRegion.
std::vector<unsigned char> ManyRunsRegionData(int side) {
    std::vector<RECT> runs;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side;) {
            while (x < side && IsCut(x, y)) ++x;
            const int start = x;
            while (x < side && !IsCut(x, y)) ++x;
            if (x > start) runs.push_back(RECT{start, y, x, y + 1});
        }
    std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = DWORD(runs.size());
    header.nRgnSize = DWORD(runs.size() * sizeof(RECT));
    header.rcBound = RECT{0, 0, side, side};
    std::memcpy(data.data(), &header, sizeof header);
    std::memcpy(data.data() + sizeof header, runs.data(), runs.size() * sizeof(RECT));
    return data;
}

HRGN MakeShape(const std::vector<unsigned char>& data) {
    return ::ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// A fresh headless desktop with a parent and a side x side COrvelButton dressed with the many-runs picture,
// transparent and clipped to it in every state.
class ShapedSample {
public:
    explicit ShapedSample(int side) : data_(ManyRunsRegionData(side)) {
        user::ResetDesktop();
        host::Install(std::make_unique<host::HeadlessHost>());
        AfxWinInit();
        WNDCLASS wc{};
        wc.lpfnWndProc = &ParentProc;
        wc.hbrBackground = HBRUSH(UINT_PTR(COLOR_BTNFACE + 1));
        wc.lpszClassName = "OrvelShapeBenchParent";
        ::RegisterClass(&wc);
        parent_.CreateEx(0, "OrvelShapeBenchParent", "bench", WS_POPUP | WS_VISIBLE, 0, 0, side + 40, side + 40,
                         nullptr, nullptr);
        HWND hwnd = ::CreateWindowEx(0, "Button", "Shaped", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, side, side,
                                     parent_.GetSafeHwnd(), HMENU(UINT_PTR(1004)), nullptr, nullptr);
        button_.SubclassWindow(hwnd);
        for (int i = 0; i < 4; ++i) {
            button_.m_bitmap[i].Attach(ManyRunsPicture(side));
            button_.m_crTransparent1[i] = button_.m_crTransparent2[i] = kCut;
            button_.m_crClip1[i] = button_.m_crClip2[i] = kCut;
            button_.m_nAlpha[i] = 255;
            button_.m_bBitmapFollow[i] = FALSE;  // the shape stays where the picture's pixels are
        }
        button_.SetBitmapRects(CRect(0, 0, side, side), TRUE);
        button_.SetTransparentModes(TRUE, TRUE);
        button_.SetClipping(TRUE, TRUE);
        button_.ApplySettings(nullptr, -1, FALSE);
        user::PumpUntilIdle();
    }
    ~ShapedSample() {
        button_.DestroyWindow();
        parent_.DestroyWindow();
        user::ResetDesktop();
    }
    ShapedSample(const ShapedSample&) = delete;
    ShapedSample& operator=(const ShapedSample&) = delete;

    HWND Button() const { return button_.GetSafeHwnd(); }
    HRGN NewShape() const { return MakeShape(data_); }
    // The window took the whole shape: its region has as many boxes as a fresh one.
    bool Shaped() const {
        HRGN shape = NewShape(), held = ::CreateRectRgn(0, 0, 0, 0);
        const bool same = ::GetWindowRgn(Button(), held) != ERROR && ::EqualRgn(shape, held);
        ::DeleteObject(shape);
        ::DeleteObject(held);
        return same;
    }
    void Count(benchmark::State& state) const {
        HRGN shape = NewShape();
        state.counters["boxes"] = double(gdi::RegionRects(shape).size());
        ::DeleteObject(shape);
    }

private:
    std::vector<unsigned char> data_;
    CWnd parent_;
    COrvelButton button_;
};

using Clock = std::chrono::steady_clock;

void Shape_ExtCreateRegion(benchmark::State& state) {
    const std::vector<unsigned char> data = ManyRunsRegionData(int(state.range(0)));
    for (auto _ : state) {
        HRGN rgn = MakeShape(data);
        benchmark::DoNotOptimize(rgn);
        ::DeleteObject(rgn);
    }
}
BENCHMARK(Shape_ExtCreateRegion)->Arg(40)->Arg(512)->Unit(benchmark::kMicrosecond);

// Only the call is timed; each iteration's region is made before it (the window takes it over). The shape
// alternates with the same shape one pixel to the right, so that every call changes what the window covers:
// the old and new visible areas are worked out, the uncovered part exposed and the newly covered part
// invalidated.
void Shape_SetWindowRgn(benchmark::State& state) {
    ShapedSample sample(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        HRGN rgn = sample.NewShape();
        if (++i % 2) ::OffsetRgn(rgn, 1, 0);
        const Clock::time_point start = Clock::now();
        ::SetWindowRgn(sample.Button(), rgn, FALSE);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    ::SetWindowRgn(sample.Button(), sample.NewShape(), FALSE);
    if (!sample.Shaped()) state.SkipWithError("the window did not take the shape");
    sample.Count(state);
}
BENCHMARK(Shape_SetWindowRgn)->Arg(40)->Arg(512)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same shape again, as every paint of a clipped sample gives it.
void Shape_SetWindowRgn_Same(benchmark::State& state) {
    ShapedSample sample(int(state.range(0)));
    for (auto _ : state) {
        HRGN rgn = sample.NewShape();
        const Clock::time_point start = Clock::now();
        ::SetWindowRgn(sample.Button(), rgn, FALSE);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (!sample.Shaped()) state.SkipWithError("the window did not take the shape");
    sample.Count(state);
}
BENCHMARK(Shape_SetWindowRgn_Same)->Arg(40)->Arg(512)->UseManualTime()->Unit(benchmark::kMicrosecond);

void Shape_GetDC(benchmark::State& state) {
    ShapedSample sample(int(state.range(0)));
    ::SetWindowRgn(sample.Button(), sample.NewShape(), FALSE);
    for (auto _ : state) {
        HDC dc = ::GetDC(sample.Button());
        benchmark::DoNotOptimize(dc);
        ::ReleaseDC(sample.Button(), dc);
    }
    if (!sample.Shaped()) state.SkipWithError("the window lost its shape");
    sample.Count(state);
}
BENCHMARK(Shape_GetDC)->Arg(40)->Arg(512)->Unit(benchmark::kMicrosecond);

// Out of line so that a profiler can count the measured paints alone (--toggle-collect=*PaintShaped*).
[[gnu::noinline]] void PaintShaped(HWND hwnd) {
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
}

// The sample's own paint: BeginPaint on the shaped window, the composition, the shape given to the window
// again (as every paint with clipping on does) and the blit through it.
void Shape_ClippedPaint(benchmark::State& state) {
    ShapedSample sample(int(state.range(0)));
    for (auto _ : state) PaintShaped(sample.Button());
    if (!sample.Shaped()) state.SkipWithError("the sample is not clipped to its picture");
    sample.Count(state);
}
BENCHMARK(Shape_ClippedPaint)->Arg(40)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace

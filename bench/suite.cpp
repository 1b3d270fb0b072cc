// The program as a person meets it, measured on the headless desktop: the dressed sample's paint, its settings
// pass, the main dialog's full repaint, a step of the transparency slider and the start to the first frame.
// Next to each figure stand the same picture drawn with cairo (suite_cairo.cpp) and a plain memcpy of the same
// bytes; the table printed at the end gives the ratios and the targets.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/start_on_x.h"
#include "demo/DemoDlg.h"
#include "demo/pages/BitmapPage.h"
#include "demo/pages/PageCommon.h"
#include "platform/gdi/device.h"
#include "platform/host/headless.h"
#include "platform/user/user.h"
#include "resources/resource.h"

namespace {

constexpr int kBitmapPage = 2;
constexpr int kSampleAlpha = 128;

// The main dialog running modelessly on a fresh headless desktop.
class DemoSession {
public:
    // `scale`: the device pixels per logical pixel of the virtual screen (2 for a HiDPI one).
    explicit DemoSession(double scale = 1.0) {
        user::ResetDesktop();
        auto headless = std::make_unique<host::HeadlessHost>(SIZE{1280, 1024}, scale);
        host_ = headless.get();
        host::Install(std::move(headless));
        AfxWinInit();
        dlg_ = std::make_unique<CDemoDlg>();
        ok_ = dlg_->Create(IDD_ORVELBUTTONDEMO_DIALOG, nullptr) != FALSE;
        if (ok_) {
            dlg_->ShowWindow(SW_SHOW);
            user::PumpUntilIdle();
        }
    }
    ~DemoSession() {
        if (dlg_->GetSafeHwnd() != nullptr) dlg_->DestroyWindow();
        dlg_.reset();
        user::ResetDesktop();
    }
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    bool Ok() const { return ok_; }
    CDemoDlg& Dlg() { return *dlg_; }
    COrvelButton& Sample() { return dlg_->m_btnSample; }
    CBitmapPage& BitmapPage() { return static_cast<CBitmapPage&>(*dlg_->m_tabPages.m_pPages[kBitmapPage]); }

    void Mouse(host::Event::Kind kind, HWND hwnd, POINT client) {
        ::ClientToScreen(hwnd, &client);
        host::Event e;
        e.kind = kind;
        e.point = client;
        e.button = host::MouseButton::Left;
        host_->QueueEvent(e);
        user::PumpUntilIdle();
    }
    void Click(CWnd& wnd) {
        CRect rc;
        wnd.GetClientRect(&rc);
        const POINT mid{rc.Width() / 2, rc.Height() / 2};
        Mouse(host::Event::Kind::MouseMove, wnd.GetSafeHwnd(), mid);
        Mouse(host::Event::Kind::ButtonDown, wnd.GetSafeHwnd(), mid);
        Mouse(host::Event::Kind::ButtonUp, wnd.GetSafeHwnd(), mid);
    }
    void SelectTab(int nIndex) {
        CRect rc;
        dlg_->m_tabPages.GetItemRect(nIndex, &rc);
        const HWND tab = dlg_->m_tabPages.GetSafeHwnd();
        Mouse(host::Event::Kind::MouseMove, tab, rc.CenterPoint());
        Mouse(host::Event::Kind::ButtonDown, tab, rc.CenterPoint());
        Mouse(host::Event::Kind::ButtonUp, tab, rc.CenterPoint());
    }

    // Dresses the sample the way a visitor does on the Bitmap page: a 40 x 40 picture for every state, its
    // background colour made transparent, half transparency, and the keyboard focus on the sample.
    bool DressSample() {
        SelectTab(kBitmapPage);
        CBitmapPage& page = BitmapPage();
        Click(page.m_btnPrevBitmap);  // the list is circular: one step back from "None" is a 40 x 40 picture
        if (page.CurrentBitmapId() != IDB_PICTURE_173) return false;
        Click(page.m_btnPreview);  // gives it to every ticked state, and all four are ticked at start
        COrvelButton& sample = Sample();
        if (sample.m_pBitmapDC[0] == nullptr || sample.m_sizeBitmap[0] != CSize(40, 40)) return false;
        // What choosing the picture's corner colour as transparent colour 1 does.
        const COLORREF crCorner = sample.m_pBitmapDC[0]->GetPixel(0, 0);
        for (int i = 0; i < 4; ++i) {
            sample.m_crTransparent1[i] = crCorner;
            sample.m_nAlpha[i] = kSampleAlpha;
        }
        sample.SetTransparentModes(TRUE, TRUE, FALSE, FALSE, FALSE);
        RefreshSample(sample);
        sample.SetFocus();
        sample.Invalidate();
        user::PumpUntilIdle();
        return sample.m_bFocused && sample.m_bBitmapRgnValid[0];
    }

private:
    host::HeadlessHost* host_ = nullptr;
    std::unique_ptr<CDemoDlg> dlg_;
    bool ok_ = false;
};

DRAWITEMSTRUCT FocusedDrawRequest(COrvelButton& b, HDC hdc) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = UINT(b.GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_FOCUS;
    dis.hwndItem = b.GetSafeHwnd();
    dis.hDC = hdc;
    dis.rcItem = b.m_rcClient;
    return dis;
}

// ---- the sample's paint ----

void Suite_DrawItem(benchmark::State& state) {
    DemoSession session;
    if (!session.Ok() || !session.DressSample()) {
        state.SkipWithError("the sample could not be dressed");
        return;
    }
    COrvelButton& b = session.Sample();
    CClientDC dc(&b);
    DRAWITEMSTRUCT dis = FocusedDrawRequest(b, dc.GetSafeHdc());
    for (auto _ : state) b.DrawItem(&dis);
    state.counters["pixels"] = double(b.m_rcClient.Width() * b.m_rcClient.Height());
}
BENCHMARK(Suite_DrawItem)->Unit(benchmark::kMicrosecond);

// ---- settings passes ----

// Out of line so that a profiler can count the measured passes alone (--toggle-collect=*SettingsPass*).
[[gnu::noinline]] void SettingsPass(COrvelButton& b) { b.ApplySettings(nullptr, -1, FALSE); }

// The demo's 40 x 40 picture stretched over the whole 90 x 52 sample, scanned in all four states with
// transparency and clipping on, as every page's refresh does.
void Suite_ApplySettings_40x40StretchedTo90x52(benchmark::State& state) {
    DemoSession session;
    if (!session.Ok() || !session.DressSample()) {
        state.SkipWithError("the sample could not be dressed");
        return;
    }
    COrvelButton& b = session.Sample();
    b.SetBitmapRects(CRect(0, 0, 90, 52), TRUE);
    b.SetTransparentModes(TRUE, TRUE, FALSE, FALSE, FALSE);
    b.SetClipping(TRUE, TRUE, FALSE, FALSE, FALSE);
    for (int i = 0; i < 4; ++i) b.m_crClip1[i] = b.m_crClip2[i] = b.m_crTransparent1[i];
    for (auto _ : state) SettingsPass(b);
    const int pixels = b.m_rcBitmap[0].Width() * b.m_rcBitmap[0].Height();
    state.counters["scanned_pixels"] = pixels;
    state.counters["ns_per_pixel"] = benchmark::Counter(double(pixels) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Suite_ApplySettings_40x40StretchedTo90x52)->Unit(benchmark::kMicrosecond);

// A 512 x 512 picture whose every row alternates opaque and transparent every few pixels, the rows shifted
// against each other so that no two rows give the same runs.
HBITMAP ManyRunsPicture(int side, COLORREF crCut) {
    std::vector<COLORREF> pixels(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[size_t(y) * size_t(side) + size_t(x)] = ((x + y) / 3) % 2 == 0 ? crCut : RGB(x & 0xFF, y & 0xFF, 90);
    return gdi::CreateColorBitmap(side, side, pixels);
}

void Suite_ApplySettings_512x512ManyRuns(benchmark::State& state) {
    DemoSession session;
    if (!session.Ok()) {
        state.SkipWithError("the dialog did not start");
        return;
    }
    constexpr int kSide = 512;
    constexpr COLORREF kCut = RGB(255, 0, 255);
    // The scan covers only what the window can show, so the sample grows to the picture's size first.
    COrvelButton& b = session.Sample();
    b.SetWindowPos(nullptr, 0, 0, kSide, kSide, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    b.m_rcClient.SetRect(0, 0, kSide, kSide);
    b.m_rcFocus.SetRect(3, 3, kSide - 3, kSide - 3);
    for (int i = 0; i < 4; ++i) {
        b.m_bitmap[i].Attach(ManyRunsPicture(kSide, kCut));  // adopted by the next pass, one per state
        b.m_crTransparent1[i] = b.m_crTransparent2[i] = kCut;
        b.m_crClip1[i] = b.m_crClip2[i] = kCut;
    }
    b.SetBitmapRects(CRect(0, 0, kSide, kSide), TRUE);
    b.SetTransparentModes(TRUE, TRUE, FALSE, FALSE, FALSE);
    b.SetClipping(TRUE, TRUE, FALSE, FALSE, FALSE);
    b.ApplySettings(nullptr, -1, FALSE);
    CRect box;
    if (b.m_pBitmapDC[3] == nullptr || b.m_sizeBitmap[3] != CSize(kSide, kSide) || b.m_pBitmapRgn[3] == nullptr ||
        b.m_pBitmapRgn[3]->GetRgnBox(&box) == ERROR || box != CRect(0, 0, kSide, kSide)) {
        state.SkipWithError("the picture was not scanned whole");
        return;
    }
    for (auto _ : state) SettingsPass(b);
    const int pixels = kSide * kSide;
    state.counters["scanned_pixels"] = pixels;
    state.counters["ns_per_pixel"] = benchmark::Counter(double(pixels) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Suite_ApplySettings_512x512ManyRuns)->Unit(benchmark::kMillisecond);

// ---- the main dialog ----

// Kept out of line so that a profiler can count this alone (callgrind --toggle-collect=*RepaintWhole*).
[[gnu::noinline]] void RepaintWhole(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    user::PumpUntilIdle();
}

void DialogFullRepaintAt(benchmark::State& state, double scale) {
    DemoSession session(scale);
    if (!session.Ok() || !session.DressSample()) {
        state.SkipWithError("the sample could not be dressed");
        return;
    }
    const HWND dlg = session.Dlg().GetSafeHwnd();
    for (auto _ : state) RepaintWhole(dlg);
    RECT rc;
    ::GetWindowRect(dlg, &rc);
    state.counters["pixels"] = double((rc.right - rc.left) * (rc.bottom - rc.top));
}
void Suite_DialogFullRepaint(benchmark::State& state) { DialogFullRepaintAt(state, 1.0); }
BENCHMARK(Suite_DialogFullRepaint)->Unit(benchmark::kMicrosecond);
// The same on a HiDPI screen at scale 2: four times the pixels.
void Suite_DialogFullRepaint_Scale2(benchmark::State& state) { DialogFullRepaintAt(state, 2.0); }
BENCHMARK(Suite_DialogFullRepaint_Scale2)->Unit(benchmark::kMicrosecond);

// One mouse move while the transparency slider's thumb is held: the slider reports, the page writes the alpha
// and the label, and the sample repaints.
void Suite_TransparencySliderStep(benchmark::State& state) {
    DemoSession session;
    if (!session.Ok() || !session.DressSample()) {
        state.SkipWithError("the sample could not be dressed");
        return;
    }
    CNotifySlider& slider = session.BitmapPage().m_sliderTransparency;
    const HWND hSlider = slider.GetSafeHwnd();
    RECT thumb{};
    slider.SendMessage(TBM_GETTHUMBRECT, 0, LPARAM(&thumb));
    const POINT grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    session.Mouse(host::Event::Kind::MouseMove, hSlider, grip);
    session.Mouse(host::Event::Kind::ButtonDown, hSlider, grip);
    const POINT steps[2] = {{grip.x + 20, grip.y}, {grip.x + 40, grip.y}};
    session.Mouse(host::Event::Kind::MouseMove, hSlider, steps[1]);
    const int alphaFar = session.Sample().m_nAlpha[0];
    session.Mouse(host::Event::Kind::MouseMove, hSlider, steps[0]);
    if (session.Sample().m_nAlpha[0] == alphaFar) {
        state.SkipWithError("dragging the thumb did not reach the sample");
        return;
    }
    int i = 0;
    for (auto _ : state) session.Mouse(host::Event::Kind::MouseMove, hSlider, steps[++i & 1]);
    session.Mouse(host::Event::Kind::ButtonUp, hSlider, steps[i & 1]);
}
BENCHMARK(Suite_TransparencySliderStep)->Unit(benchmark::kMicrosecond);

// ---- start-up ----

// From an empty desktop to the moment the application's modal loop first waits with everything painted and
// presented: the framework's start-up, the main dialog with its five pages, and their first paint.
void Suite_StartToFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    int presents = 0;
    for (auto _ : state) {
        user::ResetDesktop();
        auto headless = std::make_unique<host::HeadlessHost>();
        host::HeadlessHost* host = headless.get();
        Clock::time_point firstFrame{};
        host->QueueIdleStep([&] {
            firstFrame = Clock::now();
            presents = host->PresentCount();
            ::PostMessage(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        });
        const Clock::time_point start = Clock::now();
        host::Install(std::move(headless));
        AfxWinInit();
        AfxRunApp();
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
    user::ResetDesktop();
    if (presents == 0) state.SkipWithError("nothing was presented before the loop went idle");
    state.counters["presents"] = presents;
}
BENCHMARK(Suite_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same from the operating system's side: a new process of this program is started, puts the desktop in
// place and runs the application; the time runs from the spawn to the moment it reports its first frame
// through a pipe. This one pays for loading the program, fontconfig's first look at the fonts and the first
// glyphs, which a start within a running process finds ready.
constexpr const char* kFirstFrameFlag = "--orvel_first_frame_to_stdout";

int RunToFirstFrame() {
    auto headless = std::make_unique<host::HeadlessHost>();
    host::HeadlessHost* host = headless.get();
    host->QueueIdleStep([host] {
        const char mark = host->PresentCount() > 0 ? 'F' : 'N';
        if (::write(STDOUT_FILENO, &mark, 1) != 1) std::_Exit(1);
        ::PostMessage(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    host::Install(std::move(headless));
    AfxWinInit();
    AfxRunApp();
    return 0;
}

void Suite_StartToFirstFrame_NewProcess(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        state.SkipWithError("cannot find this program's own file");
        return;
    }
    self[length] = '\0';
    char flag[64];
    std::snprintf(flag, sizeof flag, "%s", kFirstFrameFlag);
    char* const args[] = {self, flag, nullptr};
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const Clock::time_point start = Clock::now();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        char mark = 0;
        const bool reported = spawned == 0 && ::read(pipeFds[0], &mark, 1) == 1;
        const Clock::time_point firstFrame = Clock::now();
        ::close(pipeFds[0]);
        int status = 0;
        if (spawned == 0) ::waitpid(child, &status, 0);
        if (!reported || mark != 'F') {
            state.SkipWithError("the new process reported no finished frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
}
BENCHMARK(Suite_StartToFirstFrame_NewProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the physical floor: copying the bytes of the finished pictures ----

void CopyFloor(benchmark::State& state, int width, int height) {
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::vector<unsigned char> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void Floor_CopySamplePicture(benchmark::State& state) {
    // The sample is 60 x 32 dialog units.
    CopyFloor(state, 90, 52);
}
BENCHMARK(Floor_CopySamplePicture);

void Floor_CopyDialogSurface(benchmark::State& state) {
    int width = 0, height = 0;
    {
        DemoSession session;
        RECT rc{};
        ::GetWindowRect(session.Dlg().GetSafeHwnd(), &rc);
        width = rc.right - rc.left;
        height = rc.bottom - rc.top;
    }
    CopyFloor(state, width, height);
}
BENCHMARK(Floor_CopyDialogSurface);

// ---- the table ----

// Keeps the real time per iteration of every run, in nanoseconds, while printing as usual. With repetitions
// the median stands for the benchmark, so one disturbed repetition does not decide a ratio.
class TableReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const double perIteration = run.real_accumulated_time * 1e9 / double(run.iterations);
            if (run.run_type == Run::RT_Iteration && medians_.count(run.run_name.str()) == 0)
                ns[run.run_name.str()] = perIteration;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                ns[run.run_name.str()] = perIteration;
                medians_.insert(run.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::set<std::string> medians_;
};

double Find(const std::map<std::string, double>& ns, const std::string& name) {
    const auto it = ns.find(name);
    return it == ns.end() ? 0.0 : it->second;
}

std::string Figure(double ns) {
    char buf[32];
    if (ns <= 0) return "-";
    if (ns >= 1e6) std::snprintf(buf, sizeof buf, "%.2f ms", ns / 1e6);
    else if (ns >= 1e3) std::snprintf(buf, sizeof buf, "%.2f us", ns / 1e3);
    else std::snprintf(buf, sizeof buf, "%.0f ns", ns);
    return buf;
}

std::string Ratio(double a, double b) {
    char buf[32];
    if (a <= 0 || b <= 0) return "-";
    std::snprintf(buf, sizeof buf, "%.2fx", a / b);
    return buf;
}

void PrintTable(const std::map<std::string, double>& ns) {
    const double drawItem = Find(ns, "Suite_DrawItem");
    const double cairo = Find(ns, "Cairo_SamplePicture");
    const double floorSample = Find(ns, "Floor_CopySamplePicture");
    const double repaint = Find(ns, "Suite_DialogFullRepaint");
    const double floorDialog = Find(ns, "Floor_CopyDialogSurface");
    const double slider = Find(ns, "Suite_TransparencySliderStep");
    const double small = Find(ns, "Suite_ApplySettings_40x40StretchedTo90x52");
    const double large = Find(ns, "Suite_ApplySettings_512x512ManyRuns");
    const double start = Find(ns, "Suite_StartToFirstFrame_NewProcess/manual_time");
    const double startWarm = Find(ns, "Suite_StartToFirstFrame/manual_time");
    const double smallPerPixel = small / (90.0 * 52.0);
    const double largePerPixel = large / (512.0 * 512.0);

    auto verdict = [](bool measured, bool met) { return !measured ? "not measured" : met ? "met" : "MISSED"; };
    std::printf("\n%-34s %12s %12s %12s  %s\n", "figure", "time", "vs cairo", "vs memcpy", "target");
    std::printf(
        "%-34s %12s %12s %12s  %s\n", "DrawItem, dressed sample", Figure(drawItem).c_str(),
        Ratio(drawItem, cairo).c_str(), Ratio(drawItem, floorSample).c_str(),
        (std::string("<= 12x memcpy: ") + verdict(drawItem > 0 && floorSample > 0, drawItem <= 12 * floorSample))
            .c_str());
    std::printf("%-34s %12s %12s %12s\n", "cairo, the same picture", Figure(cairo).c_str(), "1.00x",
                Ratio(cairo, floorSample).c_str());
    std::printf("%-34s %12s %12s %12s\n", "memcpy, sample picture", Figure(floorSample).c_str(), "", "1.00x");
    std::printf("%-34s %12s %12s %12s  %s\n", "dialog full repaint", Figure(repaint).c_str(), "",
                Ratio(repaint, floorDialog).c_str(),
                (std::string("<= 30x memcpy: ") + verdict(repaint > 0 && floorDialog > 0, repaint <= 30 * floorDialog))
                    .c_str());
    const double repaint2 = Find(ns, "Suite_DialogFullRepaint_Scale2");
    std::printf("%-34s %12s %12s %12s  %s\n", "  the same at device scale 2", Figure(repaint2).c_str(), "",
                (Ratio(repaint2, repaint) + " of 1").c_str(),
                (std::string("<= 4.5x the repaint at 1: ") + verdict(repaint2 > 0 && repaint > 0, repaint2 <= 4.5 * repaint))
                    .c_str());
    std::printf("%-34s %12s %12s %12s\n", "memcpy, dialog surface", Figure(floorDialog).c_str(), "", "1.00x");
    std::printf("%-34s %12s %12s %12s\n", "transparency slider step", Figure(slider).c_str(),
                Ratio(slider, cairo).c_str(), Ratio(slider, floorDialog).c_str());
    std::printf("%-34s %12s %12s %12s\n", "settings pass 40x40 -> 90x52", Figure(small).c_str(), "", "");
    std::printf("%-34s %12s %12s %12s\n", "settings pass 512x512 many runs", Figure(large).c_str(), "", "");
    std::printf("%-34s %9.2f ns %9.2f ns %12s  per pixel 512/40 <= 3: %s (%s)\n", "  per scanned pixel", smallPerPixel,
                largePerPixel, "", verdict(small > 0 && large > 0, largePerPixel <= 3 * smallPerPixel),
                Ratio(largePerPixel, smallPerPixel).c_str());
    std::printf("%-34s %12s %12s %12s  %s\n", "start to first frame, new process", Figure(start).c_str(), "", "",
                (std::string("< 150 ms: ") + verdict(start > 0, start < 150e6)).c_str());
    std::printf("%-34s %12s\n", "  again within the same process", Figure(startWarm).c_str());
    // On the X server of DISPLAY, seen from the server's side (start_on_x.cpp); the yardstick is FLTK's start
    // measured the same way, by the peers' script.
    const double startOnX = Find(ns, "Suite_StartOnX/iterations:4/manual_time");
    std::printf("%-34s %12s %12s %12s  %s\n", "start to first frame on X", Figure(startOnX).c_str(), "", "",
                startOnX > 0 ? "<= 1.0x FLTK's start (peers script)" : StartOnXSkipReason().c_str());
    char rss[32] = "-";
    if (StartOnXResidentMb() > 0) std::snprintf(rss, sizeof rss, "%.1f MB", StartOnXResidentMb());
    std::printf("%-34s %12s %12s %12s  %s\n", "  resident memory after that start", rss, "", "",
                startOnX > 0 ? "<= 1.5x FLTK's (peers script)" : "");
    std::printf("\n(The slider step's second ratio is to the copy of the dialog's surface.)\n");

    // A window shaped by a region of many boxes (shaped_window_bench.cpp): each figure against making the
    // same region with ExtCreateRegion, and the cost per box at 512 x 512 against 40 x 40 (1.00x is linear).
    std::printf("\n%-34s %12s %12s %12s  %s\n", "shaped window, many runs a row", "40 x 40", "512 x 512", "per box",
                "target at 512: <= 2x ExtCreateRegion");
    const double boxes40 = 280, boxes512 = 43860;
    const double make40 = Find(ns, "Shape_ExtCreateRegion/40"), make512 = Find(ns, "Shape_ExtCreateRegion/512");
    auto shapeRow = [&](const char* label, const std::string& name, bool target) {
        const double small =
            Find(ns, name + "/40" + (name.find("SetWindowRgn") != std::string::npos ? "/manual_time" : ""));
        const double large =
            Find(ns, name + "/512" + (name.find("SetWindowRgn") != std::string::npos ? "/manual_time" : ""));
        const std::string growth = Ratio(large / boxes512, small / boxes40);
        std::string verdictText;
        if (target)
            verdictText = Ratio(large, make512) + ": " + verdict(large > 0 && make512 > 0, large <= 2 * make512);
        std::printf("%-34s %12s %12s %12s  %s\n", label, Figure(small).c_str(), Figure(large).c_str(), growth.c_str(),
                    verdictText.c_str());
    };
    std::printf("%-34s %12s %12s %12s\n", "ExtCreateRegion (the yardstick)", Figure(make40).c_str(),
                Figure(make512).c_str(), Ratio(make512 / boxes512, make40 / boxes40).c_str());
    shapeRow("SetWindowRgn, the same shape again", "Shape_SetWindowRgn_Same", true);
    shapeRow("SetWindowRgn, a changed shape", "Shape_SetWindowRgn", true);
    shapeRow("GetDC + ReleaseDC", "Shape_GetDC", true);
    shapeRow("paint of the clipped sample", "Shape_ClippedPaint", true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kFirstFrameFlag) == 0) return RunToFirstFrame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter.ns);
    benchmark::Shutdown();
    return 0;
}

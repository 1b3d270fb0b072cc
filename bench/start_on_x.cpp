// The program's start as a person sees it on an X server: OrvelButtonDemo is spawned on the display, and the
// time runs to the first frame the server shows that is already the finished picture. The same method serves
// any program whatever its toolkit, so the figure stands beside other toolkits' starts measured that way:
// - the root window's children are watched; the program's window is the top-level it mapped last (not
//   override-redirect) and has not unmapped since;
// - that window's pixels are read back through MIT-SHM about every half millisecond until they have not
//   changed for kQuietMs;
// - the first frame is the first read-back that already equals the last one (the same window and size, the
//   same pixels, and every later read-back the same); its time is the middle of that read-back's request.
// Without an X display (DISPLAY unset or not answering) the benchmark is skipped and the table says why.
#include "bench/start_on_x.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifdef ORVEL_BENCH_XLIB
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace {

std::string g_skipReason = "not run";

}  // namespace

const std::string& StartOnXSkipReason() { return g_skipReason; }

namespace {
std::vector<double> g_residentMb;  // one a start
}  // namespace

double StartOnXResidentMb() {
    if (g_residentMb.empty()) return 0;
    std::vector<double> sorted = g_residentMb;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

#ifdef ORVEL_BENCH_XLIB

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 500;     // unchanged this long: the picture is final
constexpr int kGiveUpMs = 30000;  // a start that shows nothing in this time has failed

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int g_xErrors = 0;
int CountError(Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

// A read-back buffer in shared memory, sized for one window.
class ShmGrab {
public:
    explicit ShmGrab(Display* display) : display_(display) {}
    ~ShmGrab() { Release(); }
    ShmGrab(const ShmGrab&) = delete;
    ShmGrab& operator=(const ShmGrab&) = delete;

    // Ready for `window` as it is now; false while it is not viewable.
    bool For(Window window) {
        XWindowAttributes wa;
        if (!XGetWindowAttributes(display_, window, &wa) || wa.map_state != IsViewable) return false;
        if (image_ && window_ == window && image_->width == wa.width && image_->height == wa.height) return true;
        Release();
        image_ = XShmCreateImage(display_, wa.visual, wa.depth, ZPixmap, nullptr, &shm_, wa.width, wa.height);
        if (!image_) return false;
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
        if (shm_.shmid < 0) {
            XDestroyImage(image_);
            image_ = nullptr;
            return false;
        }
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
        window_ = window;
        return true;
    }

    // The window's pixels now, as one number (with the window and its size); false where the window went
    // away during the request.
    bool Read(std::uint64_t& picture) {
        const int errors = g_xErrors;
        XShmGetImage(display_, window_, image_, 0, 0, AllPlanes);
        XSync(display_, False);
        if (g_xErrors != errors) return false;
        std::uint64_t h = 1469598103934665603ull ^ std::uint64_t(window_) ^ (std::uint64_t(image_->width) << 32) ^
                          (std::uint64_t(image_->height) << 48);
        for (int y = 0; y < image_->height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(image_->data + std::size_t(y) * image_->bytes_per_line);
            for (int x = 0; x < image_->width; ++x) h = (h ^ (row[x] & 0xFFFFFFu)) * 1099511628211ull;
        }
        picture = h;
        return true;
    }

private:
    void Release() {
        if (!image_) return;
        XShmDetach(display_, &shm_);
        XSync(display_, False);
        XDestroyImage(image_);
        shmdt(shm_.shmaddr);
        image_ = nullptr;
    }

    Display* display_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    Window window_ = 0;
};

struct Sample {
    double ms;
    std::uint64_t picture;
};

// One start of the program: the time of its first finished frame in ms, or a negative number where nothing
// was shown.
double OneStart(Display* display, char* const* args) {
    XSync(display, True);  // what earlier starts left behind
    const Window root = DefaultRootWindow(display);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, args[0], nullptr, nullptr, args, environ) != 0) return -1;
    Window window = 0;
    std::vector<Sample> samples;
    double lastChange = 0;
    ShmGrab grab(display);
    while (MsSince(start) < kGiveUpMs) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) window = e.xmap.window;
            else if (e.type == UnmapNotify && e.xunmap.event == root && e.xunmap.window == window) window = 0;
            else if (e.type == DestroyNotify && e.xdestroywindow.window == window) window = 0;
        }
        const double before = MsSince(start);
        std::uint64_t picture = 0;
        if (!window || !grab.For(window) || !grab.Read(picture)) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            continue;
        }
        const double after = MsSince(start);
        if (samples.empty() || picture != samples.back().picture) lastChange = after;
        samples.push_back({(before + after) / 2, picture});
        if (after - lastChange > kQuietMs) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // What the program holds once its picture has settled, as the peers script reads it.
    if (FILE* proc = std::fopen(("/proc/" + std::to_string(child) + "/status").c_str(), "r")) {
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, proc))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
        std::fclose(proc);
        if (kb > 0) g_residentMb.push_back(double(kb) / 1024.0);
    }
    kill(child, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(child, &status, WNOHANG) != child; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (samples.empty()) return -1;
    std::size_t first = samples.size() - 1;
    while (first > 0 && samples[first - 1].picture == samples.back().picture) --first;
    return samples[first].ms;
}

void Suite_StartOnX(benchmark::State& state) {
    const char* name = std::getenv("DISPLAY");
    Display* display = name && *name ? XOpenDisplay(nullptr) : nullptr;
    if (!display) {
        g_skipReason = name && *name ? std::string("not measured: the X display ") + name + " does not answer"
                                     : "not measured: no X display (DISPLAY is not set)";
        state.SkipWithError(g_skipReason.c_str());
        return;
    }
    if (!XShmQueryExtension(display)) {
        XCloseDisplay(display);
        g_skipReason = "not measured: the X display has no MIT-SHM";
        state.SkipWithError(g_skipReason.c_str());
        return;
    }
    XSetErrorHandler(CountError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::string program = ORVEL_PROGRAM;
    char* const args[] = {program.data(), nullptr};
    g_skipReason.clear();
    for (auto _ : state) {
        const double ms = OneStart(display, args);
        if (ms < 0) {
            g_skipReason = "not measured: the program showed no window";
            state.SkipWithError(g_skipReason.c_str());
            break;
        }
        state.SetIterationTime(ms / 1e3);
        // The next start finds the server as a new session would, not still closing the last window.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(display);
}

}  // namespace

// Four starts a repetition: with tools/bench.sh's five repetitions, 20 starts and their median.
BENCHMARK(Suite_StartOnX)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

#else

namespace {

void Suite_StartOnX(benchmark::State& state) {
    g_skipReason = "not measured: built without Xlib's MIT-SHM headers (libxext-dev)";
    state.SkipWithError(g_skipReason.c_str());
}

}  // namespace

BENCHMARK(Suite_StartOnX)->Iterations(1);

#endif

#include "platform/entry/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/gdi/device.h"
#include "platform/base/device_scale.h"
#include "platform/host/headless.h"
#include "platform/host/screen_scale.h"

namespace entry {
namespace {

bool g_written = false;
bool g_attempted = false;

// The main window's place on the virtual screen, or the whole screen when there is none.
RECT PictureRect(SIZE screen) {
    RECT whole{0, 0, screen.cx, screen.cy};
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pMainWnd || !::IsWindow(app->m_pMainWnd->GetSafeHwnd())) return whole;
    RECT r{};
    ::GetWindowRect(app->m_pMainWnd->GetSafeHwnd(), &r);
    RECT clipped{};
    return ::IntersectRect(&clipped, &r, &whole) ? clipped : whole;
}

void WritePicture(host::HeadlessHost& screen, SIZE logicalSize, const std::string& path) {
    g_attempted = true;
    const std::vector<std::uint32_t> composed = screen.ComposeScreen();
    // In device pixels: the picture is what a display at the scale would show.
    const SIZE size = screen.DeviceScreenSize();
    RECT r = orvel::DeviceRect(PictureRect(logicalSize), screen.Scale());
    r.right = std::min<LONG>(r.right, size.cx);
    r.bottom = std::min<LONG>(r.bottom, size.cy);
    const int width = r.right - r.left, height = r.bottom - r.top;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(composed[std::size_t(y) * std::size_t(size.cx) + x]);
    HBITMAP bitmap = ::CreateBitmap(width, height, 1, 32, pixels.data());
    g_written = bitmap && gdi::WriteBitmapPng(bitmap, path.c_str());
    if (bitmap) ::DeleteObject(bitmap);
    if (!g_written) std::fprintf(stderr, "ORVEL_SNAPSHOT: cannot write the picture to %s\n", path.c_str());
}

}  // namespace

std::unique_ptr<host::Host> CreateSnapshotHost(std::string pngPath) {
    // At the scale the environment asks for, as on the display.
    const std::optional<host::ScaleChoice> chosen = host::ScaleFromEnvironment();
    if (chosen && !chosen->problem.empty()) std::fprintf(stderr, "%s: %s\n", AfxGetAppName(), chosen->problem.c_str());
    auto screen = std::make_unique<host::HeadlessHost>(SIZE{1280, 1024}, chosen ? chosen->scale : 1.0);
    const SIZE size = screen->ScreenSize();
    // The first time the program waits for input, everything it had to show is painted and presented. After
    // this step nothing can ever come, so its loops end and the program ends as after a close.
    screen->QueueIdleStep([raw = screen.get(), size, path = std::move(pngPath)] { WritePicture(*raw, size, path); });
    return screen;
}

bool SnapshotWritten() { return g_written; }
bool SnapshotAttempted() { return g_attempted; }

}  // namespace entry

#include "platform/entry/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/gdi/device.h"
#include "platform/host/headless.h"

namespace entry {
namespace {

bool g_written = false;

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

void WritePicture(const host::HeadlessHost& screen, SIZE size, const std::string& path) {
    const std::vector<std::uint32_t> composed = screen.ComposeScreen();
    const RECT r = PictureRect(size);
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
    auto screen = std::make_unique<host::HeadlessHost>();
    const SIZE size = screen->ScreenSize();
    // The first time the program waits for input, everything it had to show is painted and presented. After
    // this step nothing can ever come, so its loops end and the program ends as after a close.
    screen->QueueIdleStep([raw = screen.get(), size, path = std::move(pngPath)] { WritePicture(*raw, size, path); });
    return screen;
}

bool SnapshotWritten() { return g_written; }

}  // namespace entry

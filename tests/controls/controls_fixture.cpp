/*
 * Hosts the controls under test in a parent window and keeps a log of what they send it. SetUp
 * registers the classes, resets the shared state and creates the parent. From then on
 * RecordingProc appends to one log, which the fixture's accessors read and clear. Capture works
 * apart from that log, turning part of the composed screen into PNG files.
 */
#include "controls_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/controls/register.h"
#include "platform/gdi/device.h"

namespace controls_test {
namespace {

// The window procedure is a plain callback with no fixture pointer, so the log is shared by the
// whole process and outlives each test.
std::vector<Notice>& Recorded() {
    static std::vector<Notice> notices;
    return notices;
}
bool refuseTabs = false;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            Recorded().push_back({message, LOWORD(wParam), HIWORD(wParam), 0});
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            Recorded().push_back({message, int(header->idFrom), header->code, 0});
            // A nonzero answer vetoes a tab change, so it is given to TCN_SELCHANGING alone; other
            // notifications get 0.
            return header->code == TCN_SELCHANGING && refuseTabs ? TRUE : 0;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            // The cast through SHORT keeps the sign of the position: a high word of 0xFFFF is
            // recorded as -1, not 65535.
            Recorded().push_back(
                {message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam), int(SHORT(HIWORD(wParam)))});
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void ControlsTest::SetUp() {
    Desktop::SetUp();
    RegisterSystemControlClasses();
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "ControlsTestParent";
    RegisterClass(&wc);
    // Emptied before the parent exists, so notices from an earlier test cannot be counted in this
    // one.
    Recorded().clear();
    refuseTabs = false;
    parent_ = CreateWindowEx(0, "ControlsTestParent", "Controls", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400,
                             300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    PumpUntilIdle();
}

HWND ControlsTest::MakeChild(LPCTSTR cls, LPCTSTR text, DWORD style, int x, int y, int w, int h, int id,
                             DWORD exStyle) {
    HWND child = CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                                reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
    SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    PumpUntilIdle();
    return child;
}

const std::vector<Notice>& ControlsTest::Notices() const { return Recorded(); }
void ControlsTest::ClearNotices() { Recorded().clear(); }
void ControlsTest::RefuseTabChange(bool refuse) { refuseTabs = refuse; }

// Both values must match because codes repeat across messages: BN_CLICKED and SB_LINEUP are both
// 0.
int ControlsTest::Count(UINT message, UINT code) const {
    int n = 0;
    for (const Notice& notice : Recorded())
        if (notice.message == message && notice.code == code) ++n;
    return n;
}

std::string ControlsTest::TextOf(HWND hwnd) const {
    const int len = int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
    // The extra character holds the terminator that WM_GETTEXT writes but does not count. For
    // "Go", len is 2, the buffer 3, and the final resize back to 2 drops the terminator.
    std::string text(std::size_t(len) + 1, '\0');
    const int got = int(SendMessage(hwnd, WM_GETTEXT, WPARAM(len + 1), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::size_t(got));
    return text;
}

bool ControlsTest::Capture(const std::string& name, RECT area) {
    const SIZE screenSize = Host().DeviceScreenSize();
    const RECT screenRect{0, 0, screenSize.cx, screenSize.cy};
    // Clipping keeps the pixel indexes below within the screen; an area wholly outside it becomes
    // empty and fails the size check.
    IntersectRect(&area, &area, &screenRect);
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return false;
    const std::vector<std::uint32_t> screen = Host().ComposeScreen();
    std::vector<COLORREF> colors(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p =
                screen[std::size_t(area.top + y) * std::size_t(screenSize.cx) + std::size_t(area.left + x)];
            // COLORREF holds red in its low byte, the screen pixel in bits 16 to 23, so 0xFF8000
            // becomes 0x0080FF.
            colors[std::size_t(y) * std::size_t(w) + std::size_t(x)] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    HBITMAP bitmap = gdi::CreateColorBitmap(w, h, colors);
    if (!bitmap) return false;
    std::vector<std::filesystem::path> targets{std::filesystem::path(ORVEL_TEST_OUTPUT_DIR) / (name + ".png")};
    // The pictures in the documentation are refreshed on request only, so that a test run leaves the tree alone.
    if (const char* update = std::getenv("ORVEL_UPDATE_SCREENSHOTS"); update && *update == '1')
        targets.push_back(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs" /
                          "images" / (name + ".png"));
    bool ok = true;
    for (const auto& target : targets) {
        std::filesystem::create_directories(target.parent_path());
        // The write stands before ok, so a failed first target does not skip the second, yet still
        // makes the result false.
        ok = gdi::WriteBitmapPng(bitmap, target.string().c_str()) != FALSE && ok;
    }
    DeleteObject(bitmap);
    return ok;
}

}  // namespace controls_test

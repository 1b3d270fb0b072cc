/*
 * Turns a test's actions into events queued on the headless host, then pumps the message queue so
 * that the windows have reacted before the helper returns; QueueKey and RunWhenModalIdle only
 * queue. SetUp has to run first, since the input, clock and pixel helpers reach the host through
 * the pointer it sets. Overloads that take a window convert the point to the screen and call the
 * screen versions. Setup steps live in one list and run again on each fresh desktop.
 */
#include "support/desktop.h"

#include <filesystem>

#include "platform/gdi/device.h"

namespace desktop {

namespace {

std::vector<std::function<void()>>& Setups() {
    // Built on first use, so that AddSetup can be called from a static initializer of another
    // source file, whatever order those run in.
    static std::vector<std::function<void()>> steps;
    return steps;
}

// Decodes one UTF-8 character; malformed bytes come out as U+FFFD, one byte at a time.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of bytes that follow: 0x41 gives 0, 0xC3 gives 1,
    // 0xE2 gives 2, 0xF0 gives 3, and a stray continuation byte such as 0x80 gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? b : 0xFFFD;
    }
    // Drops the length bits of the lead byte. For C3 A9, 0xC3 & 0x1F leaves 3, and the loop makes
    // (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((c & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so the byte that broke the sequence is decoded next
            // in its own right.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

}  // namespace

void AddSetup(std::function<void()> step) { Setups().push_back(std::move(step)); }

void Desktop::SetUp() { RestartAtScale(1.0); }

void Desktop::RestartAtScale(double scale) {
    user::ResetDesktop();
    auto host = std::make_unique<host::HeadlessHost>(SIZE{1280, 1024}, scale);
    // Install takes ownership, so the plain pointer is taken before the move empties the
    // unique_ptr.
    host_ = host.get();
    host::Install(std::move(host));
    for (auto& step : Setups()) step();
}

void Desktop::TearDown() {
    EXPECT_FALSE(host_->StarvedWait()) << "a message loop waited for input that the test never gave";
    EXPECT_EQ(host_->PendingIdleSteps(), 0u) << "a step meant for a modal loop never ran";
    user::ResetDesktop();
}

namespace {
host::Event MouseEvent(host::Event::Kind kind, int x, int y, host::MouseButton button = host::MouseButton::Left) {
    host::Event e;
    e.kind = kind;
    e.point = POINT{x, y};
    e.button = button;
    e.modifiers.shift = GetAsyncKeyState(VK_SHIFT) < 0;
    e.modifiers.control = GetAsyncKeyState(VK_CONTROL) < 0;
    e.modifiers.alt = GetAsyncKeyState(VK_MENU) < 0;
    return e;
}
}  // namespace

void Desktop::MoveTo(int x, int y) {
    host_->QueueEvent(MouseEvent(host::Event::Kind::MouseMove, x, y));
    PumpUntilIdle();
}

void Desktop::Press(int x, int y, host::MouseButton button) {
    POINT p;
    GetCursorPos(&p);
    if (p.x != x || p.y != y) host_->QueueEvent(MouseEvent(host::Event::Kind::MouseMove, x, y));
    host_->QueueEvent(MouseEvent(host::Event::Kind::ButtonDown, x, y, button));
    PumpUntilIdle();
}

void Desktop::Release(int x, int y, host::MouseButton button) {
    POINT p;
    GetCursorPos(&p);
    // Releasing elsewhere than the press puts a move in between with the button still down, which
    // makes a drag.
    if (p.x != x || p.y != y) host_->QueueEvent(MouseEvent(host::Event::Kind::MouseMove, x, y));
    host_->QueueEvent(MouseEvent(host::Event::Kind::ButtonUp, x, y, button));
    PumpUntilIdle();
}

void Desktop::Click(int x, int y, host::MouseButton button) {
    Press(x, y, button);
    Release(x, y, button);
}

void Desktop::DoubleClick(int x, int y) {
    Click(x, y);
    Click(x, y);
}

void Desktop::Wheel(int x, int y, int delta) {
    host::Event e = MouseEvent(host::Event::Kind::Wheel, x, y);
    e.wheelDelta = delta;
    host_->QueueEvent(e);
    PumpUntilIdle();
}

POINT Desktop::ToScreen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

void Desktop::MoveTo(HWND hwnd, int x, int y) {
    const POINT p = ToScreen(hwnd, x, y);
    MoveTo(p.x, p.y);
}
void Desktop::Press(HWND hwnd, int x, int y, host::MouseButton button) {
    const POINT p = ToScreen(hwnd, x, y);
    Press(p.x, p.y, button);
}
void Desktop::Release(HWND hwnd, int x, int y, host::MouseButton button) {
    const POINT p = ToScreen(hwnd, x, y);
    Release(p.x, p.y, button);
}
void Desktop::Click(HWND hwnd, int x, int y, host::MouseButton button) {
    const POINT p = ToScreen(hwnd, x, y);
    // The point is converted once, so press and release hit the same screen point even if the
    // press moves the window.
    Click(p.x, p.y, button);
}
void Desktop::DoubleClick(HWND hwnd, int x, int y) {
    const POINT p = ToScreen(hwnd, x, y);
    DoubleClick(p.x, p.y);
}

namespace {
host::Event KeyEvent(host::Event::Kind kind, int vk, bool repeat) {
    host::Event e;
    e.kind = kind;
    e.virtualKey = vk;
    e.repeat = repeat;
    const bool down = kind == host::Event::Kind::KeyDown;
    // The key being sent takes its new state, as the key state still shows the old one until the
    // event is pumped.
    auto held = [&](int key) { return vk == key ? down : GetAsyncKeyState(key) < 0; };
    e.modifiers.shift = held(VK_SHIFT);
    e.modifiers.control = held(VK_CONTROL);
    e.modifiers.alt = held(VK_MENU);
    return e;
}
}  // namespace

void Desktop::KeyDown(int vk, int repeats) {
    for (int i = 0; i < std::max(1, repeats); ++i) {
        // Only the first press is a fresh one: repeats of 3 sends false, true, true, and zero or
        // less still sends one press.
        host_->QueueEvent(KeyEvent(host::Event::Kind::KeyDown, vk, i > 0));
        PumpUntilIdle();
    }
}

void Desktop::KeyUp(int vk) {
    host_->QueueEvent(KeyEvent(host::Event::Kind::KeyUp, vk, false));
    PumpUntilIdle();
}

void Desktop::Key(int vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void Desktop::QueueKey(int vk, host::Modifiers mods) {
    host::Event e;
    e.kind = host::Event::Kind::KeyDown;
    e.virtualKey = vk;
    e.modifiers = mods;
    host_->QueueEvent(e);
    e.kind = host::Event::Kind::KeyUp;
    host_->QueueEvent(e);
}

void Desktop::Type(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        host::Event e;
        e.kind = host::Event::Kind::Text;
        e.codePoint = NextCodePoint(utf8, i);
        host_->QueueEvent(e);
    }
    PumpUntilIdle();
}

void Desktop::Advance(DWORD ms) {
    const DWORD target = host_->Now() + ms;
    PumpUntilIdle();
    // Step from one due time to the next, so that each timer and hover notice fires when it falls due.
    for (int guard = 0; guard < 1000000; ++guard) {
        const DWORD due = user::NextDueTime();
        // The signed difference stays right when the 32-bit clock wraps: due 0x10 against target
        // 0xFFFFFFF0 gives +32, so it lies beyond. 0xFFFFFFFF is taken as nothing due.
        if (due == 0xFFFFFFFF || std::int32_t(due - target) > 0) break;
        if (std::int32_t(due - host_->Now()) > 0) host_->AdvanceClock(due - host_->Now());
        if (PumpUntilIdle() == 0 && user::NextDueTime() == due) break;
    }
    // Covers the rest: with notices due at 30 and 60, Advance(100) steps 30, 30 and then 40.
    if (std::int32_t(target - host_->Now()) > 0) host_->AdvanceClock(target - host_->Now());
    PumpUntilIdle();
}

int Desktop::PumpUntilIdle() { return user::PumpUntilIdle(); }

void Desktop::RunWhenModalIdle(std::function<void()> step) { host_->QueueIdleStep(std::move(step)); }

COLORREF Desktop::Pixel(int x, int y) {
    const std::uint32_t p = host_->ScreenPixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF Desktop::ClientPixel(HWND hwnd, int x, int y) {
    const POINT p = ToScreen(hwnd, x, y);
    const double scale = host_->Scale();
    if (scale == 1.0) return Pixel(p.x, p.y);
    // At scale 1.5, x = 10 covers device positions from 15 to 16.5; 10.5 * 1.5 = 15.75 picks pixel
    // 15.
    return Pixel(int((p.x + 0.5) * scale), int((p.y + 0.5) * scale));
}

bool Desktop::Capture(const std::string& path) {
    std::filesystem::path out(path);
    if (out.is_relative()) out = std::filesystem::path(ORVEL_TEST_OUTPUT_DIR) / out;
    const SIZE size = host_->DeviceScreenSize();
    const std::vector<std::uint32_t> screen = host_->ComposeScreen();
    std::vector<COLORREF> colors(screen.size());
    for (std::size_t i = 0; i < screen.size(); ++i)
        colors[i] = RGB((screen[i] >> 16) & 0xFF, (screen[i] >> 8) & 0xFF, screen[i] & 0xFF);
    HBITMAP bitmap = gdi::CreateColorBitmap(size.cx, size.cy, colors);
    if (!bitmap) return false;
    const bool ok = gdi::WriteBitmapPng(bitmap, out.string().c_str()) != FALSE;
    DeleteObject(bitmap);
    return ok;
}

}  // namespace desktop

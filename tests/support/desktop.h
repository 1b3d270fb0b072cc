// The headless desktop that every test above the graphics floor runs on.
//
// Derive a fixture from Desktop (or use it as it stands): each test gets a fresh virtual screen and clock, and
// every window left over is destroyed at the end. Input helpers take screen points, or a window and a point in
// its client area; each pumps the queue until it is idle, so a test reads the outcome right after the call.
// Include it as "support/desktop.h". Inside a RunWhenModalIdle step the helpers pump too; the loop that is
// waiting sees that input through its message filter (user::AddMessageFilter), as it would its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/headless.h"
#include "platform/user/user.h"

namespace desktop {

// Registers a step to run on every fresh desktop, after the host is installed (for example registering the
// system control classes). Call from a static initializer or a fixture's constructor.
void AddSetup(std::function<void()> step);

class Desktop : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    host::HeadlessHost& Host() { return *host_; }
    // Starts over on a fresh desktop whose screen is at `scale` (every window is then drawn at that scale):
    // windows, host and the setup steps anew.
    void RestartAtScale(double scale);

    // Mouse at screen points.
    void MoveTo(int x, int y);
    void Press(int x, int y, host::MouseButton button = host::MouseButton::Left);
    void Release(int x, int y, host::MouseButton button = host::MouseButton::Left);
    void Click(int x, int y, host::MouseButton button = host::MouseButton::Left);
    void DoubleClick(int x, int y);
    void RightClick(int x, int y) { Click(x, y, host::MouseButton::Right); }
    void Wheel(int x, int y, int delta);
    // The same at a point of a window's client area.
    static POINT ToScreen(HWND hwnd, int x, int y);
    void MoveTo(HWND hwnd, int x, int y);
    void Press(HWND hwnd, int x, int y, host::MouseButton button = host::MouseButton::Left);
    void Release(HWND hwnd, int x, int y, host::MouseButton button = host::MouseButton::Left);
    void Click(HWND hwnd, int x, int y, host::MouseButton button = host::MouseButton::Left);
    void DoubleClick(HWND hwnd, int x, int y);
    void RightClick(HWND hwnd, int x, int y) { Click(hwnd, x, y, host::MouseButton::Right); }

    // Keyboard. KeyDown with repeats > 1 sends the auto-repeated presses that holding the key gives.
    void KeyDown(int vk, int repeats = 1);
    void KeyUp(int vk);
    void Key(int vk);                    // down and up
    void Type(const std::string& utf8);  // text input, one WM_CHAR per character
    // A key pressed and released, queued but not pumped, for a nested loop (a modal dialog's) to read itself.
    void QueueKey(int vk, host::Modifiers mods = {});

    // The clock: moves it, running each timer and hover notice as it falls due.
    void Advance(DWORD ms);
    int PumpUntilIdle();
    // Runs `step` the next time a nested loop (a modal dialog, a drop-down) waits with nothing to do.
    void RunWhenModalIdle(std::function<void()> step);

    // Pixels (COLORREF) of the virtual screen, as presented: at a device pixel of the screen (a screen point at
    // scale 1), and at a point of a window's client area (at a scale, the device pixel at the point's centre).
    COLORREF Pixel(int x, int y);
    COLORREF ClientPixel(HWND hwnd, int x, int y);
    // Writes the virtual screen as a PNG under the test output directory when `path` is relative.
    bool Capture(const std::string& path);

    const std::vector<host::SoundRecord>& Sounds() { return host_->Sounds(); }

private:
    host::HeadlessHost* host_ = nullptr;
};

}  // namespace desktop

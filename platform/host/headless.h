// The virtual desktop that tests run on: a 1280x1024 screen, a clock that moves only when told, scripted input
// at screen points, pixel reads of the composed screen and a record of the sounds asked for. Every host window
// is on the one screen, stacked as a window manager stacks them: a dialog above its owner, tips and drop-down
// lists above every framed window.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host {

struct SoundRecord {
    std::string label;  // "#184" for resource 184
    DWORD time = 0;     // host clock when it started
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
};

class HeadlessHost final : public Host {
public:
    // `screen` in logical pixels; at a `scale` other than 1 the windows' pictures and the composed screen are in
    // device pixels (platform/base/device_scale.h), as on a HiDPI display.
    explicit HeadlessHost(SIZE screen = {1280, 1024}, double scale = 1.0);

    // ---- scripting ----
    void AdvanceClock(DWORD ms) { now_ += ms; }
    void QueueEvent(const Event& event) { events_.push_back(event); }
    bool HasPendingEvents() const { return !events_.empty(); }
    // A step to run the next time a loop waits for input with nothing left to do (a nested modal loop gone
    // idle). Steps run one per wait, in the order queued.
    void QueueIdleStep(std::function<void()> step) { idleSteps_.push_back(std::move(step)); }
    std::size_t PendingIdleSteps() const { return idleSteps_.size(); }
    // Set when a loop waited with neither input nor a step left: the session could never have continued.
    bool StarvedWait() const { return starved_; }

    // ---- observing ----
    // The colour (0x00RRGGBB) at a device pixel of the screen (a logical point at scale 1): host windows
    // composed at their places, the topmost last; the desktop background elsewhere.
    std::uint32_t ScreenPixel(int x, int y) const;
    // The whole screen composed the same way, DeviceScreenSize() pixels.
    std::vector<std::uint32_t> ComposeScreen() const;
    SIZE DeviceScreenSize() const;
    const std::vector<SoundRecord>& Sounds() const { return sounds_; }
    bool SoundPlaying() const { return playing_; }
    std::string WindowTitle(WindowId window) const;
    std::vector<WindowId> Windows() const;  // bottom to top
    WindowKind Kind(WindowId window) const;
    WindowId Owner(WindowId window) const;
    RECT WindowRect(WindowId window) const;  // on the screen
    bool IsVisible(WindowId window) const;
    CursorId CurrentCursor() const { return cursor_; }
    // Cursors made by CreateCursor and not yet destroyed.
    std::size_t CreatedCursorCount() const { return createdCursors_.size(); }
    int PresentCount() const { return presents_; }
    // The sizes of the icon a window was given last, as the window manager would see them.
    std::vector<SIZE> IconSizes(WindowId window) const;
    // What the desktop's settings say (today's values where they are 0), as a settings manager would.
    void SetTimings(DesktopTimings timings) { timings_ = timings; }
    // Accessibility: the provider the window floor handed over (nullptr before), and the events announced
    // while a test listens. Nobody listens until a test says so.
    a11y::Provider* AccessibilityProvider() const { return provider_; }
    void SetAccessibilityListening(bool listening) { listening_ = listening; }
    const std::vector<a11y::Event>& AccessibilityEvents() const { return accessibilityEvents_; }
    void ClearAccessibilityEvents() { accessibilityEvents_.clear(); }
    // Where the window floor last said typed text goes, and how often it cancelled a composition.
    RECT TextInputRect() const { return textInputRect_; }
    int CancelledCompositions() const { return cancelledCompositions_; }

    static constexpr std::uint32_t kDesktopColor = 0x00008080;

    // ---- Host ----
    DWORD Now() override { return now_; }
    std::optional<Event> PollEvent() override;
    WaitResult Wait(DWORD timeoutMs) override;
    SIZE ScreenSize() override { return screen_; }
    double Scale() override { return scale_; }
    POINT CursorPos() override { return cursorPos_; }
    void SetCursorPos(POINT screen) override { cursorPos_ = screen; }
    WindowId CreateWindow(const WindowDesc& desc) override;
    void DestroyWindow(WindowId window) override;
    void SetWindowTitle(WindowId window, const std::string& title) override;
    void SetWindowIcon(WindowId window, PixelsRef argb) override;
    void SetWindowIcons(WindowId window, PixelsRef preferred, const std::vector<PixelsRef>& sizes) override;
    DesktopTimings Timings() override { return timings_; }
    void SetWindowRect(WindowId window, RECT screen) override;
    void ShowWindow(WindowId window, bool visible) override;
    void RaiseWindow(WindowId window) override;
    void Present(WindowId window, PixelsRef picture, RECT dirty) override;
    CursorId CreateCursor(PixelsRef argb, POINT hotSpot) override;
    CursorId GetSystemCursor(SystemCursor which) override;
    void SetCursor(CursorId cursor) override { cursor_ = cursor; }
    void DestroyCursor(CursorId cursor) override;
    void SetClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
    std::string GetClipboardText() override { return clipboard_; }
    void SetPrimarySelectionText(const std::string& utf8) override { primary_ = utf8; }
    std::string GetPrimarySelectionText() override { return primary_; }
    void SetTextInputRect(RECT screen) override { textInputRect_ = screen; }
    void CancelComposition() override { ++cancelledCompositions_; }
    void PlaySound(const Sound& sound) override;
    void StopSound() override { playing_ = false; }
    void SetAccessibilityProvider(a11y::Provider* provider) override { provider_ = provider; }
    bool AccessibilityListening() override { return listening_; }
    void NotifyAccessibility(const a11y::Event& event) override {
        if (listening_) accessibilityEvents_.push_back(event);
    }

private:
    struct Window {
        std::string title;
        RECT rect{};
        RECT device{};  // the same on the screen in device pixels: the size of `pixels`
        bool visible = false;
        WindowKind kind = WindowKind::Normal;
        WindowId owner = 0;
        std::vector<std::uint32_t> pixels;  // width x height of device
        std::vector<SIZE> iconSizes;
    };
    Window* Find(WindowId id);
    const Window* Find(WindowId id) const;
    void Raise(WindowId id);

    SIZE screen_;
    double scale_ = 1.0;
    DWORD now_ = 0;
    POINT cursorPos_{0, 0};
    std::deque<Event> events_;
    std::deque<std::function<void()>> idleSteps_;
    bool starved_ = false;
    std::map<WindowId, Window> windows_;
    std::vector<WindowId> stacking_;  // bottom to top
    WindowId nextWindow_ = 1;
    CursorId nextCursor_ = 100;
    std::set<CursorId> createdCursors_;
    CursorId cursor_ = 0;
    std::string clipboard_;
    std::string primary_;
    RECT textInputRect_{0, 0, 0, 0};
    int cancelledCompositions_ = 0;
    std::vector<SoundRecord> sounds_;
    bool playing_ = false;
    int presents_ = 0;
    DesktopTimings timings_;
    a11y::Provider* provider_ = nullptr;
    bool listening_ = false;
    std::vector<a11y::Event> accessibilityEvents_;
};

}  // namespace host

// The machine underneath the window floor: real windows and devices (SDL2), or a virtual desktop for tests.
//
// The host knows nothing of HWNDs, messages or GDI: it shows rectangles of pixels in host windows, reports raw
// input at screen points, keeps the clock, shows cursors, holds the clipboard text and plays PCM sound. The
// window floor turns all of that into windows and messages; below this line both hosts run the same code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/host/accessibility.h"

namespace host {

using WindowId = std::uint32_t;  // 0 = none
using CursorId = std::uint32_t;  // 0 = none

enum class MouseButton { Left, Right, Middle };

// Modifier keys held when an event happened.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

struct Event {
    enum class Kind {
        MouseMove,    // point
        ButtonDown,   // point, button
        ButtonUp,     // point, button
        Wheel,        // point, wheelDelta (multiples of 120, positive away from the user)
        KeyDown,      // virtualKey, repeat (true for an auto-repeated press)
        KeyUp,        // virtualKey
        Text,         // codePoint: one Unicode character typed
        Composition,  // composition, compositionCursor: what an input method is composing (empty: it ended)
        CloseWindow,  // window: the user asked to close a host window
        WindowMoved,  // window, point: the window manager moved a host window (client origin on the screen)
        Expose,       // window: the host lost the window's pixels; present them again
        Quit,         // the session ends (the last window is gone or the system asked)
    };
    Kind kind = Kind::MouseMove;
    WindowId window = 0;
    POINT point{0, 0};  // screen coordinates
    MouseButton button = MouseButton::Left;
    int wheelDelta = 0;
    int virtualKey = 0;  // VK_ code
    bool repeat = false;
    char32_t codePoint = 0;
    Modifiers modifiers;
    std::string composition;    // UTF-8, not yet typed: the input method shows it until it commits or cancels
    int compositionCursor = 0;  // the input method's cursor in it, in characters
};

// What a host window is to the desktop's window manager.
enum class WindowKind {
    Normal,     // a main window: framed, fixed in size, no minimise or maximise
    Dialog,     // the same, kept above its owner (transient for it)
    Tooltip,    // unframed, never focused, above every framed window
    PopupMenu,  // a drop-down list: the same as a tip to the window manager
};

struct WindowDesc {
    std::string title;      // UTF-8
    RECT rect{0, 0, 0, 0};  // client area in screen coordinates
    bool visible = false;
    WindowKind kind = WindowKind::Normal;
    WindowId owner = 0;  // the window a dialog or popup belongs to
    bool modal = false;  // a dialog whose owner takes no input while it is open
};

// 32-bit pixels, 0x00RRGGBB for windows and 0xAARRGGBB for icons and cursors, row after row.
struct PixelsRef {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
};

enum class SystemCursor { Arrow, IBeam, Wait, Cross, UpArrow, SizeWE, SizeNS, SizeAll, No, Hand };

// Interleaved signed 16-bit PCM; the window floor converts 8-bit data before handing it down.
struct Sound {
    std::string label;  // "#184" for a resource id, or the name it was asked for by
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Timings the desktop chose for every program (on X, its settings manager's Net/DoubleClickTime,
// Net/CursorBlink and Net/CursorBlinkTime); 0 where it chose nothing, and the classic values hold there.
struct DesktopTimings {
    UINT doubleClickMs = 0;  // the longest time between the clicks of a double click
    UINT caretBlinkMs = 0;   // how long the caret stays shown, and hidden, in one blink
    bool caretBlinks = true;
};

// What ended a wait for events.
enum class WaitResult {
    Ready,    // events (or the timeout) are there
    NoInput,  // no event will ever come (a scripted session ran out): the caller should end its loop
};

class Host {
public:
    virtual ~Host() = default;

    // Time in milliseconds since the host started; the headless clock moves only when a test moves it.
    virtual DWORD Now() = 0;
    // Takes the next input event, if any, without waiting.
    virtual std::optional<Event> PollEvent() = 0;
    // Waits until an event is ready or `timeoutMs` passed (timeoutMs 0xFFFFFFFF: no timeout).
    virtual WaitResult Wait(DWORD timeoutMs) = 0;

    // Device pixels per logical pixel for every window of this host (see platform/base/device_scale.h): the
    // window floor composes its surfaces at this scale and hands the host device pixels; every point and
    // rectangle that crosses this interface, the screen size included, is in logical pixels.
    virtual double Scale() { return 1.0; }
    virtual SIZE ScreenSize() = 0;
    virtual DesktopTimings Timings() { return {}; }
    virtual POINT CursorPos() = 0;
    virtual void SetCursorPos(POINT screen) = 0;

    // Host windows: one per top-level window that the window manager of the machine frames.
    virtual WindowId CreateWindow(const WindowDesc& desc) = 0;
    virtual void DestroyWindow(WindowId window) = 0;
    virtual void SetWindowTitle(WindowId window, const std::string& title) = 0;
    virtual void SetWindowIcon(WindowId window, PixelsRef argb) = 0;
    // The icon at every size it has (`sizes`, any order; `preferred` among them is the classic one), for a window
    // manager that picks the size it shows. The host that knows no better shows the preferred one.
    virtual void SetWindowIcons(WindowId window, PixelsRef preferred, const std::vector<PixelsRef>& sizes) {
        (void)sizes;
        SetWindowIcon(window, preferred);
    }
    virtual void SetWindowRect(WindowId window, RECT screen) = 0;
    virtual void ShowWindow(WindowId window, bool visible) = 0;
    virtual void RaiseWindow(WindowId window) = 0;
    // Shows `dirty` (device pixels of the window) of the window's picture; `picture` is the whole client area at
    // the host's scale.
    virtual void Present(WindowId window, PixelsRef picture, RECT dirty) = 0;

    virtual CursorId CreateCursor(PixelsRef argb, POINT hotSpot) = 0;
    virtual CursorId GetSystemCursor(SystemCursor which) = 0;
    virtual void SetCursor(CursorId cursor) = 0;  // 0 hides the cursor
    virtual void DestroyCursor(CursorId cursor) = 0;

    virtual void SetClipboardText(const std::string& utf8) = 0;
    virtual std::string GetClipboardText() = 0;
    // Whether the last GetClipboardText found more text than a paste takes (or an owner that stopped half way):
    // it then gave nothing, and a paste is refused rather than half done.
    virtual bool ClipboardRefused() const { return false; }
    // The primary selection (what was last selected, pasted with the middle button), kept apart from the
    // clipboard. Where the machine has none, it holds nothing.
    virtual void SetPrimarySelectionText(const std::string& utf8) { (void)utf8; }
    virtual std::string GetPrimarySelectionText() { return {}; }

    // Where typed text goes (the caret, screen coordinates), so that an input method opens its candidates
    // beside it; and an end to what the input method is composing, without committing it.
    virtual void SetTextInputRect(RECT screen) { (void)screen; }
    virtual void CancelComposition() {}

    // Starts a sound at once, stopping the one that is playing; an empty sound only stops.
    virtual void PlaySound(const Sound& sound) = 0;
    virtual void StopSound() = 0;

    // Accessibility (accessibility.h). The window floor hands over its provider once it is set up (nullptr
    // takes it back); the host asks it questions on the user-interface thread only. The window floor builds and
    // sends events only while AccessibilityListening says someone listens.
    virtual void SetAccessibilityProvider(a11y::Provider* provider) { (void)provider; }
    virtual bool AccessibilityListening() { return false; }
    virtual void NotifyAccessibility(const a11y::Event& event) { (void)event; }
};

// The host the window floor runs on. Install replaces it (the old one is destroyed first); Current is never
// null once a host is installed. Nothing destroys a host at exit: its owner ends it with Install(nullptr).
void Install(std::unique_ptr<Host> host);
Host* Current();
bool IsInstalled();
// The window floor's accessibility provider, handed to the current host and to every host installed later.
void ProvideAccessibility(a11y::Provider* provider);

// The SDL2 host. Returns nullptr and prints one line saying why when there is no display.
std::unique_ptr<Host> CreateSdlHost();
// The same, saying nothing: on failure `problem` says why, and DisplayProblemLine(program, problem) is the line
// to print, in the name of the program that runs.
std::unique_ptr<Host> OpenSdlHost(std::string& problem);
std::string DisplayProblemLine(const std::string& program, const std::string& problem);
// Whether the next display start will find the keyboard's compose table kept in Xlib's cache (an ordinary user
// who has started the program before) instead of reading the locale's 512 KB file a character at a time. Only
// such a start may run a second thread beside it: once a process has one, the C library locks every one of
// those reads.
bool ComposeTableCached();

}  // namespace host

// The host on a real desktop, through SDL2: one SDL window per host window, presented from our pixels, SDL
// input turned into host events, system and picture cursors, the clipboard and an audio device.
#include <SDL.h>
#include <dlfcn.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/base/device_scale.h"
#include "platform/base/i18n.h"
#include "platform/host/atspi_link.h"
#include "platform/host/compose_cache.h"
#include "platform/host/host.h"
#include "platform/host/screen_scale.h"
#include "platform/host/text_input.h"
#include "platform/host/exit_watchdog.h"
#include "platform/host/video_start.h"
#include "platform/host/x11_clipboard.h"
#include "platform/host/x11_desktop.h"
#include "platform/host/x11_extras.h"
#include "platform/host/x11_picture.h"
#include "platform/host/x11_selection.h"

namespace host {

namespace {

// VK_ codes; letters and digits are their upper-case ASCII.
int VirtualKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + int(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + int(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + int(k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 0x61 + int(k - SDLK_KP_1);
    switch (k) {
        case SDLK_KP_0:
            return 0x60;
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 0x0D;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_LALT:
        case SDLK_RALT:
            return 0x12;
        case SDLK_PAUSE:
            return 0x13;
        case SDLK_CAPSLOCK:
            return 0x14;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_PAGEUP:
            return 0x21;
        case SDLK_PAGEDOWN:
            return 0x22;
        case SDLK_END:
            return 0x23;
        case SDLK_HOME:
            return 0x24;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        case SDLK_INSERT:
            return 0x2D;
        case SDLK_DELETE:
            return 0x2E;
        case SDLK_KP_MULTIPLY:
            return 0x6A;
        case SDLK_KP_PLUS:
            return 0x6B;
        case SDLK_KP_MINUS:
            return 0x6D;
        case SDLK_KP_PERIOD:
            return 0x6E;
        case SDLK_KP_DIVIDE:
            return 0x6F;
        case SDLK_SEMICOLON:
            return 0xBA;
        case SDLK_EQUALS:
            return 0xBB;
        case SDLK_COMMA:
            return 0xBC;
        case SDLK_MINUS:
            return 0xBD;
        case SDLK_PERIOD:
            return 0xBE;
        case SDLK_SLASH:
            return 0xBF;
        case SDLK_BACKQUOTE:
            return 0xC0;
        case SDLK_LEFTBRACKET:
            return 0xDB;
        case SDLK_BACKSLASH:
            return 0xDC;
        case SDLK_RIGHTBRACKET:
            return 0xDD;
        case SDLK_QUOTE:
            return 0xDE;
        case SDLK_APPLICATION:
            return 0x5D;
        default:
            return 0;
    }
}

// ALSA reports every step of a failed device search on stderr by itself; the host says in one line of its own
// that there is no sound. The handler is set on the library SDL is about to load, kept loaded for good.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
}

// ARGB pixels (straight alpha) at another size, each output pixel the area average of the input pixels under it,
// weighted by their alpha: for cursors and icons at the screen's scale, with no dark rim where they fade out.
std::vector<std::uint32_t> ResampledArgb(PixelsRef argb, int width, int height) {
    std::vector<std::uint32_t> out(std::size_t(width) * std::size_t(height));
    const double sx = double(argb.width) / width, sy = double(argb.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u0 = x * sx, u1 = u0 + sx, v0 = y * sy, v1 = v0 + sy;
            double sum[4] = {0, 0, 0, 0}, area = 0;
            for (int j = int(v0); j < argb.height && j < v1; ++j)
                for (int i = int(u0); i < argb.width && i < u1; ++i) {
                    const double w = (std::min(u1, i + 1.0) - std::max(u0, double(i))) *
                                     (std::min(v1, j + 1.0) - std::max(v0, double(j)));
                    const std::uint32_t p = argb.pixels[std::size_t(j) * std::size_t(argb.stride) + std::size_t(i)];
                    const double a = double(p >> 24) * w;
                    sum[0] += a;
                    sum[1] += a * ((p >> 16) & 0xFF);
                    sum[2] += a * ((p >> 8) & 0xFF);
                    sum[3] += a * (p & 0xFF);
                    area += w;
                }
            if (sum[0] <= 0 || area <= 0) continue;
            auto channel = [&](double v) { return std::uint32_t(std::clamp(v / sum[0] + 0.5, 0.0, 255.0)); };
            const std::uint32_t alpha = std::uint32_t(std::clamp(sum[0] / area + 0.5, 0.0, 255.0));
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                (alpha << 24) | (channel(sum[1]) << 16) | (channel(sum[2]) << 8) | channel(sum[3]);
        }
    return out;
}

// Everything the window floor sees is in logical pixels; its pictures come at the host's scale in device pixels,
// which are the display's. Places on the display are mapped to logical pixels and back with the same rounding
// as the pictures' edges.
class SdlHost final : public Host {
public:
    explicit SdlHost(double scale)
        : scale_(scale), wayland_(SDL_strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0) {
        SDL_StartTextInput();
    }
    ~SdlHost() override {
        a11y_.reset();
        x11::HandClipboardToManager(clipboard_, copiedOwner_, kClipboardHandOverMs);
        for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
        for (auto& [id, w] : windows_) {
            w.putter.reset();
            SDL_DestroyWindow(w.window);
        }
        if (audio_) SDL_CloseAudioDevice(audio_);
        SDL_Quit();
    }

    DWORD Now() override { return DWORD(SDL_GetTicks()); }

    std::optional<Event> PollEvent() override {
        SDL_Event e;
        while (pending_.empty() && SDL_PollEvent(&e)) Convert(e);
        if (pending_.empty()) return std::nullopt;
        Event out = pending_.front();
        pending_.pop_front();
        return out;
    }

    WaitResult Wait(DWORD timeoutMs) override {
        if (!pending_.empty()) return WaitResult::Ready;
        if (presented_ && !a11yTried_) {
            BeginAccessibility();
            // The start's passing memory (the fonts' set-up, the decoded resources, SDL's and Xlib's) is freed by
            // now, but lies in pages between live blocks that malloc keeps: given back once, as the program waits.
            malloc_trim(0);
        }
        SDL_Event e;
        const int got = timeoutMs == 0xFFFFFFFF ? SDL_WaitEvent(&e)
                                                : SDL_WaitEventTimeout(&e, int(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)));
        if (got) Convert(e);
        return WaitResult::Ready;
    }

    SIZE ScreenSize() override {
        SDL_Rect r{0, 0, 1280, 1024};
        SDL_GetDisplayBounds(0, &r);
        return SIZE{Down(r.w), Down(r.h)};
    }

    POINT CursorPos() override {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        return POINT{Down(x), Down(y)};
    }
    void SetCursorPos(POINT p) override { SDL_WarpMouseGlobal(Up(p.x), Up(p.y)); }
    double Scale() override { return scale_; }

    WindowId CreateWindow(const WindowDesc& d) override {
        const int w = std::max(1, int(d.rect.right - d.rect.left)), h = std::max(1, int(d.rect.bottom - d.rect.top));
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (d.kind == WindowKind::Tooltip) flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
        if (d.kind == WindowKind::PopupMenu) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
        SDL_Window* window =
            SDL_CreateWindow(d.title.c_str(), Up(d.rect.left), Up(d.rect.top), Up(w), Up(h), flags);
        if (!window) return 0;
        const WindowId id = SDL_GetWindowID(window);
        windows_[id] = Win{window, POINT{d.rect.left, d.rect.top}, d.kind};
        if (SDL_Window* owner = Find(d.owner); owner && d.kind == WindowKind::Dialog)
            SDL_SetWindowModalFor(window, owner);
        if (d.kind == WindowKind::Normal || d.kind == WindowKind::Dialog)
            x11::FixFrame(window, d.kind == WindowKind::Dialog, d.modal);
        x11::FixTitle(window, d.title);
        // A main window goes where the window manager puts it, so that a second instance does not cover the first;
        // a dialog keeps the place its owner chose (centred over it).
        if (d.kind == WindowKind::Normal) x11::LeaveFirstPlaceToWindowManager(window);
        if (d.visible) ShowWindow(id, true);
        return id;
    }

    void DestroyWindow(WindowId id) override {
        auto it = windows_.find(id);
        if (it == windows_.end()) return;
        it->second.putter.reset();
        SDL_DestroyWindow(it->second.window);
        windows_.erase(it);
    }

    void SetWindowTitle(WindowId id, const std::string& title) override {
        if (SDL_Window* w = Find(id)) {
            SDL_SetWindowTitle(w, title.c_str());
            x11::FixTitle(w, title);
        }
    }

    void SetWindowIcon(WindowId id, PixelsRef argb) override {
        SDL_Window* w = Find(id);
        if (!w || !argb.pixels) return;
        const int width = Up(argb.width), height = Up(argb.height);
        std::vector<std::uint32_t> scaled = ResampledArgb(argb, width, height);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(scaled.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_SetWindowIcon(w, s);
        SDL_FreeSurface(s);
    }

    void SetWindowIcons(WindowId id, PixelsRef preferred, const std::vector<PixelsRef>& sizes) override {
        // On X every size goes in the one property SDL would fill with the preferred size alone.
        SDL_Window* w = Find(id);
        if (w && !sizes.empty() && OnX11()) x11::SetIcons(w, sizes);
        else SetWindowIcon(id, preferred);
    }

    DesktopTimings Timings() override {
        // Read once, over the connection of a window: the settings manager's timings, or today's values.
        if (!timingsRead_ && !windows_.empty()) {
            timings_ = x11::ReadDesktopTimings(windows_.begin()->second.window).value_or(DesktopTimings{});
            timingsRead_ = true;
        }
        return timings_;
    }

    void SetWindowRect(WindowId id, RECT r) override {
        auto it = windows_.find(id);
        if (it == windows_.end()) return;
        SDL_SetWindowPosition(it->second.window, Up(r.left), Up(r.top));
        SDL_SetWindowSize(it->second.window, Up(std::max(1, int(r.right - r.left))),
                          Up(std::max(1, int(r.bottom - r.top))));
        it->second.origin = POINT{r.left, r.top};
    }

    void ShowWindow(WindowId id, bool visible) override {
        SDL_Window* w = Find(id);
        if (!w) return;
        if (!visible) {
            SDL_HideWindow(w);
            return;
        }
        SDL_Window* focused = SDL_GetKeyboardFocus();
        SDL_ShowWindow(w);
        // Without a window manager SDL gives the keyboard to every window it maps; a tip or a list must leave it
        // where it was, or the keys would go nowhere once the popup is gone.
        if (IsPopup(id) && focused && focused != w) SDL_SetWindowInputFocus(focused);
    }

    void RaiseWindow(WindowId id) override {
        if (IsPopup(id)) {
            SDL_RaiseWindow(Find(id));
            return;
        }
        if (SDL_Window* w = Find(id)) {
            SDL_RaiseWindow(w);
            // Without a window manager nobody else gives the keyboard back to a window raised when a modal
            // window closes, and the keys would go nowhere. Where the call is not supported it does nothing.
            SDL_SetWindowInputFocus(w);
        }
    }

    void Present(WindowId id, PixelsRef picture, RECT dirty) override {
        auto it = windows_.find(id);
        if (it == windows_.end() || !picture.pixels) return;
        SDL_Window* w = it->second.window;
        presented_ = true;
        if (!it->second.putterTried) {
            it->second.putterTried = true;
            it->second.putter = x11::PicturePutter::For(w);
        }
        if (it->second.putter) it->second.putter->Put(picture, dirty);
        else PresentThroughSurface(w, picture, dirty);
        if (cursorWaits_) {
            cursorWaits_ = false;
            ShowCursorNow(pendingCursor_);
        }
    }

    CursorId CreateCursor(PixelsRef argb, POINT hot) override {
        if (!argb.pixels) return 0;
        // A cursor keeps its size on the screen: at the device size of its logical one.
        const int width = Up(argb.width), height = Up(argb.height);
        std::vector<std::uint32_t> scaled = ResampledArgb(argb, width, height);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(scaled.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return 0;
        SDL_Cursor* c = SDL_CreateColorCursor(s, std::min(width - 1, Up(hot.x)), std::min(height - 1, Up(hot.y)));
        SDL_FreeSurface(s);
        if (!c) return 0;
        const CursorId id = nextCursor_++;
        cursors_[id] = c;
        return id;
    }

    CursorId GetSystemCursor(SystemCursor which) override {
        // Made when first shown (see SetCursor).
        return CursorId(1 + int(which));
    }

    void SetCursor(CursorId id) override {
        // The pointer's shape is no part of any window's picture, and a theme's cursor is read from disk and made
        // on the server: it waits for the program's first frame.
        if (!presented_) {
            pendingCursor_ = id;
            cursorWaits_ = true;
            return;
        }
        ShowCursorNow(id);
    }

    void DestroyCursor(CursorId id) override {
        auto it = cursors_.find(id);
        if (it == cursors_.end() || id < kFirstPictureCursor) return;
        SDL_FreeCursor(it->second);
        cursors_.erase(it);
    }

    void SetClipboardText(const std::string& utf8) override {
        SDL_SetClipboardText(utf8.c_str());
        if (OnX11()) clipboardOwner_ = x11::ClipboardOwner();
        // Kept for a clipboard manager at exit, with the window that then owns it for us.
        clipboard_ = utf8;
        copiedOwner_ = windows_.empty() ? 0 : x11::ClipboardOwnerAfterCopy(windows_.begin()->second.window);
    }
    std::string GetClipboardText() override {
        clipboardRefused_ = false;
        // On X the host reads what another program copied itself: SDL gives nothing for a large text. What the
        // program copied itself SDL answers for.
        if (OnX11()) {
            x11::ClipboardText read = x11::ReadClipboardText(kMostPasteBytes, kMostPasteMilliseconds, clipboardOwner_);
            if (!read.ownOwner) {
                clipboardRefused_ = read.tooLarge;
                return std::move(read.text);
            }
        }
        return Taken(SDL_GetClipboardText());
    }
    void SetPrimarySelectionText(const std::string& utf8) override { SDL_SetPrimarySelectionText(utf8.c_str()); }
    std::string GetPrimarySelectionText() override { return Taken(SDL_GetPrimarySelectionText()); }

    void SetTextInputRect(RECT screen) override {
        // Relative to the window with the keyboard, in its pixels, and only when it changed: an input method
        // hears of every change over its bus.
        SDL_Window* focused = SDL_GetKeyboardFocus();
        const auto it = windows_.find(focused ? SDL_GetWindowID(focused) : 0);
        if (it == windows_.end()) return;
        const POINT o = it->second.origin;
        const int left = Up(int(screen.left - o.x)), top = Up(int(screen.top - o.y));
        SDL_Rect r{left, top, Up(int(screen.right - o.x)) - left, Up(int(screen.bottom - o.y)) - top};
        if (r.x == textRect_.x && r.y == textRect_.y && r.w == textRect_.w && r.h == textRect_.h) return;
        textRect_ = r;
        SDL_SetTextInputRect(&r);
    }
    void CancelComposition() override { SDL_ClearComposition(); }

    bool ClipboardRefused() const override { return clipboardRefused_; }

    void PlaySound(const Sound& sound) override {
        if (!OpenAudio()) return;
        SDL_ClearQueuedAudio(audio_);
        if (sound.samples.empty() || sound.channels <= 0 || sound.sampleRate <= 0) return;
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(sound.channels), sound.sampleRate,
                                                     have_.format, have_.channels, have_.freq);
        if (!stream) return;
        SDL_AudioStreamPut(stream, sound.samples.data(), int(sound.samples.size() * sizeof(std::int16_t)));
        SDL_AudioStreamFlush(stream);
        std::vector<std::uint8_t> converted(std::size_t(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, converted.data(), int(converted.size()));
        SDL_FreeAudioStream(stream);
        if (got > 0) SDL_QueueAudio(audio_, converted.data(), Uint32(got));
        SDL_PauseAudioDevice(audio_, 0);
    }

    void StopSound() override {
        if (audio_) SDL_ClearQueuedAudio(audio_);
    }

    void SetAccessibilityProvider(a11y::Provider* provider) override { a11y_->SetProvider(provider); }
    bool AccessibilityListening() override { return a11y_->Listening(); }
    void NotifyAccessibility(const a11y::Event& event) override { a11y_->Notify(event); }

private:
    static constexpr CursorId kFirstPictureCursor = 100;
    static constexpr int kClipboardHandOverMs = 2000;

    // SDL's window surface, where the picture cannot go to the window directly.
    static void PresentThroughSurface(SDL_Window* w, PixelsRef picture, RECT dirty) {
        SDL_Surface* target = SDL_GetWindowSurface(w);
        if (!target) return;
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels), picture.width,
                                               picture.height, 32, picture.stride * 4, SDL_PIXELFORMAT_RGB888);
        if (!source) return;
        SDL_Rect d{int(dirty.left), int(dirty.top), int(dirty.right - dirty.left), int(dirty.bottom - dirty.top)};
        SDL_Rect r = d;
        SDL_BlitSurface(source, &r, target, &d);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurfaceRects(w, &d, 1);
    }

    static SDL_SystemCursor SdlCursorOf(SystemCursor which) {
        switch (which) {
            case SystemCursor::Arrow:
            case SystemCursor::UpArrow:
                return SDL_SYSTEM_CURSOR_ARROW;
            case SystemCursor::IBeam:
                return SDL_SYSTEM_CURSOR_IBEAM;
            case SystemCursor::Wait:
                return SDL_SYSTEM_CURSOR_WAIT;
            case SystemCursor::Cross:
                return SDL_SYSTEM_CURSOR_CROSSHAIR;
            case SystemCursor::SizeWE:
                return SDL_SYSTEM_CURSOR_SIZEWE;
            case SystemCursor::SizeNS:
                return SDL_SYSTEM_CURSOR_SIZENS;
            case SystemCursor::SizeAll:
                return SDL_SYSTEM_CURSOR_SIZEALL;
            case SystemCursor::No:
                return SDL_SYSTEM_CURSOR_NO;
            case SystemCursor::Hand:
                return SDL_SYSTEM_CURSOR_HAND;
        }
        return SDL_SYSTEM_CURSOR_ARROW;
    }

    // A system cursor is made at its first showing; a picture cursor was made by CreateCursor. No cursor at all
    // (0) hides the pointer.
    void ShowCursorNow(CursorId id) {
        auto it = cursors_.find(id);
        if (it == cursors_.end() && id > 0 && id < kFirstPictureCursor)
            if (SDL_Cursor* c = SDL_CreateSystemCursor(SdlCursorOf(SystemCursor(id - 1))))
                it = cursors_.emplace(id, c).first;
        if (it == cursors_.end()) {
            SDL_ShowCursor(id ? SDL_ENABLE : SDL_DISABLE);
            return;
        }
        SDL_SetCursor(it->second);
        SDL_ShowCursor(SDL_ENABLE);
    }

    static std::string Taken(char* text) {
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }

    // The accessibility bus is looked for once the first frame is on the screen and the program waits: its
    // thread wakes the event wait with an event of our own when the bus has something for us.
    void BeginAccessibility() {
        a11yTried_ = true;
        const Uint32 type = SDL_RegisterEvents(1);
        if (type == Uint32(-1)) return;
        a11yWake_ = type;
        const std::string address = windows_.empty() ? "" : x11::RootWindowText(windows_.begin()->second.window,
                                                                                  "AT_SPI_BUS");
        a11y_->Begin(address);
    }
    static std::function<void()> WakeWith(const Uint32* type) {
        return [type] {
            SDL_Event e{};
            e.type = *type;
            SDL_PushEvent(&e);
        };
    }

    // A display coordinate as the logical pixel that holds it, and a logical one on the display.
    int Down(int v) const { return orvel::LogicalPixelOf(v, scale_); }
    int Up(int v) const { return orvel::DeviceEdge(v, scale_); }
    struct Win {
        SDL_Window* window = nullptr;
        POINT origin{0, 0};  // where we last told the window floor the client area is
        WindowKind kind = WindowKind::Normal;
        // On X pictures go from the surface straight to the window; elsewhere through SDL's window surface.
        std::unique_ptr<x11::PicturePutter> putter;
        bool putterTried = false;
    };

    SDL_Window* Find(WindowId id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second.window;
    }
    bool IsPopup(WindowId id) const {
        auto it = windows_.find(id);
        return it != windows_.end() &&
               (it->second.kind == WindowKind::Tooltip || it->second.kind == WindowKind::PopupMenu);
    }

    // The audio device is opened at the first sound, not at start: most sessions play none, and opening it
    // costs the start its time. No audio device is not an error: the program stays silent and says so once.
    bool OpenAudio() {
        if (audio_ || audioTried_) return audio_ != 0;
        audioTried_ = true;
        SilenceAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = 44100;
            want.format = AUDIO_S16SYS;
            want.channels = 2;
            want.samples = 1024;
            audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_,
                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        }
        if (!audio_) std::fputs(orvel::i18n::LibraryText("no sound device: sounds are off\n"), stderr);
        return audio_ != 0;
    }

    // On Wayland the title bar that libdecor draws for a compositor that draws none is redrawn at every change of
    // the window's state (shown, active or not), and shows only with the window's next picture: a program that
    // draws only what changed must present again then, or its window stays without frame, even blank.
    bool DecorationsWaitForPicture(Uint8 event) const {
        return wayland_ && (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_FOCUS_LOST ||
                            event == SDL_WINDOWEVENT_MOVED);
    }

    Modifiers Mods() const {
        const SDL_Keymod m = SDL_GetModState();
        return Modifiers{(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0, (m & KMOD_ALT) != 0};
    }

    // A window's place on the screen, reporting a move first when the window manager has put it elsewhere.
    POINT Origin(Uint32 windowId) {
        auto it = windows_.find(windowId);
        if (it == windows_.end()) return POINT{0, 0};
        int x = 0, y = 0;
        SDL_GetWindowPosition(it->second.window, &x, &y);
        x = Down(x), y = Down(y);
        if (x != it->second.origin.x || y != it->second.origin.y) {
            it->second.origin = POINT{x, y};
            Event moved;
            moved.kind = Event::Kind::WindowMoved;
            moved.window = windowId;
            moved.point = it->second.origin;
            pending_.push_back(moved);
        }
        return it->second.origin;
    }

    void Mouse(Event::Kind kind, Uint32 windowId, int x, int y, Uint8 button) {
        Event e;
        e.kind = kind;
        e.window = windowId;
        const POINT o = Origin(windowId);
        e.point = POINT{o.x + Down(x), o.y + Down(y)};
        e.button = button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                   : button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                 : MouseButton::Left;
        e.modifiers = Mods();
        pending_.push_back(e);
    }

    void Convert(const SDL_Event& e) {
        if (e.type == a11yWake_ && a11yWake_ != 0) return a11y_->OnWake();
        switch (e.type) {
            case SDL_QUIT: {
                Event q;
                q.kind = Event::Kind::Quit;
                pending_.push_back(q);
                break;
            }
            case SDL_WINDOWEVENT: {
                Event w;
                w.window = e.window.windowID;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    w.kind = Event::Kind::CloseWindow;
                    pending_.push_back(w);
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || DecorationsWaitForPicture(e.window.event)) {
                    w.kind = Event::Kind::Expose;
                    pending_.push_back(w);
                } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                    Origin(e.window.windowID);
                } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                    // No motion is reported outside the window, so say where the mouse went: windows under it
                    // before must learn that it has left them.
                    Event m;
                    m.kind = Event::Kind::MouseMove;
                    m.window = e.window.windowID;
                    m.point = CursorPos();
                    m.modifiers = Mods();
                    pending_.push_back(m);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                Mouse(Event::Kind::MouseMove, e.motion.windowID, e.motion.x, e.motion.y, 0);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT &&
                    e.button.button != SDL_BUTTON_MIDDLE)
                    break;
                Mouse(e.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::ButtonDown : Event::Kind::ButtonUp,
                      e.button.windowID, e.button.x, e.button.y, e.button.button);
                break;
            case SDL_MOUSEWHEEL: {
                Event w;
                w.kind = Event::Kind::Wheel;
                w.window = e.wheel.windowID;
                w.point = CursorPos();
                const int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                w.wheelDelta = dy * 120;
                w.modifiers = Mods();
                if (w.wheelDelta) pending_.push_back(w);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const int vk = VirtualKey(e.key.keysym.sym);
                if (!vk) break;
                Event k;
                k.kind = e.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
                k.window = e.key.windowID;
                k.virtualKey = vk;
                k.repeat = e.key.repeat != 0;
                k.modifiers = Mods();
                pending_.push_back(k);
                break;
            }
            case SDL_TEXTINPUT:
                for (char32_t cp : DecodeTextInput(e.text.text)) {
                    Event t;
                    t.kind = Event::Kind::Text;
                    t.window = e.text.windowID;
                    t.codePoint = cp;
                    pending_.push_back(t);
                }
                break;
            case SDL_TEXTEDITING:
                pending_.push_back(CompositionEvent(e.edit.windowID, e.edit.text, e.edit.start));
                break;
            case SDL_TEXTEDITING_EXT:
                pending_.push_back(CompositionEvent(e.editExt.windowID, e.editExt.text, e.editExt.start));
                SDL_free(e.editExt.text);
                break;
            default:
                break;
        }
    }

    const double scale_;
    const bool wayland_;
    DesktopTimings timings_;
    bool timingsRead_ = false;
    SDL_Rect textRect_{-1, -1, -1, -1};
    std::string clipboard_;          // what the program last copied
    unsigned long copiedOwner_ = 0;  // and the window that owned it for us then, on X
    std::map<WindowId, Win> windows_;
    std::map<CursorId, SDL_Cursor*> cursors_;
    CursorId nextCursor_ = kFirstPictureCursor;
    std::deque<Event> pending_;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    SDL_AudioSpec have_{};
    bool presented_ = false;
    CursorId pendingCursor_ = 0;  // the cursor asked for before the first frame
    bool cursorWaits_ = false;
    bool a11yTried_ = false;
    // A paste takes at most this much text, and this long, from another program.
    static constexpr std::size_t kMostPasteBytes = std::size_t(16) << 20;
    static constexpr int kMostPasteMilliseconds = 5000;
    static bool OnX11() { return SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0; }
    unsigned long clipboardOwner_ = 0;  // SDL's window once the program has copied, on X
    bool clipboardRefused_ = false;
    Uint32 a11yWake_ = 0;
    std::unique_ptr<atspi::Link> a11y_ =
        std::make_unique<atspi::Link>(WakeWith(&a11yWake_), program_invocation_short_name);
};

}  // namespace

namespace {

// Whether the session has a user bus where libdbus looks for one when DBUS_SESSION_BUS_ADDRESS is not set.
bool UserBusExists() {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return runtime && *runtime == '/' && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

// Settings of the process that SDL and the libraries under it read as they start, each only where the user has
// not made the choice already.
void PrepareStart() {
    // A dialog program lets the screen saver run, as any desktop program does.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
    // SDL asks the compositor to stand aside for its windows, as a full-screen game wants; some desktops then
    // stop compositing the whole screen while the program runs. A dialog program is composited like any other.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0", SDL_HINT_DEFAULT);
    // A composition of any length in one event, instead of cut into pieces of 32 bytes.
    SDL_SetHintWithPriority(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1", SDL_HINT_DEFAULT);
    // Without a session bus libdbus would start a bus daemon of its own for the display (a process at every
    // start, perhaps left behind); what SDL uses the bus for, nobody would answer on such a bus anyway. A user
    // bus at $XDG_RUNTIME_DIR/bus is the session's bus even where the variable is not set, and libdbus finds it
    // by itself: it stays found, since SDL's input method support (IBus, Fcitx) starts only with a session bus.
    if (!SDL_getenv("DBUS_SESSION_BUS_ADDRESS") && !UserBusExists())
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    // Xlib reads the keyboard's compose table at every start unless it finds it kept in a cache folder: give it
    // one of ours in the user's cache.
    if (!SDL_getenv("XCOMPOSECACHE")) {
        if (const std::string dir = ComposeCacheFolder(); !dir.empty()) {
            // Its parents first: the cache folder, then the program's.
            const std::string program = dir.substr(0, dir.rfind('/'));
            mkdir(program.substr(0, program.rfind('/')).c_str(), 0700);
            mkdir(program.c_str(), 0700);
            if (mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) setenv("XCOMPOSECACHE", dir.c_str(), 0);
        }
    }
}

std::unique_ptr<Host> OpenSdlHost(std::string& problem) {
    // Without a desktop SDL may settle for a framebuffer or off-screen driver that nobody can see; only an
    // explicit SDL_VIDEODRIVER choice is taken at its word.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    PrepareStart();
    problem.clear();
    const std::optional<ScaleChoice> chosenScale = ScaleFromEnvironment();
    x11::HandleDisplayErrorsAtQuit();
    if (!driverChosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        problem = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (!StartVideo(driverChosen, problem)) {
    } else if (const char* driver = SDL_GetCurrentVideoDriver();
               !driverChosen && (!driver || (SDL_strcmp(driver, "x11") != 0 && SDL_strcmp(driver, "wayland") != 0))) {
        problem = "no X11 or Wayland session was found";
        SDL_Quit();
    }
    if (!problem.empty()) return nullptr;
    // On X SDL would put the window surface on a software OpenGL texture: Mesa loaded and a window made and
    // replaced for it, which is most of a start. Our pictures go straight to the window instead. Wayland has no
    // surface of its own in SDL: there the texture is the only way a picture reaches the screen.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    x11::HandleDisplayErrors();
    WatchExitSignals();
    double scale = 1.0;
    if (chosenScale) {
        scale = chosenScale->scale;
        if (!chosenScale->problem.empty())
            std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, chosenScale->problem.c_str());
    } else if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        // Over a short connection of its own, opened while SDL's is open (a server that resets with its last
        // client never sees none), and after SDL_Init: a thread beside SDL_Init would slow the compose table's
        // reading (see the program's entry).
        scale = ScaleFromDpi(x11::XftDpi()).value_or(1.0);
    }
    return std::make_unique<SdlHost>(scale);
}

std::unique_ptr<Host> CreateSdlHost() {
    std::string problem;
    std::unique_ptr<Host> host = OpenSdlHost(problem);
    if (!host) std::fputs(DisplayProblemLine(program_invocation_short_name, problem).c_str(), stderr);
    return host;
}

std::string DisplayProblemLine(const std::string& program, const std::string& problem) {
    // Translators: the program's name, why no display opened (in English, from the system), the program's name.
    return orvel::i18n::Format(orvel::i18n::LibraryText("%s needs an X11 or Wayland display and could not open one "
                                                        "(%s). Start it from a desktop session, or under a virtual "
                                                        "display, for example: xvfb-run ./%s\n"),
                               program.c_str(), problem.c_str(), program.c_str());
}

}  // namespace host

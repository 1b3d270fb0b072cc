#include "platform/host/headless.h"

#include <algorithm>

namespace host {

HeadlessHost::HeadlessHost(SIZE screen) : screen_(screen) {}

std::optional<Event> HeadlessHost::PollEvent() {
    if (events_.empty()) return std::nullopt;
    Event e = events_.front();
    events_.pop_front();
    if (e.kind == Event::Kind::MouseMove || e.kind == Event::Kind::ButtonDown || e.kind == Event::Kind::ButtonUp ||
        e.kind == Event::Kind::Wheel)
        cursorPos_ = e.point;
    return e;
}

WaitResult HeadlessHost::Wait(DWORD) {
    if (!events_.empty()) return WaitResult::Ready;
    if (!idleSteps_.empty()) {
        auto step = std::move(idleSteps_.front());
        idleSteps_.pop_front();
        step();
        return WaitResult::Ready;
    }
    // Nobody will ever give this loop input: the virtual clock moves only when a test moves it.
    starved_ = true;
    return WaitResult::NoInput;
}

HeadlessHost::Window* HeadlessHost::Find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}
const HeadlessHost::Window* HeadlessHost::Find(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowId HeadlessHost::CreateWindow(const WindowDesc& desc) {
    const WindowId id = nextWindow_++;
    Window& w = windows_[id];
    w.title = desc.title;
    w.visible = desc.visible;
    w.kind = desc.kind;
    w.owner = Find(desc.owner) ? desc.owner : 0;
    SetWindowRect(id, desc.rect);
    stacking_.push_back(id);
    Raise(id);
    return id;
}

void HeadlessHost::Raise(WindowId id) {
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
    stacking_.push_back(id);
    // A dialog goes up with its owner.
    const std::vector<WindowId> all = stacking_;
    for (WindowId other : all)
        if (const Window* o = Find(other); o && o->owner == id && o->kind == WindowKind::Dialog) Raise(other);
    std::stable_partition(stacking_.begin(), stacking_.end(), [this](WindowId w) {
        const Window* found = Find(w);
        return found && (found->kind == WindowKind::Normal || found->kind == WindowKind::Dialog);
    });
}

void HeadlessHost::DestroyWindow(WindowId window) {
    windows_.erase(window);
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), window), stacking_.end());
}

void HeadlessHost::SetWindowTitle(WindowId window, const std::string& title) {
    if (Window* w = Find(window)) w->title = title;
}

void HeadlessHost::SetWindowIcon(WindowId, PixelsRef) {}

void HeadlessHost::SetWindowRect(WindowId window, RECT screen) {
    Window* w = Find(window);
    if (!w) return;
    // The picture of a window larger than any screen is cut down rather than allocated.
    constexpr int kLargestSide = 4096;
    const int width = std::clamp(int(screen.right - screen.left), 0, kLargestSide);
    const int height = std::clamp(int(screen.bottom - screen.top), 0, kLargestSide);
    screen.right = screen.left + width;
    screen.bottom = screen.top + height;
    if (width != w->rect.right - w->rect.left || height != w->rect.bottom - w->rect.top)
        w->pixels.assign(std::size_t(width) * std::size_t(height), 0);
    w->rect = screen;
}

void HeadlessHost::ShowWindow(WindowId window, bool visible) {
    if (Window* w = Find(window)) w->visible = visible;
}

void HeadlessHost::RaiseWindow(WindowId window) {
    if (Find(window)) Raise(window);
}

void HeadlessHost::Present(WindowId window, PixelsRef picture, RECT dirty) {
    Window* w = Find(window);
    if (!w || !picture.pixels) return;
    ++presents_;
    const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    const int right = std::min({int(dirty.right), width, picture.width});
    const int bottom = std::min({int(dirty.bottom), height, picture.height});
    const int left = std::max(0, int(dirty.left));
    if (right <= left) return;
    const std::size_t count = std::size_t(right - left);
    // Row by row through plain pointers, so that the compiler copies (and masks) many pixels at a time.
    for (int y = std::max(0, int(dirty.top)); y < bottom; ++y) {
        const std::uint32_t* from = picture.pixels + std::size_t(y) * std::size_t(picture.stride) + std::size_t(left);
        std::uint32_t* to = w->pixels.data() + std::size_t(y) * std::size_t(width) + std::size_t(left);
        for (std::size_t x = 0; x < count; ++x) to[x] = from[x] & 0x00FFFFFF;
    }
}

std::uint32_t HeadlessHost::ScreenPixel(int x, int y) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        const Window* w = Find(*it);
        if (!w || !w->visible) continue;
        if (x < w->rect.left || y < w->rect.top || x >= w->rect.right || y >= w->rect.bottom) continue;
        const int width = w->rect.right - w->rect.left;
        return w->pixels[std::size_t(y - w->rect.top) * std::size_t(width) + std::size_t(x - w->rect.left)];
    }
    return kDesktopColor;
}

std::vector<std::uint32_t> HeadlessHost::ComposeScreen() const {
    std::vector<std::uint32_t> out(std::size_t(screen_.cx) * std::size_t(screen_.cy), kDesktopColor);
    for (WindowId id : stacking_) {
        const Window* w = Find(id);
        if (!w || !w->visible) continue;
        const int width = w->rect.right - w->rect.left;
        for (int y = std::max(0, int(w->rect.top)); y < std::min(int(screen_.cy), int(w->rect.bottom)); ++y)
            for (int x = std::max(0, int(w->rect.left)); x < std::min(int(screen_.cx), int(w->rect.right)); ++x)
                out[std::size_t(y) * std::size_t(screen_.cx) + std::size_t(x)] =
                    w->pixels[std::size_t(y - w->rect.top) * std::size_t(width) + std::size_t(x - w->rect.left)];
    }
    return out;
}

std::string HeadlessHost::WindowTitle(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->title : std::string();
}

std::vector<WindowId> HeadlessHost::Windows() const { return stacking_; }

WindowKind HeadlessHost::Kind(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->kind : WindowKind::Normal;
}

WindowId HeadlessHost::Owner(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->owner : 0;
}

RECT HeadlessHost::WindowRect(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->rect : RECT{0, 0, 0, 0};
}

bool HeadlessHost::IsVisible(WindowId window) const {
    const Window* w = Find(window);
    return w && w->visible;
}

CursorId HeadlessHost::CreateCursor(PixelsRef, POINT) {
    createdCursors_.insert(nextCursor_);
    return nextCursor_++;
}

CursorId HeadlessHost::GetSystemCursor(SystemCursor which) { return CursorId(1 + int(which)); }

void HeadlessHost::DestroyCursor(CursorId cursor) { createdCursors_.erase(cursor); }

void HeadlessHost::PlaySound(const Sound& sound) {
    playing_ = !sound.samples.empty();
    if (sound.samples.empty()) return;
    SoundRecord r;
    r.label = sound.label;
    r.time = now_;
    r.sampleRate = sound.sampleRate;
    r.channels = sound.channels;
    r.frames = sound.channels > 0 ? sound.samples.size() / std::size_t(sound.channels) : 0;
    sounds_.push_back(r);
}

}  // namespace host

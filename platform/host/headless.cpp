/*
 * Keeps a desktop in memory that stands in for a real display. Input comes from queues filled by
 * the caller: PollEvent hands out one event at a time, and Wait runs one queued step when no event
 * is left. Windows live in a map by id, and stacking_ holds the same ids bottom to top, so
 * creating, raising and destroying a window must keep the two in step. SetWindowRect sizes each
 * window's pixel buffer, Present copies into it, and ScreenPixel and ComposeScreen read it through
 * the stacking order.
 */
#include "platform/host/headless.h"

#include <algorithm>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/base/device_scale.h"

namespace host {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// A row copied without the unused top byte, sixteen pixels a step, on processors that have AVX2 (the loop
// compiled for every x86-64 moves four a step). Returns how many pixels it copied.
__attribute__((target("avx2"))) std::size_t CopyRowAvx2(const std::uint32_t* from, std::uint32_t* to,
                                                        std::size_t count) {
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    std::size_t x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_and_si256(a, colour));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 8), _mm256_and_si256(b, colour));
    }
    // At most one pass, for 8 to 15 pixels left over.
    for (; x + 8 <= count; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x)), colour));
    // The last pixels: eight again, over some already copied.
    if (x < count && count >= 8) {
        // With count 29 the loops stop at 24, so this step goes back to 21 and copies 21 to 28.
        // Pixels 21 to 23 are written twice with the same values. A row under 8 pixels has no room
        // to step back and is left whole to the caller.
        x = count - 8;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x)), colour));
        x = count;
    }
    return x;
}
#endif

void CopyRow(const std::uint32_t* from, std::uint32_t* to, std::size_t count) {
    std::size_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    // The processor is asked once, on the first row, and the answer is kept for every later one.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) x = CopyRowAvx2(from, to, count);
#endif
    for (; x < count; ++x) to[x] = from[x] & 0x00FFFFFF;
}

}  // namespace

// The test is written so that a NaN scale fails it too and becomes 1.0.
HeadlessHost::HeadlessHost(SIZE screen, double scale)
    : screen_(screen), scale_(scale >= orvel::kSmallestScale && scale <= orvel::kLargestScale ? scale : 1.0) {}

SIZE HeadlessHost::DeviceScreenSize() const {
    return SIZE{orvel::DeviceLength(screen_.cx, scale_), orvel::DeviceLength(screen_.cy, scale_)};
}

// The cursor moves when a pointer event is taken, not when it is queued, so CursorPos agrees with
// the event the caller is handling.
std::optional<Event> HeadlessHost::PollEvent() {
    if (events_.empty()) return std::nullopt;
    Event e = events_.front();
    events_.pop_front();
    if (e.kind == Event::Kind::MouseMove || e.kind == Event::Kind::ButtonDown || e.kind == Event::Kind::ButtonUp ||
        e.kind == Event::Kind::Wheel)
        cursorPos_ = e.point;
    return e;
}

// The timeout is ignored and the clock stays put. Ready after a step does not promise an event:
// the step may have queued none, and the caller then polls in vain and waits again.
WaitResult HeadlessHost::Wait(DWORD) {
    if (!events_.empty()) return WaitResult::Ready;
    if (!idleSteps_.empty()) {
        // Taken off the queue before it runs, because a step may itself enter a loop that waits,
        // which must find the next step and not this one again.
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
    // An owner that does not exist is stored as 0, the same as no owner.
    w.owner = Find(desc.owner) ? desc.owner : 0;
    SetWindowRect(id, desc.rect);
    stacking_.push_back(id);
    Raise(id);
    return id;
}

// With 1 a main window, 2 its dialog, 3 another main window and 4 a tip, raising 1 in the order 1
// 2 3 4 first gives 2 3 4 1, then the dialog follows to give 3 4 1 2, and the partition ends with
// 3 1 2 4.
void HeadlessHost::Raise(WindowId id) {
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
    stacking_.push_back(id);
    // A dialog goes up with its owner.
    const std::vector<WindowId> all = stacking_;
    // Walks the copy, since the recursive call erases from and appends to stacking_ and would
    // invalidate its iterators.
    for (WindowId other : all)
        if (const Window* o = Find(other); o && o->owner == id && o->kind == WindowKind::Dialog) Raise(other);
    // Stable, so the order just made survives within the framed windows and within the tips and
    // lists above them.
    std::stable_partition(stacking_.begin(), stacking_.end(), [this](WindowId w) {
        const Window* found = Find(w);
        return found && (found->kind == WindowKind::Normal || found->kind == WindowKind::Dialog);
    });
}

// Windows it owned stay open and keep its id as their owner.
void HeadlessHost::DestroyWindow(WindowId window) {
    windows_.erase(window);
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), window), stacking_.end());
}

void HeadlessHost::SetWindowTitle(WindowId window, const std::string& title) {
    if (Window* w = Find(window)) w->title = title;
}

void HeadlessHost::SetWindowIcon(WindowId window, PixelsRef argb) { SetWindowIcons(window, argb, {}); }

// Only the dimensions are recorded. The preferred icon counts just when the list is empty, which
// is how SetWindowIcon arrives here.
void HeadlessHost::SetWindowIcons(WindowId window, PixelsRef preferred, const std::vector<PixelsRef>& sizes) {
    Window* w = Find(window);
    if (!w) return;
    w->iconSizes.clear();
    for (const PixelsRef& p : sizes) w->iconSizes.push_back(SIZE{p.width, p.height});
    if (w->iconSizes.empty() && preferred.pixels) w->iconSizes.push_back(SIZE{preferred.width, preferred.height});
}

std::vector<SIZE> HeadlessHost::IconSizes(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->iconSizes : std::vector<SIZE>{};
}

void HeadlessHost::SetWindowRect(WindowId window, RECT screen) {
    Window* w = Find(window);
    if (!w) return;
    // The picture of a window larger than any screen is cut down rather than allocated.
    constexpr int kLargestSide = 4096;
    // A rectangle turned inside out gets a side of 0 and so an empty picture.
    const int width = std::clamp(int(screen.right - screen.left), 0, kLargestSide);
    const int height = std::clamp(int(screen.bottom - screen.top), 0, kLargestSide);
    screen.right = screen.left + width;
    screen.bottom = screen.top + height;
    // The picture starts at the device edge of the window's place and is as large as its surface.
    const RECT device{orvel::DeviceEdge(screen.left, scale_), orvel::DeviceEdge(screen.top, scale_),
                      orvel::DeviceEdge(screen.left, scale_) + orvel::DeviceLength(width, scale_),
                      orvel::DeviceEdge(screen.top, scale_) + orvel::DeviceLength(height, scale_)};
    // Compared with the old device rectangle, so this must come before w->device is replaced. A
    // move alone keeps the picture; a new size clears it to 0 until the next Present.
    if (device.right - device.left != w->device.right - w->device.left ||
        device.bottom - device.top != w->device.bottom - w->device.top)
        w->pixels.assign(std::size_t(device.right - device.left) * std::size_t(device.bottom - device.top), 0);
    w->rect = screen;
    w->device = device;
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
    // Counted even if clipping then leaves nothing to copy.
    ++presents_;
    const int width = w->device.right - w->device.left, height = w->device.bottom - w->device.top;
    // Clipped to the dirty area, the window and the picture: a dirty span of 60 to 120 in a window
    // 100 wide with a picture 80 wide copies 60 to 79.
    const int right = std::min({int(dirty.right), width, picture.width});
    const int bottom = std::min({int(dirty.bottom), height, picture.height});
    const int left = std::max(0, int(dirty.left));
    // A negative width would turn into a huge count once made unsigned.
    if (right <= left) return;
    const std::size_t count = std::size_t(right - left);
    // Row by row through plain pointers, many pixels at a time.
    for (int y = std::max(0, int(dirty.top)); y < bottom; ++y)
        CopyRow(picture.pixels + std::size_t(y) * std::size_t(picture.stride) + std::size_t(left),
                w->pixels.data() + std::size_t(y) * std::size_t(width) + std::size_t(left), count);
}

// Searches from the top down and stops at the first visible window that covers the point; right
// and bottom edges are outside.
std::uint32_t HeadlessHost::ScreenPixel(int x, int y) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        const Window* w = Find(*it);
        if (!w || !w->visible) continue;
        const RECT& r = w->device;
        if (x < r.left || y < r.top || x >= r.right || y >= r.bottom) continue;
        return w->pixels[std::size_t(y - r.top) * std::size_t(r.right - r.left) + std::size_t(x - r.left)];
    }
    return kDesktopColor;
}

std::vector<std::uint32_t> HeadlessHost::ComposeScreen() const {
    const SIZE size = DeviceScreenSize();
    std::vector<std::uint32_t> out(std::size_t(size.cx) * std::size_t(size.cy), kDesktopColor);
    // Painted bottom to top, so higher windows overwrite lower ones. Parts off the screen are
    // skipped: a window whose left edge is at -10 starts at its own column 10.
    for (WindowId id : stacking_) {
        const Window* w = Find(id);
        if (!w || !w->visible) continue;
        const RECT& r = w->device;
        const int width = r.right - r.left;
        for (int y = std::max(0, int(r.top)); y < std::min(int(size.cy), int(r.bottom)); ++y)
            for (int x = std::max(0, int(r.left)); x < std::min(int(size.cx), int(r.right)); ++x)
                out[std::size_t(y) * std::size_t(size.cx) + std::size_t(x)] =
                    w->pixels[std::size_t(y - r.top) * std::size_t(width) + std::size_t(x - r.left)];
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

// Created ids count up from 100 while system cursors use 1 (Arrow) to 10 (Hand), so the two do not
// meet and 0 stays free for none.
CursorId HeadlessHost::CreateCursor(PixelsRef, POINT) {
    createdCursors_.insert(nextCursor_);
    return nextCursor_++;
}

CursorId HeadlessHost::GetSystemCursor(SystemCursor which) { return CursorId(1 + int(which)); }

void HeadlessHost::DestroyCursor(CursorId cursor) { createdCursors_.erase(cursor); }

// An empty sound stops playback and leaves no record. The playing flag does not run out with the
// clock; it holds until StopSound or an empty sound.
void HeadlessHost::PlaySound(const Sound& sound) {
    playing_ = !sound.samples.empty();
    if (sound.samples.empty()) return;
    SoundRecord r;
    r.label = sound.label;
    r.time = now_;
    r.sampleRate = sound.sampleRate;
    r.channels = sound.channels;
    // A frame is one sample for each channel: 1000 samples in 2 channels are 500 frames.
    r.frames = sound.channels > 0 ? sound.samples.size() / std::size_t(sound.channels) : 0;
    sounds_.push_back(r);
}

}  // namespace host

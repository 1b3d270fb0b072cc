/*
 * Reaches past SDL to the X server for three jobs: dropping the position claim from a window's
 * size hints, publishing its icons, and reading the settings manager's timings. Each job fetches
 * its Xlib functions by name and the window's X handles from SDL, then returns without effect if
 * one of them is missing, which is also how other video drivers are handled. The requests go over
 * SDL's own connection, so nothing here closes it. ParseXSettings touches no display and works on
 * bytes alone.
 */
#include "platform/host/x11_desktop.h"
#include "platform/host/x11_library.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace host::x11 {

namespace {

template <class F>
F* Xlib(const char* name) {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return nullptr;
    F* fn = nullptr;
    if (void* xlib = LoadedXlib()) Take(xlib, fn, name);
    return fn;
}

struct XWindow {
    Display* display = nullptr;
    Window window = 0;
};

std::optional<XWindow> XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL looks at this version before it fills the struct, so it must be set first. The subsystem
    // test then guards the union, whose x11 member means something only under X11.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return XWindow{info.info.x11.display, info.info.x11.window};
}

using InternAtom = Atom(Display*, const char*, Bool);
using ChangeProperty = int(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
using GetProperty = int(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                        unsigned char**);

}  // namespace

void LeaveFirstPlaceToWindowManager(SDL_Window* window) {
    auto* getHints = Xlib<Status(Display*, Window, XSizeHints*, long*)>("XGetWMNormalHints");
    auto* setHints = Xlib<void(Display*, Window, XSizeHints*)>("XSetWMNormalHints");
    const std::optional<XWindow> x = XWindowOf(window);
    if (!getHints || !setHints || !x) return;
    XSizeHints hints{};
    long supplied = 0;
    if (!getHints(x->display, x->window, &hints, &supplied)) return;
    // The hints are written back as a whole, so they are read first and just these two flags
    // cleared; size limits and the rest survive. Any x and y left in the struct count for nothing
    // without a flag.
    hints.flags &= ~(USPosition | PPosition);
    setHints(x->display, x->window, &hints);
}

void SetIcons(SDL_Window* window, const std::vector<PixelsRef>& sizes) {
    auto* internAtom = Xlib<InternAtom>("XInternAtom");
    auto* changeProperty = Xlib<ChangeProperty>("XChangeProperty");
    const std::optional<XWindow> x = XWindowOf(window);
    if (!internAtom || !changeProperty || !x || sizes.empty()) return;
    // Width, height, then the pixels as 0xAARRGGBB, for each size; 32-bit items travel as longs in Xlib.
    std::vector<long> data;
    std::size_t items = 0;
    // An upper bound, since sizes skipped below still add at least 2: icons of 16x16 and 32x32
    // give 258 + 1026 = 1284 items.
    for (const PixelsRef& p : sizes) items += 2 + std::size_t(std::max(0, p.width)) * std::size_t(std::max(0, p.height));
    data.reserve(items);
    for (const PixelsRef& p : sizes) {
        if (!p.pixels || p.width <= 0 || p.height <= 0) continue;
        data.push_back(p.width);
        data.push_back(p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x0 = 0; x0 < p.width; ++x0)
                data.push_back(long(p.pixels[std::size_t(y) * std::size_t(p.stride) + std::size_t(x0)]));
    }
    if (data.empty()) return;
    changeProperty(x->display, x->window, internAtom(x->display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                   PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
}

std::optional<DesktopTimings> ReadDesktopTimings(SDL_Window* window) {
    auto* internAtom = Xlib<InternAtom>("XInternAtom");
    auto* getOwner = Xlib<Window(Display*, Atom)>("XGetSelectionOwner");
    auto* getProperty = Xlib<GetProperty>("XGetWindowProperty");
    auto* defaultScreen = Xlib<int(Display*)>("XDefaultScreen");
    auto* xfree = Xlib<int(void*)>("XFree");
    const std::optional<XWindow> x = XWindowOf(window);
    if (!internAtom || !getOwner || !getProperty || !defaultScreen || !xfree || !x) return std::nullopt;
    const std::string selection = "_XSETTINGS_S" + std::to_string(defaultScreen(x->display));
    const Window owner = getOwner(x->display, internAtom(x->display, selection.c_str(), False));
    if (owner == None) return std::nullopt;
    const Atom settings = internAtom(x->display, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The owner may go away between the two requests: the property is then missing, and so are the settings.
    const int got =
        getProperty(x->display, owner, settings, 0, 1 << 16, False, settings, &type, &format, &items, &after, &data);
    std::optional<DesktopTimings> out;
    // The read covers at most 65536 four-byte units, 262144 bytes; a longer value is cut there,
    // and the parser stops at the entry that no longer fits.
    if (got == Success && data && format == 8) out = ParseXSettings(std::span<const std::uint8_t>(data, items));
    if (data) xfree(data);
    return out;
}

DesktopTimings ParseXSettings(std::span<const std::uint8_t> bytes) {
    DesktopTimings out;
    if (bytes.size() < 12) return out;
    const bool bigEndian = bytes[0] == 1;  // MSBFirst
    auto card32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(bytes[at + std::size_t(i)]) << (bigEndian ? 8 * (3 - i) : 8 * i);
        return v;
    };
    auto card16 = [&](std::size_t at) {
        return std::uint16_t(bigEndian ? (bytes[at] << 8) | bytes[at + 1] : bytes[at] | (bytes[at + 1] << 8));
    };
    // Names and strings are padded to a multiple of 4: a length of 5 takes 8 bytes, and 8 stays 8.
    auto padded = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
    const std::uint32_t count = card32(8);
    std::size_t at = 12;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 4 > bytes.size()) break;
        const std::uint8_t kind = bytes[at];
        const std::size_t nameLength = card16(at + 2);
        // For Net/DoubleClickTime, 19 characters, as the first entry at 12: the name starts at 16
        // and takes 20 bytes, the serial is at 36, the value at 40 and the next entry at 44.
        const std::size_t nameAt = at + 4, serialAt = nameAt + padded(nameLength), valueAt = serialAt + 4;
        if (valueAt > bytes.size()) break;
        const std::string_view name(reinterpret_cast<const char*>(bytes.data() + nameAt), nameLength);
        std::size_t next = 0;
        // A string's length must lie inside the data before it is read, hence the extra test
        // there; the other two kinds have a fixed size, checked once next is known. An unknown
        // kind has no known length, so the walk ends and keeps what it has found.
        if (kind == 0) next = valueAt + 4;  // an integer
        else if (kind == 1 && valueAt + 4 <= bytes.size()) next = valueAt + 4 + padded(card32(valueAt));  // a string
        else if (kind == 2) next = valueAt + 8;  // a colour
        else break;
        if (next > bytes.size()) break;
        if (kind == 0) {
            const auto value = std::int32_t(card32(valueAt));
            // A value of 0 or 6000 leaves the field as it was, and a repeated name overwrites the
            // earlier value.
            if (name == "Net/DoubleClickTime" && value > 0 && value <= 5000) out.doubleClickMs = UINT(value);
            // A whole blink is shown and hidden once; the caret stays each way half of it.
            if (name == "Net/CursorBlinkTime" && value >= 200 && value <= 10000) out.caretBlinkMs = UINT(value / 2);
            if (name == "Net/CursorBlink") out.caretBlinks = value != 0;
        }
        at = next;
    }
    return out;
}

}  // namespace host::x11

#include "platform/host/x11_extras.h"
#include "platform/host/x11_library.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace host::x11 {

namespace {

bool OnX11() { return SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0; }

void* Xlib() { return OnX11() ? LoadedXlib() : nullptr; }

// The line is made before it is needed: the handler only writes it.
char g_lostLine[320] = "the connection to the X server was lost\n";

void MakeLostLine() {
    const char* display = SDL_getenv("DISPLAY");
    std::snprintf(g_lostLine, sizeof g_lostLine, "%s: the connection to the X server was lost (DISPLAY=%.200s)\n",
                  program_invocation_short_name, display ? display : "");
}

int DisplayLost(Display*) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, g_lostLine, std::strlen(g_lostLine));
    _exit(1);
}

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler g_defaultErrorHandler = nullptr;

// A request about one of our windows that the server has already destroyed (SDL wakes its event wait with a
// message to a window, which may have just gone) is no fault; anything else goes to Xlib's own handler.
int RequestFailed(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return g_defaultErrorHandler ? g_defaultErrorHandler(display, error) : 0;
}

ErrorHandler g_xlibErrorHandler = nullptr;

// The handler SDL finds, and puts back as it quits.
int RequestFailedAtQuit(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return g_xlibErrorHandler ? g_xlibErrorHandler(display, error) : 0;
}

}  // namespace

// An SDL window's X connection and window, with the two calls that change its properties; empty off X.
struct PropertyAccess {
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*changeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    Display* display = nullptr;
    Window window = 0;

    explicit PropertyAccess(SDL_Window* sdlWindow) {
        void* xlib = Xlib();
        if (!xlib) return;
        internAtom = reinterpret_cast<decltype(internAtom)>(dlsym(xlib, "XInternAtom"));
        changeProperty = reinterpret_cast<decltype(changeProperty)>(dlsym(xlib, "XChangeProperty"));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!internAtom || !changeProperty || !SDL_GetWindowWMInfo(sdlWindow, &info) ||
            info.subsystem != SDL_SYSWM_X11)
            return;
        display = info.info.x11.display;
        window = info.info.x11.window;
    }
};

void FixTitle(SDL_Window* window, const std::string& utf8) {
    const PropertyAccess x(window);
    if (!x.display) return;
    x.changeProperty(x.display, x.window, XA_WM_NAME, x.internAtom(x.display, "UTF8_STRING", False), 8,
                     PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
}

void FixFrame(SDL_Window* window, bool dialog, bool modal) {
    const PropertyAccess x(window);
    if (!x.display) return;
    const auto internAtom = x.internAtom;
    const auto changeProperty = x.changeProperty;
    Display* display = x.display;
    const Window xwindow = x.window;
    // Motif hints, field by field: which of the next two are given, the functions, the decorations. SDL already
    // gives the size hints of a window that cannot be resized (least = most).
    constexpr long kFunctionsAndDecorations = 1 | 2, kMove = 4, kClose = 32, kBorder = 2, kTitle = 8, kMenu = 16;
    const long motif[5] = {kFunctionsAndDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0, 0};
    const Atom motifAtom = internAtom(display, "_MOTIF_WM_HINTS", False);
    changeProperty(display, xwindow, motifAtom, motifAtom, 32, PropModeReplace,
                   reinterpret_cast<const unsigned char*>(motif), 5);
    if (dialog) {
        const Atom type = internAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        changeProperty(display, xwindow, internAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                       PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    }
    if (dialog && modal) {
        const Atom state = internAtom(display, "_NET_WM_STATE_MODAL", False);
        changeProperty(display, xwindow, internAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                       reinterpret_cast<const unsigned char*>(&state), 1);
    }
}

std::string RootWindowText(SDL_Window* window, const char* property) {
    void* xlib = Xlib();
    if (!xlib || !window) return {};
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(xlib, "XInternAtom"));
    auto getProperty = reinterpret_cast<int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                                unsigned long*, unsigned long*, unsigned char**)>(
        dlsym(xlib, "XGetWindowProperty"));
    auto xfree = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XFree"));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!internAtom || !getProperty || !xfree || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    auto defaultRoot = reinterpret_cast<Window (*)(Display*)>(dlsym(xlib, "XDefaultRootWindow"));
    if (!defaultRoot) return {};
    const Window root = defaultRoot(display);
    const Atom name = internAtom(display, property, True);
    if (name == None) return {};  // nobody ever set it
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (getProperty(display, root, name, 0, 1024, False, AnyPropertyType, &type, &format, &items, &after, &data) ==
            Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), items);
    if (data) xfree(data);
    return text;
}

namespace {

// The Xft.dpi of the desktop's resources, one "name:\tvalue" a line; 0 where it is not set.
int XftDpiIn(const char* text) {
    int dpi = 0;
    for (const char* line = text; line && *line; line = SDL_strchr(line, '\n') ? SDL_strchr(line, '\n') + 1 : nullptr)
        if (SDL_strncmp(line, "Xft.dpi:", 8) == 0) dpi = SDL_atoi(line + 8);
    return dpi;
}

template <class F>
F* Symbol(void* library, const char* name) {
    return reinterpret_cast<F*>(dlsym(library, name));
}

// The resources are the RESOURCE_MANAGER property of the first screen's root window, which Xlib reads as it
// connects. Read over xcb (Xlib's own transport, loaded with it), the connection asks for nothing else: its setup
// and the property are two round trips, where Xlib's connection would also set up its extensions and sync as it
// closes. nullopt where xcb is not there to ask.
std::optional<int> XftDpiOverXcb() {
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb) return std::nullopt;
    auto* connect = Symbol<decltype(xcb_connect)>(xcb, "xcb_connect");
    auto* hasError = Symbol<decltype(xcb_connection_has_error)>(xcb, "xcb_connection_has_error");
    auto* disconnect = Symbol<decltype(xcb_disconnect)>(xcb, "xcb_disconnect");
    auto* setup = Symbol<decltype(xcb_get_setup)>(xcb, "xcb_get_setup");
    auto* roots = Symbol<decltype(xcb_setup_roots_iterator)>(xcb, "xcb_setup_roots_iterator");
    auto* getProperty = Symbol<decltype(xcb_get_property)>(xcb, "xcb_get_property");
    auto* propertyReply = Symbol<decltype(xcb_get_property_reply)>(xcb, "xcb_get_property_reply");
    auto* value = Symbol<decltype(xcb_get_property_value)>(xcb, "xcb_get_property_value");
    auto* valueLength = Symbol<decltype(xcb_get_property_value_length)>(xcb, "xcb_get_property_value_length");
    if (!connect || !hasError || !disconnect || !setup || !roots || !getProperty || !propertyReply || !value ||
        !valueLength)
        return std::nullopt;
    xcb_connection_t* connection = connect(nullptr, nullptr);
    int dpi = 0;
    if (!hasError(connection)) {
        const xcb_screen_iterator_t first = roots(setup(connection));
        if (first.rem > 0) {
            // As much as Xlib takes (100 000 000 longs), of type STRING.
            const xcb_get_property_cookie_t asked = getProperty(
                connection, 0, first.data->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 100000000);
            if (xcb_get_property_reply_t* reply = propertyReply(connection, asked, nullptr)) {
                if (reply->format == 8) {
                    const std::size_t length = std::size_t(std::max(0, valueLength(reply)));
                    const std::string text(static_cast<const char*>(value(reply)), length);
                    dpi = XftDpiIn(text.c_str());
                }
                std::free(reply);
            }
        }
    }
    disconnect(connection);
    return dpi;
}

// Xft.dpi over a connection of its own.
int XftDpiOver(void* xlib) {
    if (!xlib) return 0;
    if (const std::optional<int> dpi = XftDpiOverXcb()) return *dpi;
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
    auto resources = reinterpret_cast<char* (*)(Display*)>(dlsym(xlib, "XResourceManagerString"));
    auto close = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XCloseDisplay"));
    if (!open || !resources || !close) return 0;
    Display* display = open(nullptr);
    if (!display) return 0;
    const int dpi = XftDpiIn(resources(display));
    close(display);
    return dpi;
}

// SDL's Xlib before SDL has chosen a video driver. SDL loads it only as it tries X11, which it does where there
// is an X display: loaded here first then (the same library, which SDL's load then finds), so that the handlers
// are in place before SDL connects.
void* LinkedXlib() { return SDL_getenv("DISPLAY") ? dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL) : nullptr; }

}  // namespace

int XftDpi() { return XftDpiOver(Xlib()); }

void HandleDisplayErrorsAtQuit() {
    void* xlib = LinkedXlib();
    if (!xlib) return;
    auto setHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
    if (setHandler) g_xlibErrorHandler = setHandler(RequestFailedAtQuit);
}

using IoErrorHandler = int (*)(Display*);

void HandleDisplayLossFromStart() {
    void* xlib = LinkedXlib();
    if (!xlib) return;
    MakeLostLine();
    auto setIoHandler = reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setIoHandler) setIoHandler(DisplayLost);
}

void HandleDisplayErrors() {
    void* xlib = Xlib();
    if (!xlib) return;
    MakeLostLine();
    auto setIoHandler = reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setIoHandler) setIoHandler(DisplayLost);
    auto setHandler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
    if (setHandler) g_defaultErrorHandler = setHandler(RequestFailed);
}

}  // namespace host::x11

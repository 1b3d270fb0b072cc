#include "platform/host/video_start.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "platform/host/x11_extras.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_LEAK_CHECKED 1
#endif
#endif

namespace host {
namespace {

// libwayland's last complaint while SDL starts, kept for the program's line instead of printed on its own; once
// started, what it says goes to stderr as libwayland's own handler would put it.
char g_waylandSaid[256];
bool g_starting = false;

void KeepWaylandLine(const char* format, va_list args) {
    if (!g_starting) {
        std::vfprintf(stderr, format, args);
        return;
    }
    std::vsnprintf(g_waylandSaid, sizeof g_waylandSaid, format, args);
    for (char* c = g_waylandSaid; *c; ++c)
        if (*c == '\n') *c = ' ';
}

// libwayland is SDL's, loaded when SDL tries Wayland; loaded here first, its log goes to KeepWaylandLine.
void QuietWayland() {
    void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!wayland) return;
    using LogHandler = void (*)(const char*, va_list);
    if (auto set = reinterpret_cast<void (*)(LogHandler)>(dlsym(wayland, "wl_log_set_handler_client")))
        set(KeepWaylandLine);
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '.')) s.pop_back();
    if (s.rfind("error: ", 0) == 0) s.erase(0, 7);
    return s;
}

bool Start(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    return started;
}

}  // namespace

bool StartVideo(bool driverChosen, std::string& problem) {
#ifdef ORVEL_LEAK_CHECKED
    // SDL loads libdbus as it starts, which makes its locks for threads, and unloads it where there is no session
    // bus (or as it quits): the locks, half a kilobyte once per process that libdbus never gives back, are then in
    // a library that is gone, and the leak checker can only call them leaked. Under the checker libdbus stays
    // loaded, as a linked library would; elsewhere it goes, and so do the seven libraries it brings.
    dlopen("libdbus-1.so.3", RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
#endif
    // A server that goes away while SDL connects ends the program with its own line, as it does later.
    x11::HandleDisplayLossFromStart();
    if (driverChosen) {
        if (Start(nullptr)) return true;
        problem = SDL_GetError();
        if (problem.empty()) problem = "SDL's video did not start";
        return false;
    }
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (display && *display) {
        if (Start("x11")) return true;
        problem = std::string("no X server answers on DISPLAY=") + display;
    }
    if (wayland && *wayland) {
        QuietWayland();
        g_waylandSaid[0] = '\0';
        g_starting = true;
        const bool started = Start("wayland");
        g_starting = false;
        if (started) return true;
        if (!problem.empty()) problem += "; ";
        problem += std::string("no Wayland compositor answers on WAYLAND_DISPLAY=") + wayland;
        if (g_waylandSaid[0]) problem += ": " + Trimmed(g_waylandSaid);
    }
    if (problem.empty()) problem = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

}  // namespace host

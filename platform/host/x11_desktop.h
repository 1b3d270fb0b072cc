// What the program's windows ask of an X desktop beyond what SDL asks for them: to be placed by the window
// manager, the icon at every size it has, and the timings the desktop's settings manager publishes. Each does
// nothing on any other video driver.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/host/host.h"

struct SDL_Window;

namespace host::x11 {

// SDL marks every window's place as chosen by the user, so a window manager puts it exactly there and a second
// instance of the program covers the first. Without that claim (call before the window is first shown) the
// window manager places it as it places any program's window; with no window manager it stays where it was made.
void LeaveFirstPlaceToWindowManager(SDL_Window* window);

// _NET_WM_ICON with every size of the icon, for the window manager to choose from at any screen scale.
void SetIcons(SDL_Window* window, const std::vector<PixelsRef>& sizes);

// The timings of the XSETTINGS manager of the display that `window` is on: nothing when no manager runs (or
// not on X). Read over SDL's connection, once a window exists.
std::optional<DesktopTimings> ReadDesktopTimings(SDL_Window* window);

// Net/DoubleClickTime, Net/CursorBlink and Net/CursorBlinkTime (a whole blink, shown and hidden) out of the
// _XSETTINGS_SETTINGS property's bytes; settings that are missing or malformed stay 0 (caretBlinks true).
DesktopTimings ParseXSettings(std::span<const std::uint8_t> bytes);

}  // namespace host::x11

// SDL's video started on the display the environment names, with the program's own words when it cannot be:
// the display's name in them, and no line of the libraries underneath on stderr before them.
#pragma once

#include <string>

namespace host {

// SDL_Init of the video and the events. Unless SDL_VIDEODRIVER chooses, X11 is tried where DISPLAY is set and
// Wayland where WAYLAND_DISPLAY is (in SDL's order: X11 first), and nothing else. False with `problem` said when
// none starts.
bool StartVideo(bool driverChosen, std::string& problem);

}  // namespace host

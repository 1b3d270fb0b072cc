// What SDL does not do on an X server and the SDL host needs: the window manager's hints SDL has no call for,
// and an end to the program when the X server goes away. Both do nothing on any other video driver.
#pragma once

#include <string>

struct SDL_Window;

namespace host::x11 {

// A framed window of fixed size that offers neither minimise nor maximise; with `dialog`, of the dialog type,
// and with `modal` one that the window manager keeps the focus on while its owner is clicked. Call before the
// window is first shown.
void FixFrame(SDL_Window* window, bool dialog, bool modal);

// The window's WM_NAME as UTF8_STRING. Under a UTF-8 locale (the program sets the user's) SDL writes it typed
// with the locale's encoding name, "UTF-8", which no other client can read; _NET_WM_NAME is left as SDL made it.
// Call after SDL has set the title.
void FixTitle(SDL_Window* window, const std::string& utf8);

// From now on a lost connection to the X server ends the process at once, with one line on stderr and status 1,
// instead of running exit handlers that would talk to the dead connection; and a request about a window the
// server has already destroyed is let pass instead of ending the program.
void HandleDisplayErrors();
// The lost connection's part of it, from before SDL starts (through Xlib, where SDL has loaded it already), so
// that a server that goes away while SDL connects ends the program with the same one line.
void HandleDisplayLossFromStart();

// Before SDL starts: a request about a window the server has already destroyed stays harmless to the very end.
// SDL puts back the error handler it found when it quits, and only then reads the answers to the wake-up
// messages it sends over a connection of its own, one of which may have gone to a window just destroyed.
void HandleDisplayErrorsAtQuit();

// A text property of the X root window (the accessibility bus's address, AT_SPI_BUS, is one), read over the
// connection SDL holds for `window`; "" where it is not set or not on X.
std::string RootWindowText(SDL_Window* window, const char* property);

// The X server's Xft.dpi resource, the desktop's chosen text resolution; 0 when it is not set or not on X.
int XftDpi();

}  // namespace host::x11

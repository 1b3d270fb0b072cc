// The program's entry: let the application object read its command line, put the desktop on the real display,
// then run the application object.
#include <cstdio>

#include "platform/framework/app.h"
#include "platform/gdi/device.h"
#include "platform/host/host.h"

int main(int argc, char** argv) {
    if (const int code = AfxHandleCommandLine(argc, argv); code >= 0) return code;  // printed, or refused
    if (!gdi::HasUsableFont()) {
        std::fputs("OrvelButtonDemo needs a font to draw its text and found none (fontconfig offers no font it can "
                   "open); install the package fonts-liberation2\n",
                   stderr);
        return 1;
    }
    auto sdl = host::CreateSdlHost();
    if (!sdl) return 1;  // the host has said why
    host::Install(std::move(sdl));
    if (!AfxWinInit()) return 1;
    const int code = AfxRunApp();
    host::Install(nullptr);  // the windows are gone: close the display and the sound device now, not at exit
    return code;
}

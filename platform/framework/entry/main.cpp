// The program's entry: let the application object read its command line, put the desktop on the real display,
// then run the application object.
#include "platform/framework/app.h"
#include "platform/host/host.h"

int main(int argc, char** argv) {
    if (const int code = AfxHandleCommandLine(argc, argv); code >= 0) return code;  // printed, or refused
    auto sdl = host::CreateSdlHost();
    if (!sdl) return 1;  // the host has said why
    host::Install(std::move(sdl));
    if (!AfxWinInit()) return 1;
    const int code = AfxRunApp();
    host::Install(nullptr);  // the windows are gone: close the display and the sound device now, not at exit
    return code;
}

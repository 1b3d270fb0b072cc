// The program's entry: let the application object read its command line, put the desktop on the real display
// (or, for a snapshot, on the virtual screen), then run the application object.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/base/i18n.h"
#include "platform/framework/app.h"
#include "platform/entry/snapshot.h"
#include "platform/gdi/device.h"
#include "platform/host/host.h"
#include "platform/res/dialog_template.h"

int main(int argc, char** argv) {
    // The user's language first, for --help too; before any thread, since setlocale is not thread-safe.
    orvel::i18n::Start(res::ProgramTextDomain());
    if (const int code = AfxHandleCommandLine(argc, argv); code >= 0) return code;  // printed, or refused
    const char* snapshot = std::getenv("ORVEL_SNAPSHOT");
    const bool forSnapshot = snapshot && *snapshot;
    // The fonts' configuration loads and the dialog face is made ready for the first paint while the display
    // opens, where Xlib will find the keyboard's compose table in its cache. Otherwise (as root, or at a user's
    // first start) Xlib reads the locale's 512 KB table a character at a time while SDL opens its input method,
    // and a second thread would make the C library lock every one of those reads: the fonts then load after the
    // display has opened. A missing font is said first, as the one thing to mend.
    gdi::SettleShapingLanguage();
    bool usableFont = false;
    std::string fontProblem;
    auto prepareFonts = [&usableFont, &fontProblem](bool glyphsAhead) {
        usableFont = gdi::HasUsableFont(&fontProblem);
        if (usableFont && glyphsAhead) gdi::PrepareDialogFace();
    };
    std::thread fonts;
    if (!forSnapshot && host::ComposeTableCached()) fonts = std::thread(prepareFonts, true);
    std::string problem;
    std::unique_ptr<host::Host> screen;
    if (forSnapshot) screen = entry::CreateSnapshotHost(snapshot);
    else screen = host::OpenSdlHost(problem);
    if (fonts.joinable()) fonts.join();
    // On this one thread glyphs are rendered as the first paint needs them, not all of ASCII ahead of it.
    else prepareFonts(false);
    // Said in the name of the program that runs, which may be any program built on the library.
    const std::string program = AfxGetAppName();
    if (!usableFont) {
        // Translators: the program's name, then what fontconfig offered (in English).
        std::fputs(orvel::i18n::Format(orvel::i18n::LibraryText("%s needs a font to draw its text and found none "
                                                                "(%s); install the package fonts-liberation2\n"),
                                       program.c_str(), fontProblem.c_str())
                       .c_str(),
                   stderr);
        return 1;
    }
    if (!screen) {
        std::fputs(host::DisplayProblemLine(program, problem).c_str(), stderr);
        return 1;
    }
    host::Install(std::move(screen));
    if (!AfxWinInit()) return 1;
    const int code = AfxRunApp();
    host::Install(nullptr);  // the windows are gone: close the display and the sound device now, not at exit
    if (forSnapshot && !entry::SnapshotWritten()) {
        // A picture that could not be written has said so; a program that ended before it ever waited for
        // input (no window shown, or closed at once) has not.
        if (!entry::SnapshotAttempted())
            std::fprintf(stderr, "%s: ORVEL_SNAPSHOT: the program ended before it showed a window to take\n",
                         AfxGetAppName());
        return 1;
    }
    return code;
}

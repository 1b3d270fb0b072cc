/*
 * Turns the argument list into text on a stream and an exit code, or into -1 when the program
 * should carry on. The loop checks every argument before help or version is printed, so one bad
 * argument leaves only the refusal.
 */
#include "demo/CommandLine.h"

#include <cstring>

#include "demo/Translate.h"
#include "platform/framework/afxwin.h"  // the package version, ORVEL_VERSION_STRING

namespace demo {

namespace {

constexpr const char* kProgram = "OrvelButtonDemo";

// The text is a format string: a translation must keep its one %s and double any literal percent
// sign.
void PrintHelp(std::FILE* out) {
    std::fprintf(out,
                 Tr("Usage: %s [OPTION]\n"
                    "Shows off COrvelButton, an owner-drawn button whose look is kept per state (normal, pushed,\n"
                    "mouse over, disabled), in one dialog with five pages that edit a sample button live.\n"
                    "\n"
                    "  -h, --help     print this help and exit\n"
                    "      --version  print the version and exit\n"
                    "\n"
                    "It needs an X11 or Wayland display; SDL_VIDEODRIVER=x11 or SDL_VIDEODRIVER=wayland chooses one.\n"
                    "ORVEL_SCALE (1 to 4, such as 1.5) draws it at that screen scale; without it, GDK_SCALE\n"
                    "times GDK_DPI_SCALE, else the X server's Xft.dpi / 96.\n"
                    "Escape, while a control of the main dialog has the focus, closes the dialog and ends the\n"
                    "program.\n"),
                 kProgram);
}

void PrintVersion(std::FILE* out) {
    std::fprintf(out, "%s %s\n", kProgram, ORVEL_VERSION_STRING);
    std::fputs(Tr("Copyright (c) 2026 the OrvelButtonDemo developers\n"
                  "License MIT: the LICENSE file that comes with the program.\n"),
               out);
}

// The program's name fills both the first and the last %s. For -x the first line reads:
// OrvelButtonDemo: unknown option '-x'.
int Refuse(std::FILE* err, const char* what, const char* arg) {
    // Translators: the first %s is the program's name, the second what is wrong, the third the argument.
    std::fprintf(err, Tr("%s: %s '%s'\nTry '%s --help' for more information.\n"), kProgram, what, arg, kProgram);
    return kExitUsage;
}

}  // namespace

int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            version = true;
        } else {
            // An empty argument has no leading dash, so it counts as unexpected, while a lone dash
            // is an unknown option.
            return Refuse(err, arg[0] == '-' ? Tr("unknown option") : Tr("unexpected argument"), arg);
        }
    }
    // Help wins when both options are given, in either order.
    if (help) {
        PrintHelp(out);
    } else if (version) {
        PrintVersion(out);
    } else {
        // Distinct from both exit codes, 0 and 2.
        return -1;
    }
    return kExitPrinted;
}

}  // namespace demo

// The program's command line: --help and --version print and end the program before any display is opened;
// anything else on the line is refused.
#pragma once

#include <cstdio>

namespace demo {

// Exit codes of a command line that ends the program at once.
constexpr int kExitPrinted = 0;
constexpr int kExitUsage = 2;

// Returns -1 when the program should start (no arguments), otherwise the exit code, having printed the help
// or version to out, or what was wrong to err.
int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace demo

// Snapshot runs: ORVEL_SNAPSHOT=<file.png> runs a program on the virtual screen instead of the display, writes the
// picture of its main window to the file as soon as the program has nothing left to do, and lets it end there.
// Pictures for documentation and checks, with no display and nobody at the keyboard.
#pragma once

#include <memory>
#include <string>

#include "platform/host/host.h"

namespace entry {

// The virtual desktop that takes the picture.
std::unique_ptr<host::Host> CreateSnapshotHost(std::string pngPath);

// Whether the picture was written; false before it was taken and when it could not be.
bool SnapshotWritten();
// Whether the program came to the point of taking it: it waited for input once, with everything shown.
bool SnapshotAttempted();

}  // namespace entry

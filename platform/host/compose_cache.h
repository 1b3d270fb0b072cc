// Xlib's cache of the keyboard's compose table: the folder the program gives it, and whether a start will find
// the table there.
#pragma once

#include <string>

namespace host {

// The folder Xlib keeps its parsed compose table in for this program: XCOMPOSECACHE where the user set it,
// else OrvelButtonDemo/compose in the user's cache folder; "" where there is no home to put one in.
std::string ComposeCacheFolder();

}  // namespace host

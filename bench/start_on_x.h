// The start of the program on an X server (start_on_x.cpp).
#pragma once

#include <string>

// Why the start on X has no figure ("not measured: ..."), or empty where it was measured.
const std::string& StartOnXSkipReason();
// The median resident memory of the program's starts on X, read once each start's picture has settled, in MB;
// 0 where it was not measured.
double StartOnXResidentMb();

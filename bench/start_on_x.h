// The start of the program on an X server (start_on_x.cpp).
#pragma once

#include <string>

// Why the start on X has no figure ("not measured: ..."), or empty where it was measured.
const std::string& StartOnXSkipReason();

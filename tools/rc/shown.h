// A name or a piece of a script as a message shows it: bytes that are not printable as \xHH, and no longer than
// a line, so that a hostile script cannot fill a terminal or write control sequences to it.
#pragma once

#include <string>
#include <string_view>

namespace rc {

std::string Shown(std::string_view text);

}  // namespace rc

// The id header a script includes: "#define NAME value" lines, where value is a number, (number) or a name
// defined on an earlier line. Every other line is ignored, as a C header's other lines are to the script.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rc {

// Adds the header's names to `symbols`; a later definition of a name replaces an earlier one.
void ReadHeaderSymbols(std::string_view text, std::map<std::string, long long>& symbols);

}  // namespace rc

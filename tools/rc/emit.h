// Writes a parsed script as C++ tables for the resource floor.
#pragma once

#include <string>

#include "model.h"

namespace rc {

std::string EmitData(const Script& script, const std::string& scriptName);
std::string EmitDialogs(const Script& script, const std::string& scriptName);

}  // namespace rc

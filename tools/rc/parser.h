// Reads a resource script, the id header it includes and every file it names, checking as it goes.
#pragma once

#include <string>

#include "model.h"

namespace rc {

// Throws CompileError (file, line, message) on the first fault.
Script ParseScript(const std::string& scriptPath);
// The same for a script already in memory; the files it names are found beside scriptPath.
Script ParseScriptSource(const std::string& source, const std::string& scriptPath);

}  // namespace rc

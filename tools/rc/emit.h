// Writes a parsed script as C++ tables for the resource floor.
#pragma once

#include <string>

#include "model.h"

namespace rc {

std::string EmitData(const Script& script, const std::string& scriptName);
// `textDomain` names the gettext domain the dialogs' texts are translated in (empty: they are not translated).
std::string EmitDialogs(const Script& script, const std::string& scriptName, const std::string& textDomain = {});

}  // namespace rc

// The translation template of a script: every text its dialogs show, in the context of its dialog and control.
#pragma once

#include <string>

#include "model.h"

namespace rc {

// A gettext template (.pot) of the script's captions, control texts and combo box lists. `scriptName` is what
// the references name (the script's file name).
std::string EmitTranslationTemplate(const Script& script, const std::string& scriptName);

}  // namespace rc

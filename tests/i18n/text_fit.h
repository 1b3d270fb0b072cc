// Whether each control's text fits the room its control paints it in, for the checks of translated dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/user/user.h"

namespace i18n_test {

// One line per text of `root`'s descendants that its control would cut, or that its dialog cuts off by ending
// before it: where, what, how wide against how much room. A static that wraps fits when its lines fit its height;
// a combo box's entries must fit its field. Controls in `skip` are left out (a list of installed font names is
// not ours to fit).
std::vector<std::string> CutTexts(HWND root, const std::vector<HWND>& skip = {});

}  // namespace i18n_test

// The combo box ("ComboBox"): CBS_DROPDOWN (an edit field and a list) and CBS_DROPDOWNLIST (a selection field
// and a list). The list drops down in a popup below the field (above it when there is no room), inside the
// combo's top-level window. CBN_SELCHANGE reaches the parent only when the user changes the selection.
#pragma once

#include "platform/controls/commctrl.h"

BOOL RegisterComboBoxClass();

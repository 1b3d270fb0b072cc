// The list box ("ListBox") and the drop-down list of a combo box ("ComboLBox"): a single-selection list of
// strings with a vertical scroll bar, the wheel and the keyboard. A combo's list reports to its combo box
// instead of the parent.
#pragma once

#include "platform/controls/commctrl.h"

BOOL RegisterListBoxClasses();

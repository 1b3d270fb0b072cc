// The tab control (SysTabControl32): a row of raised tabs over a framed page area. The parent hears of a change
// of tab through WM_NOTIFY: TCN_SELCHANGING first (it may refuse by returning TRUE), then TCN_SELCHANGE.
#pragma once

#include "platform/controls/commctrl.h"

BOOL RegisterTabControlClass();

// The tooltip (tooltips_class32): a small popup with a tool's text that appears when the mouse rests over a
// tool. It learns of the mouse through TTM_RELAYEVENT only, and keeps itself inside the tool's top-level window.
#pragma once

#include "platform/controls/commctrl.h"

BOOL RegisterTooltipClass();

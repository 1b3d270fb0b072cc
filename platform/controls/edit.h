// The single-line edit control ("Edit"): text typed as Unicode characters and kept as UTF-8, a caret,
// selection by mouse and keys, the clipboard, horizontal scrolling that keeps the caret in view, and
// EN_* notifications to the parent. Positions in EM_GETSEL / EM_SETSEL are byte offsets into the UTF-8 text;
// EM_LIMITTEXT counts characters.
#pragma once

#include "platform/controls/commctrl.h"

BOOL RegisterEditClass();

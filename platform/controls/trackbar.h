// The trackbar (msctls_trackbar32): a thumb on a channel between a minimum and a maximum, moved by dragging, by
// pages when the channel is clicked, and by the keys and the wheel; each move is reported with WM_HSCROLL
// (WM_VSCROLL for TBS_VERT) to the parent.
#pragma once

#include "platform/controls/commctrl.h"

BOOL RegisterTrackbarClass();

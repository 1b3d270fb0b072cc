// The two messages that the page controls post to the page that holds them.
#pragma once

#include "platform/framework/afxwin.h"

// The rectangle picker's pick changed; the owner reads CRectPicker::m_rcPicked. wParam and lParam are 0.
#define WM_RECTPICKER_CHANGED (WM_USER + 101)
// A slider moved or was clicked; wParam is the slider's tag, lParam its position.
#define WM_SLIDER_CHANGED (WM_USER + 102)

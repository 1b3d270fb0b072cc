// "Copy as C++": the statements that dress a COrvelButton exactly as the sample is dressed now.
#pragma once

#include "control/OrvelButton.h"

// What the sample cannot tell by itself: which bitmap resource each state shows (0 for none), and the tooltip
// the Text page gave it.
struct SampleSources {
    UINT nBitmapId[4] = {0, 0, 0, 0};
    BOOL bTooltip = FALSE;
    CString strTooltip;
    COLORREF crTooltipText = 0;
    COLORREF crTooltipBack = 0;
};

// C++ for a COrvelButton named strName that has just been attached (DDX_Control) to a button of the sample's
// kind, size and caption in the dialog font: a comment naming that button, then setters and member writes for
// what differs from that button's defaults (resource ids by their names), then the settings pass and a repaint.
CString StyleAsCode(COrvelButton& sample, const SampleSources& sources, LPCTSTR strName);

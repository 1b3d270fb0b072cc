// Pieces every property page shares: the walk over the ticked "Apply to" states, the sample refresh, and the
// set-up and behaviour of the small buttons the pages are made of (colour swatches, Yes/No toggles, arrow
// buttons, the rectangle picker's Reset).
#pragma once

#include "control/OrvelButton.h"
#include "demo/DemoDlg.h"
#include "platform/framework/afxwin.h"

class CRectPicker;

// The "Apply to" bits are not in the order of the button's per-state arrays.
// Returns the array index of one bit (0 normal, 1 pushed, 2 over, 3 disabled), or -1 for anything else.
int StateIndexFromApplyBit(UINT nBit);

// Calls fn(index) for every state ticked in nMask, in the order normal, over, pushed, disabled.
template <class Fn>
void ForEachTickedState(UINT nMask, Fn&& fn) {
    static const UINT kBits[4] = {APPLY_NORMAL, APPLY_OVER, APPLY_PUSHED, APPLY_DISABLED};
    for (UINT bit : kBits) {
        if (nMask & bit) fn(StateIndexFromApplyBit(bit));
    }
}

// Writes value into a per-state member of the sample for every state the main dialog has ticked.
template <class T, class V>
void SetForTickedStates(CDemoDlg& dlg, T (&member)[4], const V& value) {
    ForEachTickedState(dlg.GetApplyMask(), [&](int i) { member[i] = value; });
}

// Makes the sample rebuild all of its derived data as if transparency and clipping were on in every state,
// then gives it back the per-state switches it had. Does not repaint.
void RefreshSample(COrvelButton& sample);

// Whole-window repaint with erase, the way every edit ends.
void RepaintButton(CWnd& wnd);

// No back screen, no focus rectangle, the given initial check state.
void SetUpPageButton(COrvelButton& btn, BOOL bCheck = FALSE);

// A position button: one arrow bitmap and a 1-pixel border in every state, then the page-button set-up.
void SetUpArrowButton(COrvelButton& btn, UINT nBitmapId);
// The accessible name of a button that shows one of the page pictures alone.
LPCTSTR ArrowButtonName(UINT nBitmapId);

// Opens the colour chooser on the swatch's colour. On OK the swatch takes the chosen colour in all four states
// and is repainted, and the function returns TRUE with the colour in crChosen; on Cancel nothing changes.
BOOL ChooseSwatchColor(COrvelButton& swatch, DWORD dwFlags, COLORREF& crChosen);

// The colour a swatch stands for.
COLORREF SwatchColor(COrvelButton& swatch);

// Shows "Yes" or "No" on a toggle in all four states.
void SetToggleCaption(COrvelButton& toggle, BOOL bOn);

// A Yes/No toggle bound to a per-state flag of the sample: its own click has flipped its check state; its caption
// follows, and the ticked states take the value. The caller repaints.
inline void ApplyToggle(CDemoDlg& dlg, COrvelButton& toggle, BYTE (&member)[4]) {
    SetToggleCaption(toggle, toggle.m_bChecked);
    SetForTickedStates(dlg, member, toggle.m_bChecked);
}

// A value label shows a new number at once; pszFormat takes the number once (for a unit after it).
void ShowNumber(CStatic& label, int nValue, LPCTSTR pszFormat = "%d");

// Sets the picker back to its whole client area; its next paint announces the change to the page.
void ResetPicker(CRectPicker& picker);

// A small drawing area on which the user picks a rectangle: the left button sets one corner, the right
// button the other. In point mode only the first corner counts. A change is announced to the parent with
// WM_RECTPICKER_CHANGED from the next paint, so several clicks before a repaint give one announcement.
// With the keyboard focus the arrow keys move the first corner and Shift+arrows the second, one pixel a step.
#pragma once

#include "demo/controls/PageMessages.h"

class CRectPicker : public CButton {
public:
    CRectPicker() = default;

    RECT m_rcCorners{};  // raw corners: left/top from the left button, right/bottom from the right button
    BOOL m_bPointMode = FALSE;
    BOOL m_bChanged = FALSE;  // the next paint posts WM_RECTPICKER_CHANGED
    RECT m_rcPicked{};        // m_rcCorners normalised at each paint; what the owner reads

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // A panel to assistive tools, not the button it is made from; its description is the picked area.
    BOOL OnAccessibleQuery(user::a11y::Query& query) override;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    void SetFirstCorner(CPoint point);
    void SetSecondCorner(CPoint point);
};

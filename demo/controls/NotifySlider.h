// A trackbar that posts its position to its parent (WM_SLIDER_CHANGED, wParam = m_nTag) whenever it is
// pressed, released, dragged or moved by a key or the mouse wheel.
#pragma once

#include "demo/controls/PageMessages.h"

class CNotifySlider : public CSliderCtrl {
public:
    CNotifySlider() = default;

    CPoint m_ptLast{0, 0};
    int m_nTag = 0;  // chosen by the owner; tells its reports apart
    BOOL m_bDragging = FALSE;

protected:
    void PreSubclassWindow() override;
    // A value set by assistive tools is reported as a move by a key would be.
    BOOL OnAccessibleQuery(user::a11y::Query& query) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    void ReportPosition();
};

#include "demo/controls/NotifySlider.h"

BEGIN_MESSAGE_MAP(CNotifySlider, CSliderCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CNotifySlider::PreSubclassWindow() {
    m_bDragging = FALSE;
    CSliderCtrl::PreSubclassWindow();
}

void CNotifySlider::ReportPosition() {
    const int nPos = static_cast<int>(SendMessage(TBM_GETPOS, 0, 0));
    if (CWnd* pOwner = GetParent())
        pOwner->PostMessage(WM_SLIDER_CHANGED, static_cast<WPARAM>(m_nTag), static_cast<LPARAM>(nPos));
}

// The report goes out before the trackbar moves the thumb, so it carries the position from before the click;
// the release reports where the thumb ended.
void CNotifySlider::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    m_bDragging = TRUE;
    ReportPosition();
    Default();
}

void CNotifySlider::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    m_bDragging = FALSE;
    ReportPosition();
    Default();
}

void CNotifySlider::OnMouseMove(UINT nFlags, CPoint point) {
    // A release that never reached us (the capture was taken away) must not leave the slider reporting
    // every later move of a free mouse.
    if (m_bDragging && (nFlags & MK_LBUTTON) == 0) m_bDragging = FALSE;
    if (m_bDragging && point != m_ptLast) ReportPosition();
    m_ptLast = point;
    Default();
}

void CNotifySlider::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    Default();
    ReportPosition();
}

// The trackbar moves its thumb on the wheel too; unreported, the owner's label and value would lag behind it.
BOOL CNotifySlider::OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/) {
    const int nBefore = GetPos();
    const BOOL bResult = static_cast<BOOL>(Default());
    if (GetPos() != nBefore) ReportPosition();
    return bResult;
}

BOOL CNotifySlider::OnAccessibleQuery(user::a11y::Query& query) {
    const BOOL bAnswered = CSliderCtrl::OnAccessibleQuery(query);
    if (query.ask == user::a11y::Query::Ask::SetValue && query.done) ReportPosition();
    return bAnswered;
}

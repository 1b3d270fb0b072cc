#include "demo/controls/RectPicker.h"

namespace {
constexpr COLORREF kPickColor = RGB(200, 215, 230);
constexpr int kPointSize = 2;
}  // namespace

BEGIN_MESSAGE_MAP(CRectPicker, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CRectPicker::PreSubclassWindow()
{
    CRect rc;
    GetClientRect(&rc);
    m_rcCorners = rc;
    m_bChanged = FALSE;
    m_bPointMode = FALSE;
    CButton::PreSubclassWindow();
}

void CRectPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcItem(lpDrawItemStruct->rcItem);

    CRect rcPicked(m_rcCorners);
    rcPicked.NormalizeRect();
    m_rcPicked = rcPicked;

    pDC->Rectangle(&rcItem);
    CRect rcInside(rcItem);
    rcInside.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcInside, RGB(255, 255, 255));

    if (!m_bPointMode) {
        if (!rcPicked.IsRectEmpty())
            pDC->FillSolidRect(&rcPicked, kPickColor);
    } else {
        pDC->FillSolidRect(rcPicked.left, rcPicked.top, kPointSize, kPointSize, RGB(0, 0, 0));
    }

    // The announcement rides on the paint, so a picker on a hidden page speaks up when it is first shown.
    if (m_bChanged) {
        GetParent()->PostMessage(WM_RECTPICKER_CHANGED, 0, 0);
        m_bChanged = FALSE;
    }
}

// Neither click goes to the button's own handling: the picker is never pressed, never takes the focus and
// never sends BN_CLICKED.
void CRectPicker::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_rcCorners.left = point.x;
    m_rcCorners.top = point.y;
    m_bChanged = TRUE;
    InvalidateRect(nullptr, TRUE);
}

void CRectPicker::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_rcCorners.right = point.x;
    m_rcCorners.bottom = point.y;
    if (!m_bPointMode)
        m_bChanged = TRUE;
    InvalidateRect(nullptr, TRUE);
}

#include "demo/controls/RectPicker.h"

#include <algorithm>

namespace {
constexpr COLORREF kPickColor = RGB(200, 215, 230);
constexpr int kPointSize = 2;
}  // namespace

BEGIN_MESSAGE_MAP(CRectPicker, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CRectPicker::PreSubclassWindow() {
    CRect rc;
    GetClientRect(&rc);
    m_rcCorners = rc;
    m_bChanged = FALSE;
    m_bPointMode = FALSE;
    CButton::PreSubclassWindow();
}

void CRectPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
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
        if (!rcPicked.IsRectEmpty()) pDC->FillSolidRect(&rcPicked, kPickColor);
    } else {
        pDC->FillSolidRect(rcPicked.left, rcPicked.top, kPointSize, kPointSize, RGB(0, 0, 0));
    }

    // Only a keyboard user ever sees this: clicks never give the picker the focus, and the keyboard cues
    // hide it until the keyboard is used.
    if ((lpDrawItemStruct->itemState & ODS_FOCUS) && !(lpDrawItemStruct->itemState & ODS_NOFOCUSRECT)) {
        CRect rcFocus(rcInside);
        rcFocus.DeflateRect(1, 1);
        pDC->DrawFocusRect(&rcFocus);
    }

    // The announcement rides on the paint, so a picker on a hidden page speaks up when it is first shown.
    if (m_bChanged) {
        if (CWnd* pOwner = GetParent()) pOwner->PostMessage(WM_RECTPICKER_CHANGED, 0, 0);
        m_bChanged = FALSE;
    }
}

// Neither click goes to the button's own handling: the picker is never pressed, never takes the focus and
// never sends BN_CLICKED.
void CRectPicker::OnLButtonDown(UINT /*nFlags*/, CPoint point) { SetFirstCorner(point); }

void CRectPicker::OnRButtonDown(UINT /*nFlags*/, CPoint point) { SetSecondCorner(point); }

void CRectPicker::SetFirstCorner(CPoint point) {
    m_rcCorners.left = point.x;
    m_rcCorners.top = point.y;
    m_bChanged = TRUE;
    InvalidateRect(nullptr, TRUE);
}

// In point mode the second corner only moves the dot when it lies above or left of it; nothing is announced.
void CRectPicker::SetSecondCorner(CPoint point) {
    m_rcCorners.right = point.x;
    m_rcCorners.bottom = point.y;
    if (!m_bPointMode) m_bChanged = TRUE;
    InvalidateRect(nullptr, TRUE);
}

UINT CRectPicker::OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTARROWS; }

void CRectPicker::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CPoint step(0, 0);
    switch (nChar) {
        case VK_LEFT:
            step.x = -1;
            break;
        case VK_RIGHT:
            step.x = 1;
            break;
        case VK_UP:
            step.y = -1;
            break;
        case VK_DOWN:
            step.y = 1;
            break;
        default:
            Default();
            return;
    }
    // Keys keep the corners on the picker, as the mouse does; the second corner may reach the far edge,
    // so that a pick can still cover the whole picker.
    CRect rcClient;
    GetClientRect(&rcClient);
    auto moved = [&](LONG x, LONG y, LONG nFarEdgeSlack) {
        return CPoint(std::clamp<LONG>(x + step.x, rcClient.left, rcClient.right - 1 + nFarEdgeSlack),
                      std::clamp<LONG>(y + step.y, rcClient.top, rcClient.bottom - 1 + nFarEdgeSlack));
    };
    if (::GetKeyState(VK_SHIFT) < 0) SetSecondCorner(moved(m_rcCorners.right, m_rcCorners.bottom, 1));
    else SetFirstCorner(moved(m_rcCorners.left, m_rcCorners.top, 0));
}

BOOL CRectPicker::OnAccessibleQuery(user::a11y::Query& query) {
    if (query.ask != user::a11y::Query::Ask::Describe) return FALSE;  // no button actions
    const BOOL bAnswered = CButton::OnAccessibleQuery(query);
    if (query.part != 0 || query.node == nullptr) return bAnswered;
    host::a11y::Node& node = *query.node;
    node.role = host::a11y::Role::Panel;
    node.name.clear();  // the label before it names it
    node.actions.clear();
    node.interfaces &= ~std::uint32_t(host::a11y::HasAction);
    node.states &= ~std::uint32_t(host::a11y::Pressed | host::a11y::Default);
    CRect rcPicked(m_rcCorners);
    rcPicked.NormalizeRect();
    CString strArea;
    if (m_bPointMode) strArea.Format("x %d, y %d", int(m_rcCorners.left), int(m_rcCorners.top));
    else strArea.Format("left %d, top %d, right %d, bottom %d", int(rcPicked.left), int(rcPicked.top),
                        int(rcPicked.right), int(rcPicked.bottom));
    node.description = static_cast<LPCTSTR>(strArea);
    return TRUE;
}

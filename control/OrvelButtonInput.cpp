// Interaction on top of the system button procedure: hover tracking, the pressed look that follows the
// cursor, clicks that began elsewhere, check boxes, radio groups, double clicks and the space key.
#include "control/OrvelButton.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(COrvelButton, CButton)
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SETCURSOR()
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_MESSAGE(WM_ORVELBUTTON_UNCHECK, OnUncheck)
END_MESSAGE_MAP()

namespace {

LPARAM PointParam(CPoint point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

bool COrvelButton::MouseMoveStep(UINT nFlags, CPoint point) {
    // 1. The left button went down somewhere else: the mouse is only passing over with it.
    if ((nFlags & MK_LBUTTON) && !m_bMouseDown) {
        m_bDraggedIn = 1;
        return false;
    }

    // 2. The tooltip sees the move.
    RelayToolTipEvent(WM_MOUSEMOVE, nFlags, PointParam(point));

    // 3. Held down on this button: the pushed look follows the cursor.
    if (::GetCapture() == m_hWnd && m_bMouseDown) {
        CPoint screen = point;
        ClientToScreen(&screen);
        const BOOL over = IsOverForPress(screen);
        SendMessage(BM_SETSTATE, over ? TRUE : FALSE, 0);
        return false;
    }

    // 4. Until the hover notification arrives, every move over the button plays the over sound; the settings
    //    pass runs this step too, wherever the mouse is, and a mouse elsewhere must not make it sound.
    if (m_bSoundEnabled && !m_bHover) {
        CPoint cursor;
        if (::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == m_hWnd) PlayStateSound(STATE_OVER);
    }

    // 5. Ask for hover and leave notifications.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_HOVER | TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        tme.dwHoverTime = 1;
        m_bTracking = ::_TrackMouseEvent(&tme);
    }
    return true;
}

bool COrvelButton::IsOverForPress(POINT screen) {
    // The window under the cursor cannot answer alone: with states of different shapes the pushed bit would
    // choose the shape that decides the pushed bit, and a cursor near an edge that only one of the shapes
    // covers would flip it on every paint. The pushed state's shape is the one stable answer.
    const HWND under = ::WindowFromPoint(screen);
    CWnd* pParent = GetParent();
    if (under != m_hWnd && (pParent == nullptr || under != pParent->GetSafeHwnd())) return false;
    CPoint point = screen;
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) return false;
    if (!ShapesWindow(STATE_PUSHED)) return true;
    const bool rounded = m_nCornerWidth != 0 || m_nCornerHeight != 0;
    const int d = !rounded && GetBitmapFollow(STATE_PUSHED) ? FollowOffset(Get3DEffect(STATE_PUSHED)) : 0;
    return GetShapeRgn(STATE_PUSHED)->PtInRegion(point.x - d, point.y - d) != FALSE;
}

void COrvelButton::OnMouseMove(UINT nFlags, CPoint point) {
    if (MouseMoveStep(nFlags, point)) Default();
}

LRESULT COrvelButton::OnMouseHover(WPARAM, LPARAM) {
    if (!m_bHover) {
        m_bHover = TRUE;
        InvalidateRect(nullptr, TRUE);
    }
    return 1;
}

LRESULT COrvelButton::OnMouseLeave(WPARAM, LPARAM) {
    m_bTracking = FALSE;
    m_bHover = FALSE;
    InvalidateRect(nullptr, TRUE);
    return 0;
}

void COrvelButton::OnLButtonDown(UINT nFlags, CPoint point) {
    // 1.-3. A fresh press: the tooltip sees it, and the pushed sound plays.
    m_bDraggedIn = 0;
    RelayToolTipEvent(WM_LBUTTONDOWN, nFlags, PointParam(point));
    if (m_bSoundEnabled) PlayStateSound(STATE_PUSHED);

    // 4. The press ends hover tracking; the pressed-tracking check keeps the hover flag from here on.
    if (m_bTracking) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_CANCEL | TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        tme.dwHoverTime = 0;
        if (::_TrackMouseEvent(&tme)) m_bTracking = FALSE;
    }

    // 5.-6. The system captures the mouse, takes the focus and pushes the button.
    Default();
    m_bMouseDown = 1;
}

void COrvelButton::OnLButtonUp(UINT nFlags, CPoint point) {
    // 1. A press that began elsewhere only repaints.
    if (m_bDraggedIn) {
        InvalidateRect(nullptr, TRUE);
        Default();
        return;
    }

    // 2. Check boxes and radios change before the parent hears of the click; a release whose press was ended
    //    (the focus went elsewhere meanwhile) is no click and changes nothing.
    if (m_nButtonType != TYPE_PUSH && m_bMouseDown) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (::WindowFromPoint(screen) == m_hWnd) {
            if (m_nButtonType == TYPE_CHECKBOX) SendMessage(BM_SETCHECK, m_bChecked ? 0 : 1, 0);
            else if (m_nButtonType == TYPE_RADIO) SendMessage(BM_SETCHECK, BST_CHECKED, 0);
        }
    }

    // 3.-5. The tooltip sees the release; the system releases the capture and sends the click.
    RelayToolTipEvent(WM_LBUTTONUP, nFlags, PointParam(point));
    m_bMouseDown = 0;
    Default();
}

void COrvelButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The second click of a double click is a second press.
    SendMessage(WM_LBUTTONDOWN, nFlags, PointParam(point));
}

void COrvelButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE) {
        if (m_nButtonType == TYPE_CHECKBOX) SendMessage(BM_SETCHECK, m_bChecked ? 0 : 1, 0);
        else if (m_nButtonType == TYPE_RADIO) SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    }
    Default();
}

void COrvelButton::OnSetFocus(CWnd* pOldWnd) {
    m_bFocused = 1;
    Default();
}

void COrvelButton::OnKillFocus(CWnd* pNewWnd) {
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        m_bMouseDown = 0;
    }
    Default();
}

LRESULT COrvelButton::OnSetCheck(WPARAM nCheck, LPARAM) {
    // 1.-2. Any non-zero value checks; a push button never stays checked.
    const BYTE bWasChecked = m_bChecked;
    m_bChecked = nCheck != 0 ? 1 : 0;
    if (m_nButtonType == TYPE_PUSH) m_bChecked = 0;
    if (m_bChecked != bWasChecked) user::a11y::AnnounceState(m_hWnd, host::a11y::Checked, m_bChecked != 0);

    // 3. A radio that becomes checked clears the rest of its group before anyone hears of it: the parent's
    //    click handler, run next, reads one checked radio.
    //    As with the system's automatic radios, the checked one becomes the group's tab stop.
    if (m_nButtonType == TYPE_RADIO && m_bChecked) {
        if (m_hWnd) ModifyStyle(0, WS_TABSTOP);
        CWnd* pParent = GetParent();
        if (pParent != nullptr) {
            // The walk cycles through the group back to this button; a walk that would come round to some
            // other control first is ended there, so that each control hears once.
            std::vector<HWND> told;
            CWnd* pCurrent = this;
            for (;;) {
                CWnd* pNext = pParent->GetNextDlgGroupItem(pCurrent, FALSE);
                const HWND next = pNext != nullptr ? pNext->GetSafeHwnd() : nullptr;
                if (next == nullptr || next == m_hWnd) break;
                if (std::find(told.begin(), told.end(), next) != told.end()) break;
                pNext->SendMessage(WM_ORVELBUTTON_UNCHECK, 0, 0);
                told.push_back(next);
                pCurrent = pNext;
            }
        }
    }

    // 4. Repaint in the new check state.
    InvalidateRect(nullptr, TRUE);
    return 0;
}

LRESULT COrvelButton::OnGetCheck(WPARAM, LPARAM) { return m_bChecked ? 1 : 0; }

LRESULT COrvelButton::OnUncheck(WPARAM, LPARAM) {
    // Tab reaches the group through its checked radio only.
    if (m_nButtonType == TYPE_RADIO) ModifyStyle(WS_TABSTOP, 0);
    if (m_bChecked && m_nButtonType == TYPE_RADIO) {
        m_bChecked = 0;
        user::a11y::AnnounceState(m_hWnd, host::a11y::Checked, false);
        InvalidateRect(nullptr, TRUE);
    }
    return 0;
}

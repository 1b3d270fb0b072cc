// The paint pipeline: one draw request, one visual state, the layers composed off screen, the window shape
// of that state, one blit, and the focus rectangle on the finished picture.
#include "control/OrvelButton.h"

namespace {

// Whether the DC lets drawing reach every pixel of (0, 0, width, height): then no clip region of its caller
// limits the picture, and layers that select clip regions of their own cannot widen what it shows.
bool DrawsEverywhere(CDC& dc, int width, int height) {
    RECT box{};
    return ::GetClipBox(dc.GetSafeHdc(), &box) == SIMPLEREGION && box.left <= 0 && box.top <= 0 &&
           box.right >= width && box.bottom >= height;
}

}  // namespace

BOOL COrvelButton::OnEraseBkgnd(CDC*) {
    // The final blit covers the whole client area; erasing first would only flicker.
    return TRUE;
}

void COrvelButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (lpDrawItemStruct == nullptr) return;

    // 1. While the mouse is held on the button, keep the pushed bit equal to whether the cursor is over it.
    //    The system answers a changed pushed bit with a new draw request, so this one draws nothing.
    if (SyncHeldPress()) return;

    // 2. State resolution, first match wins.
    const UINT itemState = lpDrawItemStruct->itemState;
    if (itemState & ODS_DISABLED) m_nState = STATE_DISABLED;
    else if ((itemState & ODS_SELECTED) || m_bChecked) m_nState = STATE_PUSHED;
    else if (m_bHover) m_nState = STATE_OVER;
    else m_nState = STATE_NORMAL;
    m_bFocused = (itemState & ODS_FOCUS) ? 1 : 0;
    m_nHiddenCues = m_bFollowCues ? (itemState & (ODS_NOFOCUSRECT | ODS_NOACCEL)) : 0;
    const int state = m_nState;
    const bool rounded = m_nCornerWidth != 0 || m_nCornerHeight != 0;
    TellNameIfChanged(state);

    // 3. The window's DC; rounded corners clip the picture to the state's shape.
    CDC* pWindowDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pWindowDC == nullptr) return;
    if (rounded) {
        CRgn* pShape = GetShapeRgn(state);
        ::SelectClipRgn(pWindowDC->GetSafeHdc(), pShape != nullptr ? HRGN(pShape->GetSafeHandle()) : nullptr);
    }
    // Where this paint covers less than the last one did, the parent's picture must show again.
    RevealParentOutside(rounded ? GetShapeRgn(state) : nullptr);

    // 4. The composition picture, as large as the client rectangle.
    // Only what the window can show is composed: a client rectangle larger than the window adds nothing.
    const CRect visible = VisibleClient();
    const int width = visible.right > 0 ? int(visible.right) : 0;
    const int height = visible.bottom > 0 ? int(visible.bottom) : 0;
    const bool shaped = ShapesWindow(state);
    const bool faceCovers = !rounded && GetDrawBackground(state) && m_rcClient.left <= 0 && m_rcClient.top <= 0 &&
                            m_rcClient.right >= width && m_rcClient.bottom >= height;
    // Where the face covers every pixel and no shape comes between the layers and the window, the layers go
    // straight onto the window's DC: a window's surface is shown only once its paint is over, so nothing is
    // seen half drawn, and the picture is written once instead of cleared, filled and copied. A DC that its
    // caller clips, or that shows only part of the button, keeps the composition, whose one blit honours that
    // clip (the bitmap layer sets its own).
    const bool direct = faceCovers && !shaped && DrawsEverywhere(*pWindowDC, width, height);
    CDC dcCompose;
    CBitmap bmpCompose;
    CBitmap* pOldBitmap = nullptr;
    CDC* pDC = pWindowDC;
    int savedWindowDC = 0;
    if (direct) {
        savedWindowDC = pWindowDC->SaveDC();
    } else {
        dcCompose.CreateCompatibleDC(pWindowDC);
        bmpCompose.CreateCompatibleBitmap(pWindowDC, width, height);
        pOldBitmap = dcCompose.SelectObject(&bmpCompose);
        pDC = &dcCompose;
    }

    // 5. Back screen, unless the face fill below covers every pixel of it.
    if (m_bmpBackScreen.GetSafeHandle() != nullptr && !faceCovers) DrawBackScreen(state, pDC);

    // 6. Background (with rounded corners, background and border together).
    if (rounded) DrawRounded(pDC, state);
    else if (GetDrawBackground(state)) DrawBackground(pDC, m_rcClient, state);

    // 7. Bitmap.
    if (m_bDrawBitmap && GetBitmap(state) != nullptr) DrawBitmap(pDC, state);

    // 8. Text.
    if (m_bDrawText) DrawButtonText(pDC, m_rcClient, state);

    // 9. Square border.
    if (m_bDrawBorder && !rounded) DrawBorder(pDC, m_rcClient, state);

    // 10. The window takes the shape of the state being shown, or its full rectangle back.
    ShapeWindow(state, shaped);

    // 11. One blit; drawn in place, the window's DC gets back the state its caller gave it.
    if (direct) pWindowDC->RestoreDC(savedWindowDC);
    else pWindowDC->BitBlt(0, 0, width, height, pDC, 0, 0, SRCCOPY);

    // 12. Focus rectangle on the finished picture.
    if (m_bFocused && m_bDrawFocusRect && !(m_nHiddenCues & ODS_NOFOCUSRECT)) DrawFocus(pWindowDC, state);

    // 13. Clean-up.
    if (pOldBitmap != nullptr) dcCompose.SelectObject(pOldBitmap);
    if (!direct) {
        dcCompose.DeleteDC();
        bmpCompose.DeleteObject();
    }
    if (rounded) ::SelectClipRgn(pWindowDC->GetSafeHdc(), nullptr);
}

bool COrvelButton::SyncHeldPress() {
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd && m_bMouseDown) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        const bool overThis = IsOverForPress(cursor);
        const bool pushed = (SendMessage(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        if (overThis) {
            m_bHover = TRUE;
            if (!pushed) {
                SendMessage(BM_SETSTATE, TRUE, 0);
                return true;
            }
        } else {
            m_bHover = FALSE;
            if (pushed) {
                SendMessage(BM_SETSTATE, FALSE, 0);
                return true;
            }
        }
    }
    return false;
}

void COrvelButton::ShapeWindow(int state, bool shaped) {
    const bool rounded = m_nCornerWidth != 0 || m_nCornerHeight != 0;
    CRgn* pShapeRgn = GetShapeRgn(state);
    if (shaped) {
        HRGN windowRgn = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(windowRgn, HRGN(pShapeRgn->GetSafeHandle()), windowRgn, RGN_OR);
        // A shape cut from a bitmap that follows the 3D effect moves with the picture.
        if (!rounded && GetBitmapFollow(state)) {
            const int d = FollowOffset(Get3DEffect(state));
            ::OffsetRgn(windowRgn, d, d);
        }
        // The window owns the region from here on.
        if (!::SetWindowRgn(m_hWnd, windowRgn, FALSE)) ::DeleteObject(windowRgn);
    } else if (m_hWnd != nullptr) {
        ::SetWindowRgn(m_hWnd, nullptr, FALSE);
    }
}

bool COrvelButton::ShapesWindow(int nState) {
    CRgn* pShapeRgn = GetShapeRgn(nState);
    return GetClipping(nState) && pShapeRgn != nullptr && pShapeRgn->GetSafeHandle() != nullptr &&
           GetBitmapDC(nState) != nullptr;
}

void COrvelButton::RevealParentOutside(CRgn* pRoundedShape) {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const bool rounded = pRoundedShape != nullptr && pRoundedShape->GetSafeHandle() != nullptr;
    PaintedOutline outline;
    if (rounded) outline = PaintedOutline{true, m_nCornerWidth, m_nCornerHeight, client.Size()};
    else outline.size = client.Size();
    const bool changed = !(outline == m_lastOutline);
    m_lastOutline = outline;
    // The window stays a rectangle, so nothing else repaints the pixels a rounded outline no longer covers.
    if (!changed || !rounded) return;
    CWnd* pParent = GetParent();
    if (pParent == nullptr) return;
    CRgn outside;
    outside.CreateRectRgnIndirect(&client);
    if (outside.CombineRgn(&outside, pRoundedShape, RGN_DIFF) == NULLREGION) return;
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    pParent->ScreenToClient(&origin);
    outside.OffsetRgn(origin.x, origin.y);
    pParent->InvalidateRgn(&outside, TRUE);
}

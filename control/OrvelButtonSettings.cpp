// The settings pass, which rebuilds every piece of derived data in a fixed order, and the back screen: the
// piece of the parent's picture that lies behind the button.
#include "control/OrvelButton.h"

#include <algorithm>

void COrvelButton::ApplySettings(HBITMAP hBackScreenSource, int nDisableMask, BOOL bCheck) {
    // Bitmaps whose DCs a user deleted since the last pass are freed here, before anything is rebuilt.
    FreeOrphanedBitmaps();

    // 1. Check state of a check box or radio; a push button is never checked, even one that was a checked
    //    check box until its kind changed.
    if (m_nButtonType == TYPE_PUSH) {
        m_bChecked = 0;
    } else {
        if (m_hWnd) SendMessage(BM_SETCHECK, WPARAM(LOBYTE(bCheck)), 0);
        else m_bChecked = LOBYTE(bCheck) ? 1 : 0;
    }

    // 2. Back screen.
    if (hBackScreenSource != nullptr && m_hWnd != nullptr) CaptureBackScreen(hBackScreenSource);

    // 3.-4. Border shading; caption and glyph layout.
    ComputeBorderColors();
    LayoutTextAndGlyph();

    // 5. Bitmaps: adopt, size, place.
    AdoptLooseBitmaps();
    PrepareBitmapRects();

    // 6. Regions, in the order normal, over, pushed, disabled.
    m_passScans.clear();
    m_bSharingScans = true;
    for (int state : {STATE_NORMAL, STATE_OVER, STATE_PUSHED, STATE_DISABLED})
        if (m_pBitmap[state - STATE_NORMAL] != nullptr) BuildStateRegions(state);
    m_bSharingScans = false;
    m_passScans.clear();

    // 7.-8. Rounded corners; identical regions shared.
    ApplyRoundedCorners();
    ShareRegions();
    // The window keeps the shape of its last paint, and only its inside is ever repainted: a shape that has
    // become empty (a 1-pixel button with rounded corners, a bitmap all in clip colours) would hide the button
    // for good. Its full rectangle back lets the next paint run and hand it the shape rebuilt here.
    if (m_hWnd) ::SetWindowRgn(m_hWnd, nullptr, FALSE);

    // 9. The memory DCs own their bitmaps from now on.
    ReleaseBitmapObjects();

    // 10. Disable mask.
    if (nDisableMask != -1) {
        if (nDisableMask & DISABLE_BACKGROUND) SetDrawBackground(FALSE, TRUE, FALSE, FALSE, FALSE);
        if (nDisableMask & DISABLE_TEXT) m_bDrawText = 0;
        if (nDisableMask & DISABLE_BITMAP) m_bDrawBitmap = 0;
        if (nDisableMask & DISABLE_BORDER) m_bDrawBorder = 0;
        if (nDisableMask & DISABLE_FOCUSRECT) m_bDrawFocusRect = 0;
    }

    // 11. Bring the hover state up to date with the real mouse.
    if (m_hWnd) MouseMoveStep(0, CPoint(0, 0));
}

void COrvelButton::FreeBackScreen() {
    m_dcBackScreen.DeleteDC();
    m_bmpBackScreen.DeleteObject();
}

void COrvelButton::CaptureBackScreen(HBITMAP hSource) {
    // 1. The back screen shows only where no fill covers it.
    SetDrawBackground(FALSE, TRUE, FALSE, FALSE, FALSE);

    // 2. Where the button lies in its parent's client area (its own screen place when it has no parent).
    CRect rc;
    GetWindowRect(&rc);
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rc);

    // 3.-4. A fresh back screen the size of the client rectangle.
    const CRect visible = VisibleClient();
    const int W = std::max(0, int(visible.right));
    const int H = std::max(0, int(visible.bottom));
    CDC* pWindowDC = GetDC();
    FreeBackScreen();
    m_dcBackScreen.CreateCompatibleDC(pWindowDC);
    m_bmpBackScreen.CreateCompatibleBitmap(pWindowDC, W, H);
    m_dcBackScreen.SelectObject(&m_bmpBackScreen);

    // 5. Copy the piece of the source under the button; the source stays with the caller.
    CDC dcSource;
    dcSource.CreateCompatibleDC(pWindowDC);
    HGDIOBJ oldSource = ::SelectObject(dcSource.GetSafeHdc(), hSource);
    m_dcBackScreen.BitBlt(0, 0, W, H, &dcSource, rc.left, rc.top, SRCCOPY);
    ::SelectObject(dcSource.GetSafeHdc(), oldSource);
    dcSource.DeleteDC();

    // 6. Clean-up.
    if (pWindowDC != nullptr) ReleaseDC(pWindowDC);
}

void COrvelButton::DrawBackScreen(int nState, CDC* pDC) {
    const int s = StateIndex(nState);
    if (s < 0 || pDC == nullptr || m_dcBackScreen.GetSafeHdc() == nullptr) return;
    int d = 0;
    if (m_bBackScreenFollow) {
        if (m_n3DEffect[s] == EFFECT_UP) d = -1;
        if (m_n3DEffect[s] == EFFECT_DOWN) d = 1;
    }
    pDC->BitBlt(d, d, m_rcClient.Width(), m_rcClient.Height(), &m_dcBackScreen, 0, 0, SRCCOPY);
}

// The button's cursor, its two sounds and its tooltip.
#include "control/OrvelButton.h"

void COrvelButton::SetButtonCursor(UINT nCursorID) {
    // A missing resource, 0 included, gives NULL: the class cursor again. The cursor is loaded shared, so
    // choosing cursors again and again makes no new object each time, and none is destroyed here.
    m_hCursor = HCURSOR(
        ::LoadImage(m_hInstance, MAKEINTRESOURCE(LOWORD(nCursorID)), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR | LR_SHARED));
}

BOOL COrvelButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return BOOL(Default());
}

void COrvelButton::SetSounds(UINT nPushedID, UINT nOverID) {
    m_nPushedSound = LOWORD(nPushedID);
    m_nOverSound = LOWORD(nOverID);
    m_bSoundEnabled = 1;
}

void COrvelButton::PlayStateSound(int nState) {
    UINT id = 0;
    if (nState == STATE_OVER) id = m_nOverSound;
    if (nState == STATE_PUSHED) id = m_nPushedSound;
    if (id != 0) ::PlaySound(MAKEINTRESOURCE(id), m_hInstance, SND_RESOURCE | SND_ASYNC);
}

void COrvelButton::SetTooltipText(CString strText, COLORREF crText, COLORREF crBack) {
    if (m_ToolTip.GetSafeHwnd() == nullptr) {
        // 1. The first call creates the tooltip with the whole button as its one tool.
        if (m_ToolTip.Create(this, 0) && m_ToolTip.AddTool(this, strText, nullptr, 0))
            m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    } else {
        // 2. Later calls only change the text.
        m_ToolTip.UpdateTipText(strText, this, 0);
    }
    // 3. Colours.
    m_ToolTip.SendMessage(TTM_SETTIPTEXTCOLOR, WPARAM(crText), 0);
    m_ToolTip.SendMessage(TTM_SETTIPBKCOLOR, WPARAM(crBack), 0);
}

void COrvelButton::RelayToolTipEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_ToolTip.GetSafeHwnd() == nullptr) return;
    MSG msg{};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = 0;
    msg.pt.x = LOWORD(DWORD_PTR(lParam));
    msg.pt.y = HIWORD(DWORD_PTR(lParam));
    m_ToolTip.SendMessage(TTM_RELAYEVENT, 0, LPARAM(&msg));
}

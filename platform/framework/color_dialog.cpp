// CColorDialog: fills in the chooser's structure and runs it.
#include "platform/framework/color_dialog.h"

#include "platform/framework/app.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

COLORREF* CColorDialog::GetSavedCustomColors() {
    // Shared by every chooser in the run, as the user expects the custom colours to stay.
    static COLORREF custom[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return custom;
}

// Zero, which is also black, counts as no initial colour here: CC_RGBINIT is added for other
// values only. To open on black, pass the flag or call SetCurrentColor, which sets it for any
// colour.
CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
    // The owner is the given parent, else the top-level window holding the focus, else the
    // application's main window; it stays null if none has a handle.
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!owner) {
        if (CWnd* focus = CWnd::GetFocus()) owner = ::GetAncestor(focus->GetSafeHwnd(), GA_ROOT);
    }
    if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd) owner = AfxGetApp()->m_pMainWnd->GetSafeHwnd();
    m_cc.hwndOwner = owner;
    // m_cc is public, so a caller may have cleared the pointer since construction.
    if (!m_cc.lpCustColors) m_cc.lpCustColors = GetSavedCustomColors();
    // IDCANCEL also covers a chooser that failed to open.
    return ::ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

// CColorDialog: the colour chooser behind the classic facade.
#pragma once

#include "platform/controls/commctrl.h"
#include "platform/framework/dialog.h"

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK when a colour was chosen, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) {
        m_cc.rgbResult = clr;
        m_cc.Flags |= CC_RGBINIT;
    }
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc{};
};

#include <orvelbutton/OrvelButton.h>
#include "resource.h"

class CButtonsDialog : public CDialog {
public:
    CButtonsDialog() : CDialog(IDD_BUTTONS) {}

protected:
    COrvelButton m_btnSave, m_btnCancel, m_chkRemember, m_radSmall, m_radLarge;

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDOK, m_btnSave);  // attaches: kind from the style, owner draw, every default
        DDX_Control(pDX, IDCANCEL, m_btnCancel);
        DDX_Control(pDX, IDC_REMEMBER, m_chkRemember);
        DDX_Control(pDX, IDC_SMALL, m_radSmall);
        DDX_Control(pDX, IDC_LARGE, m_radLarge);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // A push button with a picture, half transparent, and its caption to the right of it.
        m_btnSave.LoadBitmaps(IDB_PICTURE, TRUE);
        for (int& nAlpha : m_btnSave.m_nAlpha) nAlpha = 128;
        for (UINT& nPlace : m_btnSave.m_nBitmapPosition) nPlace = POS_MIDDLE_LEFT;
        for (UINT& nPlace : m_btnSave.m_nTextPosition) nPlace = POS_MIDDLE_RIGHT;
        m_btnSave.SetBackgroundColor(RGB(40, 90, 160), TRUE);  // all four states
        m_btnSave.m_crBackground[STATE_OVER - STATE_NORMAL] = RGB(70, 130, 210);
        for (COLORREF& cr : m_btnSave.m_crText) cr = RGB(255, 255, 255);
        m_btnSave.m_nTextStyle[STATE_PUSHED - STATE_NORMAL] = TEXTSTYLE_BOLD;
        m_btnSave.SetTooltipText("Save and close", RGB(0, 0, 0), RGB(255, 255, 225));

        // Rounded corners.
        m_btnCancel.m_nCornerWidth = m_btnCancel.m_nCornerHeight = 12;
        m_btnCancel.SetBackgroundColor(RGB(160, 60, 40), TRUE);
        for (COLORREF& cr : m_btnCancel.m_crText) cr = RGB(255, 255, 255);

        // A check box and two radios with coloured captions; the first radio starts checked.
        m_chkRemember.SetBackgroundColor(RGB(224, 232, 240), TRUE);
        for (COrvelButton* pRadio : {&m_radSmall, &m_radLarge})
            for (COLORREF& cr : pRadio->m_crText) cr = RGB(0, 96, 0);

        for (COrvelButton* pButton : {&m_btnSave, &m_btnCancel, &m_chkRemember, &m_radSmall, &m_radLarge}) {
            pButton->ApplySettings(NULL, -1, pButton == &m_radSmall);  // rebuild shading, layout and shapes
            pButton->InvalidateRect(NULL, TRUE);
        }
        return TRUE;
    }
};

class CButtonsApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CButtonsDialog dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;  // the dialog was the whole program
    }
};

CButtonsApp theApp;

// A toolbar of COrvelButtons: three flat picture buttons whose PNG pictures have alpha, with tooltips and a
// click sound; three push-like radios of which the parent always reads exactly one as checked; a check box;
// and a button cut to the shape of its picture.
#include <orvelbutton/OrvelButton.h>

#include "resource.h"

class CToolbarDialog : public CDialog {
public:
    CToolbarDialog() : CDialog(IDD_TOOLBAR) {}

protected:
    COrvelButton m_btnOpen, m_btnSave, m_btnWarn, m_radLeft, m_radCenter, m_radRight, m_chkSnap, m_btnShape;

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_OPEN, m_btnOpen);
        DDX_Control(pDX, IDC_SAVE, m_btnSave);
        DDX_Control(pDX, IDC_WARN, m_btnWarn);
        DDX_Control(pDX, IDC_LEFT, m_radLeft);
        DDX_Control(pDX, IDC_CENTER, m_radCenter);
        DDX_Control(pDX, IDC_RIGHT, m_radRight);
        DDX_Control(pDX, IDC_SNAP, m_chkSnap);
        DDX_Control(pDX, IDC_SHAPE, m_btnShape);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Flat tool buttons: a picture with alpha, raised under the mouse, sunken when pushed, a tip and a click.
        struct Tool {
            COrvelButton* pButton;
            UINT nPicture;
            const char* pszTip;
        };
        for (const Tool& tool : {Tool{&m_btnOpen, IDB_OPEN, "Open a file"}, Tool{&m_btnSave, IDB_SAVE, "Save it"},
                                 Tool{&m_btnWarn, IDB_WARN, "Show the warnings"}}) {
            COrvelButton& b = *tool.pButton;
            b.LoadBitmaps(tool.nPicture, TRUE);
            b.SetBorderSizes(1, TRUE);
            for (int& nEffect : b.m_n3DEffect) nEffect = EFFECT_FLAT;
            b.m_n3DEffect[STATE_OVER - STATE_NORMAL] = EFFECT_UP;
            b.m_n3DEffect[STATE_PUSHED - STATE_NORMAL] = EFFECT_DOWN;
            b.SetTooltipText(tool.pszTip, RGB(0, 0, 0), RGB(255, 255, 225));
            b.SetSounds(IDR_CLICK, IDR_CLICK);  // on pressing and on entering; never at start
        }

        // The alignment: push-like radios, Center first.
        for (COrvelButton* pRadio : {&m_radLeft, &m_radCenter, &m_radRight}) {
            pRadio->SetBackgroundColor(RGB(224, 232, 240), TRUE);
            pRadio->m_crBackground[STATE_PUSHED - STATE_NORMAL] = RGB(160, 190, 230);
        }

        // A button cut to its picture: the magenta around the disc is neither drawn nor part of the button.
        m_btnShape.LoadBitmaps(IDB_SHAPE, TRUE);
        m_btnShape.SetBitmapRects(CRect(0, 0, 48, 32), TRUE);
        m_btnShape.SetClipping(TRUE, TRUE);
        m_btnShape.SetTransparentModes(TRUE, TRUE);
        for (int i = 0; i < 4; ++i) {
            m_btnShape.m_crClip1[i] = m_btnShape.m_crClip2[i] = RGB(255, 0, 255);
            m_btnShape.m_crTransparent1[i] = m_btnShape.m_crTransparent2[i] = RGB(255, 0, 255);
        }
        m_btnShape.m_bDrawBorder = 0;
        m_btnShape.SetTooltipText("A shaped button", RGB(255, 255, 255), RGB(120, 70, 0));

        for (COrvelButton* pButton :
             {&m_btnOpen, &m_btnSave, &m_btnWarn, &m_radLeft, &m_radCenter, &m_radRight, &m_chkSnap, &m_btnShape}) {
            pButton->ApplySettings(NULL, -1, pButton == &m_radCenter);  // rebuild shading, layout and shapes
            pButton->InvalidateRect(NULL, TRUE);
        }
        return TRUE;
    }

    // Every click of an alignment radio: the group is settled by now, so exactly one reads as checked.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT nId = LOWORD(wParam);
        if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_LEFT || nId == IDC_CENTER || nId == IDC_RIGHT)) {
            CString strAligned = "Aligned:";
            if (m_radLeft.GetCheck() == BST_CHECKED) strAligned += " Left";
            if (m_radCenter.GetCheck() == BST_CHECKED) strAligned += " Center";
            if (m_radRight.GetCheck() == BST_CHECKED) strAligned += " Right";
            SetDlgItemText(IDC_ALIGNMENT, strAligned);
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

class CToolbarApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CToolbarDialog dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;
    }
};

CToolbarApp theApp;

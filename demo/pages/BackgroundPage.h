// The "Background & Borders" page: background colour, border size, 3D effect and shading follow mode of the
// sample, for the states ticked in "Apply to".
#pragma once

#include "control/OrvelButton.h"
#include "platform/framework/afxwin.h"
#include "resources/resource.h"

class CDemoDlg;

class CBackgroundPage : public CDialog {
public:
    enum { IDD = IDD_BACKGROUND_PAGE };

    explicit CBackgroundPage(CWnd* pParent = NULL);

    CDemoDlg* m_pMainDlg;
    COrvelButton m_btnBorder2;
    COrvelButton m_btnBorder1;
    COrvelButton m_btnBorder0;
    COrvelButton m_btnFollow;
    COrvelButton m_btnUp;
    COrvelButton m_btnFlat;
    COrvelButton m_btnDown;
    COrvelButton m_btnSetColor;

    void RefreshSample();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    void ApplyBackgroundColor();
    void ApplyBorderSize(int nSize);
    void Apply3DEffect(int nEffect);

    afx_msg void OnSetColor();
    afx_msg void OnBorder0();
    afx_msg void OnBorder1();
    afx_msg void OnBorder2();
    afx_msg void OnFlat();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnFollow();
    DECLARE_MESSAGE_MAP()

private:
    void FinishEdit();
};

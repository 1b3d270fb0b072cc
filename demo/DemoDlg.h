// The main dialog: the sample button, the "Apply to" boxes, the "Disable mode" switches, "Use BackScreen"
// and the tab control that hosts the property pages.
#pragma once

#include "control/OrvelButton.h"
#include "demo/PageTabCtrl.h"
#include "demo/StyleCode.h"
#include "platform/framework/afxwin.h"

// Bits of GetApplyMask, one per "Apply to" box. They are not in the order of the sample's per-state arrays.
constexpr UINT APPLY_NORMAL = 0x1;
constexpr UINT APPLY_OVER = 0x2;
constexpr UINT APPLY_PUSHED = 0x4;
constexpr UINT APPLY_DISABLED = 0x8;
constexpr UINT APPLY_ALL = APPLY_NORMAL | APPLY_OVER | APPLY_PUSHED | APPLY_DISABLED;

class CDemoDlg : public CDialog {
public:
    explicit CDemoDlg(CWnd* pParent = nullptr);

    // The states ticked in "Apply to" at this moment.
    UINT GetApplyMask();

    CBitmap m_bmpBackground;
    CButton m_chkBorder;
    CButton m_chkUseBackScreen;
    CButton m_chkText;
    CButton m_chkFocusRect;
    CButton m_chkFocusEffect;
    CButton m_chkBitmap;
    CButton m_chkBackground;
    CButton m_chkButton;
    COrvelButton m_btnSample;
    CButton m_chkPushed;
    CButton m_chkOver;
    CButton m_chkNormal;
    CButton m_chkDisabled;
    CButton m_chkAllStates;
    CPageTabCtrl m_tabPages;
    CButton m_btnCopyAsCode;
    SampleSources m_sampleSources;
    HICON m_hIcon = nullptr;

    // Puts on the clipboard the C++ that dresses a COrvelButton as the sample is dressed now.
    void CopySampleAsCode();

    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp switch pages, as in any tabbed dialog;
    // Ctrl+Shift+C is "Copy as C++".
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAllStates();
    afx_msg void OnDisableButton();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnUseBackScreen();
    afx_msg void OnDisableBackground();
    afx_msg void OnDisableBitmap();
    afx_msg void OnDisableText();
    afx_msg void OnDisableFocusRect();
    afx_msg void OnDisableFocusEffect();
    afx_msg void OnDisableBorder();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    void SelectPageByKeyboard(int nStep);
};

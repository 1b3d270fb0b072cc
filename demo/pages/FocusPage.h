// The "Focus" page: how the sample looks while it has the keyboard focus (colour shifts, extra text style,
// font height change) and its focus rectangle. These belong to the button as a whole, not to a state.
#pragma once

#include "demo/controls/NotifySlider.h"
#include "demo/controls/RectPicker.h"
#include "platform/framework/afxwin.h"

class CDemoDlg;

class CFocusPage : public CDialog {
public:
    explicit CFocusPage(CWnd* pParent = nullptr);

    CDemoDlg* m_pMainDlg;  // set by the tab host once the page exists; not owned
    CButton m_chkUnderline;
    CButton m_chkStrikeout;
    CButton m_btnReset;
    CButton m_chkItalic;
    CButton m_chkBold;
    CNotifySlider m_sldSize;
    CStatic m_stSize;
    CRectPicker m_picker;
    CStatic m_stBorderRed, m_stBorderGreen, m_stBorderBlue;
    CStatic m_stTextRed, m_stTextGreen, m_stTextBlue;
    CNotifySlider m_sldTextBlue, m_sldTextGreen, m_sldTextRed;
    CNotifySlider m_sldBorderBlue, m_sldBorderGreen, m_sldBorderRed;
    CStatic m_stBackBlue, m_stBackGreen;
    CNotifySlider m_sldBackBlue, m_sldBackGreen;
    CStatic m_stBackRed;
    CNotifySlider m_sldBackRed;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnReset();
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnStrikeout();
    afx_msg LRESULT OnSliderChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRectPickerChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InitSliders();
    void ResetPicker();
    void ApplyStyleBit(CButton& box, UINT nBit);
};

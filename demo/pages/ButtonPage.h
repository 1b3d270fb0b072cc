// The "Button" page: what the sample is rather than how one state looks — its kind, size, rounded corners,
// check glyph, clipping, sounds, cursor and back-screen follow mode.
#pragma once

#include "control/OrvelButton.h"
#include "demo/controls/NotifySlider.h"
#include "demo/controls/RectPicker.h"
#include "platform/framework/afxwin.h"

class CDemoDlg;

class CButtonPage : public CDialog {
public:
    explicit CButtonPage(CWnd* pParent = nullptr);

    CDemoDlg* m_pMainDlg;  // set by the tab host once the page exists; not owned
    CComboBox m_cbCursor;
    CComboBox m_cbPushedSound;
    CComboBox m_cbOverSound;
    CRectPicker m_picker;
    CNotifySlider m_sliderCheckSize;
    CStatic m_stCheckSize;
    COrvelButton m_btnClipColor2;
    COrvelButton m_btnClipColor1;
    COrvelButton m_btnFollow;
    COrvelButton m_btnClipping;
    CStatic m_stCornerWidth;
    CStatic m_stCornerHeight;
    CNotifySlider m_sliderCornerWidth;
    CNotifySlider m_sliderCornerHeight;
    CNotifySlider m_sliderWidth;
    CNotifySlider m_sliderHeight;
    CStatic m_stWidth;
    CStatic m_stHeight;
    CComboBox m_cbType;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnSelchangeType();
    afx_msg void OnClipping();
    afx_msg void OnClipColor1();
    afx_msg void OnClipColor2();
    afx_msg void OnSelchangeSound();
    afx_msg void OnSelchangeCursor();
    afx_msg void OnFollow();
    afx_msg LRESULT OnSliderChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRectPickerChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InitSliders();
    void ResizeSample(const CRect& rcSample);
    void ResizeSampleWindow(int nTag, int nPosition);
    void InvalidateUnderSample();
    void ApplyClipColor(COLORREF cr, int nWhich);
};

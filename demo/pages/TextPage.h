// The "Text" page: caption, font, size, colour, style, placement, text rectangle and follow mode of the sample
// for the ticked states, and the sample's tooltip.
#pragma once

#include "control/OrvelButton.h"
#include "demo/controls/FontNameCombo.h"
#include "demo/controls/RectPicker.h"
#include "platform/framework/afxwin.h"
#include "resources/resource.h"

// A pointer is all this header needs; TextPage.cpp includes the full class.
class CDemoDlg;

// Edits take effect on the sample at once, with no separate step to confirm them. The controls are
// not loaded from the sample's current values when the page opens.
class CTextPage : public CDialog {
public:
    enum { IDD = IDD_TEXT_PAGE };

    explicit CTextPage(CWnd* pParent = NULL);

    // NULL after construction and never deleted by the page; to be set before the controls are
    // used.
    CDemoDlg* m_pMainDlg;
    // The two tip swatches and m_btnSetColor hold their colours as their own background, so there
    // is no separate colour member to keep in step.
    COrvelButton m_btnTipTextColor;
    COrvelButton m_btnTipBackColor;
    CEdit m_editTipText;
    COrvelButton m_btnFollow;
    CButton m_chkUnderline;
    CButton m_chkStrikeout;
    CButton m_chkItalic;
    CButton m_chkBold;
    COrvelButton m_btnSetColor;
    // The entry shown at the start is for display and is not applied to the sample.
    CComboBox m_cbSize;
    CFontNameCombo m_cbFont;
    CEdit m_editText;
    // Its m_rcPicked is read when WM_RECTPICKER_CHANGED arrives, then clipped to the sample.
    CRectPicker m_picker;
    CButton m_btnReset;
    COrvelButton m_btnWrapRight;
    COrvelButton m_btnWrapLeft;
    COrvelButton m_btnWrapCenter;
    COrvelButton m_btnMiddleRight;
    COrvelButton m_btnMiddleLeft;
    COrvelButton m_btnMiddleCenter;
    COrvelButton m_btnBottomRight;
    COrvelButton m_btnBottomLeft;
    COrvelButton m_btnBottomCenter;
    COrvelButton m_btnTopCenter;
    COrvelButton m_btnTopRight;
    COrvelButton m_btnTopLeft;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Empty so that Escape does not reach CDialog::OnCancel, which would end the dialog and hide
    // the page.
    void OnCancel() override {}

    void SetTextPosition(UINT nPosition);
    // The box supplies on or off, nBit the style bit to change.
    void SetStyleBit(CButton& box, UINT nBit);
    void ApplyTextColor();
    void ApplyTooltip();

    afx_msg void OnReset();
    afx_msg void OnWrapLeft();
    afx_msg void OnWrapCenter();
    afx_msg void OnWrapRight();
    afx_msg void OnTopLeft();
    afx_msg void OnTopCenter();
    afx_msg void OnTopRight();
    afx_msg void OnMiddleLeft();
    afx_msg void OnMiddleCenter();
    afx_msg void OnMiddleRight();
    afx_msg void OnBottomLeft();
    afx_msg void OnBottomCenter();
    afx_msg void OnBottomRight();
    afx_msg void OnChangeText();
    afx_msg void OnSelchangeFont();
    afx_msg void OnSelchangeSize();
    afx_msg void OnEditchangeFont();
    afx_msg void OnEditchangeSize();
    afx_msg void OnKillfocusFont();
    afx_msg void OnKillfocusSize();
    afx_msg void OnSetColor();
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderlined();
    afx_msg void OnStrikeout();
    afx_msg void OnFollow();
    afx_msg void OnChangeTipText();
    afx_msg void OnTipTextColor();
    afx_msg void OnTipBackColor();
    afx_msg LRESULT OnRectPickerChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RepaintSample();
    // A value typed into the font or size box since its last selection, applied as that selection would be.
    void ApplyTypedItem(CComboBox& box, BOOL& bTyped, void (CTextPage::*pfnApply)(), BOOL bBeepIfRefused);

    // TRUE from the first typed change until a selection is made or the typed text is accepted;
    // refused text leaves it TRUE.
    BOOL m_bFontTyped = FALSE;
    BOOL m_bSizeTyped = FALSE;
};

// The "Bitmap" page: a circular list of pictures browsed in a preview and given to the sample's ticked states,
// and the bitmap's rectangle, placement, transparent colours and mode, transparency and follow mode.
#pragma once

#include "control/OrvelButton.h"
#include "demo/controls/NotifySlider.h"
#include "demo/controls/RectPicker.h"
#include "platform/framework/afxwin.h"
#include "resources/resource.h"

class CDemoDlg;

class CBitmapPage : public CDialog {
public:
    enum { IDD = IDD_BITMAP_PAGE };

    explicit CBitmapPage(CWnd* pParent = NULL);

    POSITION m_posCurrent;
    CDemoDlg* m_pMainDlg;
    CList<UINT, UINT> m_listBitmaps;
    CStatic m_stTransparency;
    CNotifySlider m_sliderTransparency;
    COrvelButton m_btnFollow;
    COrvelButton m_btnTopRight;
    COrvelButton m_btnTopLeft;
    COrvelButton m_btnTopCenter;
    COrvelButton m_btnMiddleRight;
    COrvelButton m_btnMiddleLeft;
    COrvelButton m_btnMiddleCenter;
    COrvelButton m_btnBottomRight;
    COrvelButton m_btnBottomLeft;
    COrvelButton m_btnBottomCenter;
    COrvelButton m_btnReset;
    COrvelButton m_btnTransparentMode;
    COrvelButton m_btnTransColor2;
    COrvelButton m_btnTransColor1;
    CRectPicker m_picker;
    COrvelButton m_btnPrevBitmap;
    COrvelButton m_btnNextBitmap;
    COrvelButton m_btnPreview;

    // The resource id of the entry shown in the preview, and whether it is the no-picture entry.
    UINT CurrentBitmapId() const;
    BOOL IsNoneEntry() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    void FillBitmapList();
    void ShowBitmap(int nDirection);
    void SetBitmapPosition(UINT nPosition);
    void ApplyTransparentColor(COLORREF crColor, int nWhich);
    void InitSlider();

    afx_msg void OnNextBitmap();
    afx_msg void OnPrevBitmap();
    afx_msg void OnApplyBitmap();
    afx_msg void OnTransColor1();
    afx_msg void OnTransColor2();
    afx_msg void OnTransparentMode();
    afx_msg void OnReset();
    afx_msg void OnTopLeft();
    afx_msg void OnTopCenter();
    afx_msg void OnTopRight();
    afx_msg void OnMiddleLeft();
    afx_msg void OnMiddleCenter();
    afx_msg void OnMiddleRight();
    afx_msg void OnBottomLeft();
    afx_msg void OnBottomCenter();
    afx_msg void OnBottomRight();
    afx_msg void OnFollow();
    afx_msg LRESULT OnSliderChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRectPickerChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RepaintSample();
};

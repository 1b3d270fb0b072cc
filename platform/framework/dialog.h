// CDialog and dialog data exchange.
#pragma once

#include "platform/framework/wnd.h"
#include "platform/res/dialog_template.h"

class CDialog;

// Carries the direction of an exchange and the dialog it runs on.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control a failed exchange should give the focus to.
    HWND PrepareCtrl(int nIDC);
    void Fail();
    HWND m_hWndLastControl = nullptr;
    bool m_failed = false;
};

// Binds a template control to a C++ object the first time it runs (subclassing the window, which runs the
// object's PreSubclassWindow); later exchanges leave the binding alone.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog modally: the owner is disabled while it runs; the result is EndDialog's code, or -1
    // when the dialog cannot be made.
    virtual INT_PTR DoModal();
    // Makes the dialog modeless (a WS_CHILD template becomes a child of pParentWnd, as pages are).
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // The same from a template held by the caller (it must outlive the dialog's creation).
    BOOL InitModalIndirect(const res::DialogTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const res::DialogTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    // Runs after the controls exist; the base runs UpdateData(FALSE) and returns TRUE (focus to the first
    // tab stop).
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    DWORD GetDefID() const;
    void SetDefID(UINT nID);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;
    const res::DialogTemplate* m_lpDialogTemplate = nullptr;

protected:
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

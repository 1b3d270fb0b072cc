// A program of one file, built with nothing but `pkg-config --cflags --libs orvelbutton` and without a resource
// script: its dialog is built in code. It ends with 0 only when the dialog opened.
#include <orvelbutton/OrvelButton.h>

namespace {

// Sizes are in dialog units: the button's 100 by 20 at (10, 10) leaves a margin of 10 on every
// side of the 120 by 40 dialog.
res::DialogTemplate HelloTemplate() {
    res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    t.cx = 120;
    t.cy = 40;
    t.caption = "Hello";
    t.fontFace = "MS Sans Serif";
    t.fontPointSize = 8;
    res::DialogItemTemplate hello;
    // DoDataExchange looks the button up by this id, and CDialog closes on it.
    hello.id = IDOK;
    hello.className = "Button";
    hello.style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    hello.text = "Hello, COrvelButton";
    hello.x = 10;
    hello.y = 10;
    hello.cx = 100;
    hello.cy = 20;
    t.items.push_back(hello);
    return t;
}

}  // namespace

class CHelloDialog : public CDialog {
public:
    BOOL m_bOpened = FALSE;

protected:
    COrvelButton m_btnHello;

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDOK, m_btnHello);
    }

    BOOL OnInitDialog() override {
        // The base call runs DoDataExchange, which attaches m_btnHello to its window; the calls
        // below need that window.
        CDialog::OnInitDialog();
        m_btnHello.SetBackgroundColor(RGB(0, 128, 64), TRUE);
        for (COLORREF& cr : m_btnHello.m_crText) cr = RGB(255, 255, 255);
        m_btnHello.m_nCornerWidth = m_btnHello.m_nCornerHeight = 10;
        m_btnHello.ApplySettings(NULL, -1, FALSE);
        m_btnHello.InvalidateRect(NULL, TRUE);
        // Stays FALSE if the dialog never gets this far, which becomes exit code 1.
        m_bOpened = TRUE;
        return TRUE;
    }
};

class CHelloApp : public CWinApp {
public:
    BOOL InitInstance() override {
        const res::DialogTemplate t = HelloTemplate();
        CHelloDialog dlg;
        dlg.InitModalIndirect(&t);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        // dlg is a local, so the pointer must not outlive this function.
        m_pMainWnd = nullptr;
        m_bOpened = dlg.m_bOpened;
        // DoModal ran its own message loop; FALSE skips the application's and goes on to
        // ExitInstance.
        return FALSE;
    }
    int ExitInstance() override { return m_bOpened ? 0 : 1; }

private:
    BOOL m_bOpened = FALSE;
};

CHelloApp theApp;

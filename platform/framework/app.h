// CWinApp: the one application object, and the start-up that runs it.
#pragma once

#include "platform/framework/wnd.h"

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Reads the command line before any display is opened. Returns -1 to go on and start the program, or
    // the exit code to end with at once (an option that only prints, or one the program does not take).
    // The default takes any arguments and ignores them.
    virtual int HandleCommandLine(int argc, char** argv);
    // Returning FALSE ends the program once InitInstance is done.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

private:
    friend int AfxHandleCommandLine(int argc, char** argv);
    CString appName_;
};

CWinApp* AfxGetApp();
// The application's name: the one given to its CWinApp, else (once AfxHandleCommandLine has seen the command line)
// the base name of the program file, as the program was started. Empty when there is no application object.
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// The module that holds a resource: always the program itself.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// Control containment needs nothing here; kept so that start-up code reads as usual.
inline void AfxEnableControlContainer() {}

// The application object's HandleCommandLine, or -1 (go on) when there is none. An application that gave no name
// takes the program file's base name from argv[0] first.
int AfxHandleCommandLine(int argc, char** argv);
// Start-up, callable from tests with the headless host already installed: AfxWinInit registers the system
// control classes and remembers the module; AfxRunApp runs the application object's InitInstance (and Run if
// it returns TRUE) and gives the exit code.
BOOL AfxWinInit(HINSTANCE hInstance = nullptr);
int AfxRunApp();
// The framework's share of idle time: frees temporary wrapper objects.
void AfxOnIdle();
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The application object, the start-up that runs it, and the framework's idle-time cleanup.
#include "platform/framework/app.h"

#include <cstdio>
#include <string_view>

#include "platform/controls/register.h"
#include "platform/res/resources.h"

namespace {
// The most recently constructed application object; the Afx functions below reach the program
// through it.
CWinApp* g_app = nullptr;
HINSTANCE g_instance = nullptr;
// Negative while no idle handler is registered.
int g_idleHandler = -1;
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName) appName_ = lpszAppName;
    // Taken from appName_, so it has to be assigned again whenever appName_ changes, as
    // AfxHandleCommandLine does.
    m_pszAppName = appName_;
    g_app = this;
}

CWinApp::~CWinApp() {
    // Only the registered object clears the pointer, so destroying an older one leaves a newer one
    // in place.
    if (g_app == this) g_app = nullptr;
}

int CWinApp::HandleCommandLine(int, char**) { return -1; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
    MSG msg{};
    for (;;) {
        const BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT and -1 an error; both end the loop, since an error taken as a message
        // would dispatch stale data.
        if (got == 0 || got == -1) break;
        // The main window sees each message first, and a TRUE answer means it is used up and must
        // not be dispatched.
        if (!m_pMainWnd || !m_pMainWnd->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    ExitInstance();
    // The exit code is the one carried by WM_QUIT; the result of ExitInstance counts only when
    // InitInstance fails.
    return int(msg.wParam);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(nIDResource)); }
HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const { return ::LoadIcon(m_hInstance, lpszResourceName); }
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return ::LoadCursor(m_hInstance, MAKEINTRESOURCE(nIDResource)); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }

CWinApp* AfxGetApp() { return g_app; }
LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }
HINSTANCE AfxGetInstanceHandle() { return g_instance ? g_instance : res::ModuleHandle(); }
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }
HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR) { return AfxGetResourceHandle(); }

// Temporary wrapper objects end here, so a pointer to one must not be kept across idle time.
void AfxOnIdle() {
    CWnd::DeleteTempMap();
    DeleteTempDrawingObjects();
}

BOOL AfxWinInit(HINSTANCE hInstance) {
    g_instance = hInstance ? hInstance : res::ModuleHandle();
    if (g_app) g_app->m_hInstance = g_instance;
    RegisterSystemControlClasses();
    // Removing the earlier handler keeps a second call from running the cleanup twice per idle
    // period.
    if (g_idleHandler >= 0) user::RemoveIdleHandler(g_idleHandler);
    g_idleHandler = user::AddIdleHandler(&AfxOnIdle);
    return TRUE;
}

int AfxHandleCommandLine(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    if (app->appName_.IsEmpty() && argc > 0 && argv[0]) {
        const std::string_view file = argv[0];
        // "/usr/bin/demo" gives "demo". Without a slash, npos + 1 wraps to 0 and the whole name is
        // used.
        app->appName_ = CString(file.substr(file.find_last_of('/') + 1));
        app->m_pszAppName = app->appName_;
    }
    return app->HandleCommandLine(argc, argv);
}

int AfxRunApp() {
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    int code = 0;
    if (app->InitInstance()) {
        code = app->Run();
    } else {
        code = app->ExitInstance();
    }
    // No idle time follows the end of the loop, so the last temporaries are released by hand.
    AfxOnIdle();
    return code;
}

int AfxMessageBox(LPCTSTR lpszText, UINT, UINT) {
    // There is no message box window; the text goes where a user starting from a terminal sees it.
    if (lpszText) std::fprintf(stderr, "%s\n", lpszText);
    return IDOK;
}

BOOL CString::LoadString(UINT) {
    // The program carries no string table.
    *this = "";
    return FALSE;
}

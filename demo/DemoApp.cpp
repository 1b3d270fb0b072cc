#include "demo/DemoApp.h"

#include "demo/CommandLine.h"
#include "demo/DemoDlg.h"

CDemoApp theApp;

CDemoApp::CDemoApp() : CWinApp(nullptr) {}

int CDemoApp::HandleCommandLine(int argc, char** argv) { return demo::RunCommandLine(argc, argv, stdout, stderr); }

BOOL CDemoApp::InitInstance() {
    AfxEnableControlContainer();

    CDemoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The dialog is gone with the stack frame; nothing must keep pointing at it.
    m_pMainWnd = nullptr;
    // FALSE: the program ends here instead of entering a message loop of its own.
    return FALSE;
}

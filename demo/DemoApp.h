// The application object: it runs the main dialog and ends the program when the dialog ends.
#pragma once

#include "platform/framework/afxwin.h"

class CDemoApp : public CWinApp {
public:
    CDemoApp();

    int HandleCommandLine(int argc, char** argv) override;
    BOOL InitInstance() override;
};

extern CDemoApp theApp;

// The application object: it runs the main dialog and ends the program when the dialog ends.
#pragma once

#include "platform/framework/afxwin.h"

class CDemoApp : public CWinApp {
public:
    CDemoApp();

    BOOL InitInstance() override;
};

extern CDemoApp theApp;

// The application object and the start-up that runs it.
#include "framework_fixture.h"

namespace framework_test {
namespace {

// Counts the start-up calls and replaces Run, so no real message loop starts; its 5 can be told
// from the 0 expected when InitInstance returns FALSE.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("Test") {}
    int initCalls = 0;
    int runCalls = 0;
    BOOL result = FALSE;
    BOOL InitInstance() override {
        ++initCalls;
        return result;
    }
    int Run() override {
        ++runCalls;
        return 5;
    }
};

// Guards against a FALSE InitInstance going on into a message loop that would never end.
TEST_F(FrameworkTest, InitInstanceReturningFalseEndsTheProgram) {
    TestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxRunApp(), 0);
    EXPECT_EQ(app.initCalls, 1);
    EXPECT_EQ(app.runCalls, 0);
    // The same object is started a second time, so the run count of 1 belongs to this start alone.
    app.result = TRUE;
    EXPECT_EQ(AfxRunApp(), 5);
    EXPECT_EQ(app.runCalls, 1);
}

// What the start-up says (no font, no display) names the program that runs, not always the demo.
TEST_F(FrameworkTest, TheApplicationIsNamedByItsObjectElseByItsProgramFile) {
    char path[] = "/opt/tools/bin/buttons";
    char option[] = "--verbose";
    char* argv[] = {path, option, nullptr};
    {
        TestApp named;
        EXPECT_EQ(AfxHandleCommandLine(2, argv), -1);
        EXPECT_STREQ(AfxGetAppName(), "Test");
    }
    {
        // The name is empty until AfxHandleCommandLine sees argv[0], then becomes the part after
        // the last slash, stored in the object too. Each application ends with its block, so the
        // next starts without it.
        CWinApp unnamed;
        EXPECT_STREQ(AfxGetAppName(), "");
        EXPECT_EQ(AfxHandleCommandLine(2, argv), -1);
        EXPECT_STREQ(AfxGetAppName(), "buttons");
        EXPECT_STREQ(unnamed.m_pszAppName, "buttons");
    }
    {
        CWinApp startedByName;
        char bare[] = "buttons";
        char* bareArgv[] = {bare, nullptr};
        AfxHandleCommandLine(1, bareArgv);
        EXPECT_STREQ(AfxGetAppName(), "buttons");
    }
    {
        // With argc 0 and a null argv[0] there is no program file to take a name from.
        CWinApp noArguments;
        char* none[] = {nullptr};
        AfxHandleCommandLine(0, none);
        EXPECT_STREQ(AfxGetAppName(), "");
    }
    // No application object is left here, and its name must not outlive it.
    EXPECT_STREQ(AfxGetAppName(), "");
}

TEST_F(FrameworkTest, ResourceHandlesAreTheProgramModule) {
    EXPECT_TRUE(res::IsProgramModule(AfxGetInstanceHandle()));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(190), RT_BITMAP), AfxGetInstanceHandle());
    CString s("unchanged");
    EXPECT_FALSE(s.LoadString(1));
}

TEST_F(FrameworkTest, DialogItemIntegersAreParsedStrictly) {
    HWND dlg = MakeDialog(Template(kPopupDialog, 100, 60, {Item(1, "Static", WS_VISIBLE, "", 0, 0, 40, 8)}));
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL ok;
        UINT value;
    };
    // 4294967295 is the largest UINT and 2147483648 is one past the largest signed int; a failed
    // parse must give 0, and -7 comes back as its unsigned bit pattern.
    const Case cases[] = {
        {"42", TRUE, TRUE, 42},
        {" -7 ", TRUE, TRUE, UINT(-7)},
        {"-7", FALSE, FALSE, 0},
        {"abc", TRUE, FALSE, 0},
        {"12x", TRUE, FALSE, 0},
        {"", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"2147483648", TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        ::SetDlgItemText(dlg, 1, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails every case.
        BOOL ok = -1;
        const UINT v = ::GetDlgItemInt(dlg, 1, &ok, c.isSigned);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace framework_test

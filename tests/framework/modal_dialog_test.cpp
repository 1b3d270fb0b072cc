// Modal dialogs: the loop, the owner disabled while it runs, and Enter, Esc and the close box ending it.
#include "framework_fixture.h"

namespace framework_test {
namespace {

class ModalDialog : public FrameworkTest {
protected:
    res::DialogTemplate t_ = Template(kPopupDialog, 150, 80,
                                      {Item(100, "Button", kAutoCheck, "Check", 5, 5, 60, 14),
                                       Item(IDOK, "Button", kPushButton | BS_DEFPUSHBUTTON, "OK", 5, 40, 40, 14),
                                       Item(IDCANCEL, "Button", kPushButton, "Cancel", 50, 40, 40, 14)});
};

class CountingDialog : public CDialog {
public:
    int oks = 0, cancels = 0, inits = 0;
    bool controlsExistedAtInit = false;
    BOOL OnInitDialog() override {
        ++inits;
        controlsExistedAtInit = GetDlgItem(IDOK) != nullptr && GetDlgItem(100) != nullptr;
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        ++oks;
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
};

// Guards against Enter not reaching OnOK through the message map, or the loop not ending with IDOK.
TEST_F(ModalDialog, EnterEndsWithIdOk) {
    CountingDialog dlg;
    dlg.InitModalIndirect(&t_);
    RunWhenModalIdle([&] { QueueKey(VK_RETURN); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.oks, 1);
    EXPECT_EQ(dlg.inits, 1);
    EXPECT_TRUE(dlg.controlsExistedAtInit);
    EXPECT_FALSE(dlg.m_hWnd) << "the object is unbound once the dialog is gone";
}

// Esc cancels whether the loop reads it or a step inside the loop pumps it itself: guards against pumped keys
// bypassing the dialog's keyboard handling.
TEST_F(ModalDialog, EscapeEndsWithIdCancelQueuedOrPumpedInsideTheLoop) {
    for (const bool pumped : {false, true}) {
        CountingDialog dlg;
        dlg.InitModalIndirect(&t_);
        RunWhenModalIdle([&] { pumped ? Key(VK_ESCAPE) : QueueKey(VK_ESCAPE); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << (pumped ? "pumped" : "queued");
        EXPECT_EQ(dlg.cancels, 1) << (pumped ? "pumped" : "queued");
    }
}

// Guards against Enter always meaning IDOK: with the focus on another push button, Enter presses that one.
TEST_F(ModalDialog, EnterPressesTheFocusedPushButton) {
    CountingDialog dlg;
    dlg.InitModalIndirect(&t_);
    RunWhenModalIdle([&] {
        ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDCANCEL));
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Guards against a closed window leaving the loop running: the close box acts as Cancel.
TEST_F(ModalDialog, CloseBoxEndsWithIdCancel) {
    CountingDialog dlg;
    dlg.InitModalIndirect(&t_);
    RunWhenModalIdle([&] { ::PostMessage(dlg.m_hWnd, WM_CLOSE, 0, 0); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.cancels, 1);
}

// The same through the host: the user closes the dialog's window.
TEST_F(ModalDialog, HostWindowCloseEndsWithIdCancel) {
    CountingDialog dlg;
    dlg.InitModalIndirect(&t_);
    unsigned hostWindow = 0;
    RunWhenModalIdle([&] {
        hostWindow = user::HostWindowOf(dlg.m_hWnd);
        host::Event e;
        e.kind = host::Event::Kind::CloseWindow;
        e.window = hostWindow;
        Host().QueueEvent(e);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_NE(hostWindow, 0u) << "a captioned dialog has a host window of its own";
}

// Guards against the owner taking input during the modal loop, and against it staying disabled after.
TEST_F(ModalDialog, OwnerIsDisabledWhileTheDialogRuns) {
    HWND owner = MakeDialog(Template(kPopupDialog, 100, 60, {}));
    CWnd* ownerWnd = CWnd::FromHandle(owner);
    CountingDialog dlg;
    dlg.InitModalIndirect(&t_, ownerWnd);
    bool disabledDuring = false;
    RunWhenModalIdle([&] {
        disabledDuring = !::IsWindowEnabled(owner);
        dlg.EndDialog(42);
    });
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

// Guards against a click in the modal dialog missing the map: the check box toggles and OK ends the loop.
TEST_F(ModalDialog, MouseWorksInsideTheLoop) {
    CountingDialog dlg;
    dlg.InitModalIndirect(&t_);
    UINT checked = 0;
    RunWhenModalIdle([&] {
        Click(::GetDlgItem(dlg.m_hWnd, 100), 5, 5);
        checked = ::IsDlgButtonChecked(dlg.m_hWnd, 100);
        Click(::GetDlgItem(dlg.m_hWnd, IDOK), 5, 5);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(checked, BST_CHECKED);
}

// An OnInitDialog that ends the dialog at once never shows it and still returns its code.
TEST_F(ModalDialog, EndingDuringInitialisationReturnsTheCode) {
    class QuickDialog : public CDialog {
    public:
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            EndDialog(7);
            return TRUE;
        }
    } dlg;
    dlg.InitModalIndirect(&t_);
    EXPECT_EQ(dlg.DoModal(), 7);
}

// Guards against the activation of the dialog taking the focus from the control its initialisation chose.
TEST_F(ModalDialog, FocusChosenByTheInitialisationIsKept) {
    class ChoosingDialog : public CDialog {
    public:
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            GetDlgItem(IDCANCEL)->SetFocus();
            return FALSE;
        }
    } dlg;
    dlg.InitModalIndirect(&t_);
    int focus = 0;
    RunWhenModalIdle([&] {
        focus = FocusId();
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(focus, IDCANCEL);
}

// Guards against Enter or Esc in a page going past the page to the dialog that holds it: the page's own OK
// and Cancel decide (one that does nothing keeps the dialog open), and the dialog's controls still end it.
TEST_F(ModalDialog, EnterAndEscapeInAPageGoToThePage) {
    const auto page = Template(WS_CHILD | WS_VISIBLE | DS_SETFONT, 60, 30,
                               {Item(300, "Button", kAutoCheck, "In page", 0, 0, 50, 12)});
    class QuietPage : public CDialog {
    public:
        int oks = 0, cancels = 0;
        void OnOK() override { ++oks; }
        void OnCancel() override { ++cancels; }
    };
    class PagedDialog : public CountingDialog {
    public:
        const res::DialogTemplate* pageTemplate = nullptr;
        QuietPage page;
        BOOL OnInitDialog() override {
            CountingDialog::OnInitDialog();
            page.CreateIndirect(pageTemplate, this);
            page.GetDlgItem(300)->SetFocus();
            return FALSE;
        }
    };
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        PagedDialog dlg;
        dlg.pageTemplate = &page;
        dlg.InitModalIndirect(&t_);
        bool openAfterPageKey = false;
        RunWhenModalIdle([&] { QueueKey(key); });
        RunWhenModalIdle([&] {
            openAfterPageKey = ::IsWindowVisible(dlg.m_hWnd) && ::IsWindowVisible(dlg.page.m_hWnd);
            dlg.GetDlgItem(100)->SetFocus();
            QueueKey(key);
        });
        EXPECT_EQ(dlg.DoModal(), key == VK_RETURN ? IDOK : IDCANCEL);
        EXPECT_TRUE(openAfterPageKey) << "key " << key;
        EXPECT_EQ(dlg.page.oks + dlg.page.cancels, 1) << "key " << key;
        EXPECT_EQ(key == VK_RETURN ? dlg.page.oks : dlg.page.cancels, 1) << "key " << key;
        EXPECT_EQ(dlg.oks + dlg.cancels, 1) << "key " << key;
    }
}

class DefaultIdDialog : public CDialog {
public:
    int applied = 0;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDefID(50);
        GotoDlgCtrl(GetDlgItem(100));
        return FALSE;
    }

protected:
    afx_msg void OnApply() {
        ++applied;
        EndDialog(50);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DefaultIdDialog, CDialog)
ON_BN_CLICKED(50, OnApply)
END_MESSAGE_MAP()

// Guards against SetDefID being ignored by Enter or by the buttons' looks.
TEST_F(ModalDialog, EnterFollowsTheDefaultIdTheProgramSet) {
    auto t = t_;
    t.items.push_back(Item(50, "Button", kPushButton, "Apply", 100, 40, 40, 14));
    DefaultIdDialog dlg;
    dlg.InitModalIndirect(&t);
    LONG_PTR applyType = -1, okType = -1;
    RunWhenModalIdle([&] {
        applyType = ::GetWindowLongPtr(::GetDlgItem(dlg.m_hWnd, 50), GWL_STYLE) & BS_TYPEMASK;
        okType = ::GetWindowLongPtr(::GetDlgItem(dlg.m_hWnd, IDOK), GWL_STYLE) & BS_TYPEMASK;
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), 50);
    EXPECT_EQ(dlg.applied, 1);
    EXPECT_EQ(applyType, LONG_PTR(BS_DEFPUSHBUTTON));
    EXPECT_EQ(okType, LONG_PTR(BS_PUSHBUTTON));
}

TEST_F(ModalDialog, MissingTemplateFailsWithMinusOne) {
    CDialog dlg(65000);
    EXPECT_EQ(dlg.DoModal(), -1);
}

// The first tab stop has the focus once a dialog whose initialisation returned TRUE is up.
TEST_F(ModalDialog, FocusStartsOnTheFirstTabStop) {
    CountingDialog dlg;
    dlg.InitModalIndirect(&t_);
    int focus = 0;
    RunWhenModalIdle([&] {
        focus = FocusId();
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(focus, 100);
}

}  // namespace
}  // namespace framework_test

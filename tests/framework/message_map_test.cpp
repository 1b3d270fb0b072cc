// Message maps: the class's own entries first, then its base class's; Default() for the rest; commands and
// notifications by id; reflection of the parent's WM_DRAWITEM to the owner-drawn control.
#include <string>
#include <vector>

#include "framework_fixture.h"

namespace framework_test {
namespace {

constexpr UINT WM_PING = WM_USER + 7;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class BaseButton : public CButton {
protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
        Log().push_back("base down");
        CButton::OnLButtonDown(nFlags, point);
    }
    afx_msg LRESULT OnPing(WPARAM, LPARAM) {
        Log().push_back("base ping");
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BaseButton, CButton)
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

class DerivedButton : public BaseButton {
public:
    bool swallowUp = false;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM) {
        Log().push_back("derived ping");
        return 2;
    }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) {
        Log().push_back("derived up");
        if (!swallowUp) BaseButton::OnLButtonUp(nFlags, point);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DerivedButton, BaseButton)
ON_MESSAGE(WM_PING, OnPing)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class MessageMap : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Log().clear();
        parent_ = MakeDialog(Template(kPopupDialog, 150, 80, {Item(10, "Button", kPushButton, "Push", 5, 5, 60, 20)}));
        ASSERT_TRUE(button_.SubclassWindow(::GetDlgItem(parent_, 10)));
    }
    void TearDown() override {
        button_.UnsubclassWindow();
        FrameworkTest::TearDown();
    }
    HWND parent_ = nullptr;
    DerivedButton button_;
};

// Guards against the base map shadowing the derived one, or the base map never being consulted.
TEST_F(MessageMap, OwnEntryWinsAndBaseEntriesStillRun) {
    EXPECT_EQ(button_.SendMessage(WM_PING), 2);
    Click(button_.m_hWnd, 5, 5);
    EXPECT_EQ(Log(), (std::vector<std::string>{"derived ping", "base down", "derived up"}));
}

// Guards against Default() not reaching the system procedure: the press it passes on captures the mouse and
// pushes the button, and the release it passes on clicks.
TEST_F(MessageMap, DefaultReachesTheSystemProcedure) {
    Press(button_.m_hWnd, 5, 5);
    EXPECT_EQ(::GetCapture(), button_.m_hWnd);
    EXPECT_TRUE(button_.GetState() & BST_PUSHED);
    Release(button_.m_hWnd, 5, 5);
    EXPECT_FALSE(button_.GetState() & BST_PUSHED);
    EXPECT_FALSE(::GetCapture());
}

// A handler that does not call the base keeps the system procedure from seeing the message.
TEST_F(MessageMap, HandlerThatSkipsDefaultKeepsTheSystemOut) {
    button_.swallowUp = true;
    Press(button_.m_hWnd, 5, 5);
    Release(button_.m_hWnd, 5, 5);
    EXPECT_EQ(::GetCapture(), button_.m_hWnd) << "the system never saw the release";
    ::ReleaseCapture();
}

TEST_F(MessageMap, UnsubclassRestoresTheSystemProcedure) {
    HWND h = button_.UnsubclassWindow();
    EXPECT_EQ(::SendMessage(h, WM_PING, 0, 0), 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_TRUE(button_.SubclassWindow(h));
    EXPECT_EQ(::SendMessage(h, WM_PING, 0, 0), 2);
}

// ---- Commands and owner draw ---------------------------------------------------------------------------

class OwnerDrawn : public CButton {
public:
    std::vector<UINT> states;
    std::vector<UINT> actions;
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        states.push_back(dis->itemState);
        actions.push_back(dis->itemAction);
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 128, 0));
    }
};

class CommandDialog : public CDialog {
public:
    int clicks = 0;
    std::vector<UINT> rangeIds;
    OwnerDrawn drawn;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 20, drawn);
    }
    afx_msg void OnClickPush() { ++clicks; }
    afx_msg void OnRange(UINT id) { rangeIds.push_back(id); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CommandDialog, CDialog)
ON_BN_CLICKED(10, OnClickPush)
ON_CONTROL_RANGE(BN_CLICKED, 30, 31, OnRange)
END_MESSAGE_MAP()

class Commands : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        t_ = Template(
            WS_POPUP | WS_VISIBLE | DS_SETFONT, 200, 100,
            {Item(10, "Button", kPushButton, "Push", 5, 5, 60, 20),
             Item(20, "Button", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "Drawn", 5, 30, 60, 20),
             Item(30, "Button", kPushButton, "A", 80, 5, 40, 14), Item(31, "Button", kPushButton, "B", 80, 25, 40, 14),
             Item(40, "Button", WS_VISIBLE | BS_OWNERDRAW, "Unbound", 80, 45, 40, 14)});
        ASSERT_TRUE(dlg_.CreateIndirect(&t_));
        PumpUntilIdle();
    }
    res::DialogTemplate t_;
    CommandDialog dlg_;
};

TEST_F(Commands, ClickReachesTheHandlerForItsId) {
    Click(::GetDlgItem(dlg_.m_hWnd, 10), 5, 5);
    Click(::GetDlgItem(dlg_.m_hWnd, 31), 5, 5);
    Click(::GetDlgItem(dlg_.m_hWnd, 30), 5, 5);
    EXPECT_EQ(dlg_.clicks, 1);
    EXPECT_EQ(dlg_.rangeIds, (std::vector<UINT>{31, 30}));
}

// Guards against DrawItem never running, or seeing the wrong state: the parent's request reaches the bound
// control, with ODS_SELECTED while pressed, ODS_FOCUS once focused and ODS_DISABLED when disabled.
TEST_F(Commands, DrawItemIsReflectedWithTheItemState) {
    HWND h = dlg_.drawn.m_hWnd;
    ASSERT_FALSE(dlg_.drawn.states.empty()) << "the first paint asks for a picture";
    EXPECT_EQ(ClientPixel(h, 3, 3), RGB(0, 128, 0));

    dlg_.drawn.states.clear();
    Press(h, 5, 5);
    ASSERT_FALSE(dlg_.drawn.states.empty());
    EXPECT_EQ(dlg_.drawn.states.back() & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_SELECTED | ODS_FOCUS));
    Release(h, 5, 5);
    EXPECT_EQ(dlg_.drawn.states.back() & ODS_SELECTED, 0u);
    EXPECT_TRUE(dlg_.drawn.states.back() & ODS_FOCUS);

    dlg_.drawn.EnableWindow(FALSE);
    ::UpdateWindow(h);
    PumpUntilIdle();
    EXPECT_TRUE(dlg_.drawn.states.back() & ODS_DISABLED);
}

// Guards against a picture request for a control with no C++ object reaching something that is not there.
TEST_F(Commands, UnreflectedDrawItemIsIgnored) {
    HWND unbound = ::GetDlgItem(dlg_.m_hWnd, 40);
    ::InvalidateRect(unbound, nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_NE(ClientPixel(unbound, 3, 3), RGB(0, 128, 0));
}

// ---- Binding -------------------------------------------------------------------------------------------

struct BindRecord {
    int id;
    bool windowLive;
    bool styleSeen;
};

class RecordingButton : public CButton {
public:
    std::vector<BindRecord>* records = nullptr;
    void PreSubclassWindow() override {
        records->push_back({GetDlgCtrlID(), ::IsWindow(m_hWnd) != FALSE, (GetStyle() & WS_CHILD) != 0});
        CButton::PreSubclassWindow();
    }
};

class BindingDialog : public CDialog {
public:
    std::vector<BindRecord> records;
    RecordingButton first, second, third;
    int exchanges = 0;
    BindingDialog() {
        for (RecordingButton* b : {&first, &second, &third}) b->records = &records;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        ++exchanges;
        // Bound in an order that is not the template's.
        DDX_Control(pDX, 3, third);
        DDX_Control(pDX, 1, first);
        DDX_Control(pDX, 2, second);
    }
};

// Guards against binding in template order, binding before the controls exist, or binding twice.
TEST_F(FrameworkTest, DdxControlBindsInCallOrderAndPreSubclassSeesTheWindow) {
    const auto t =
        Template(WS_POPUP | WS_VISIBLE | DS_SETFONT, 150, 80,
                 {Item(1, "Button", kPushButton, "1", 0, 0, 20, 14), Item(2, "Button", kPushButton, "2", 0, 20, 20, 14),
                  Item(3, "Button", kPushButton, "3", 0, 40, 20, 14)});
    BindingDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&t));
    ASSERT_EQ(dlg.records.size(), 3u);
    EXPECT_EQ(dlg.records[0].id, 3);
    EXPECT_EQ(dlg.records[1].id, 1);
    EXPECT_EQ(dlg.records[2].id, 2);
    for (const BindRecord& r : dlg.records) {
        EXPECT_TRUE(r.windowLive);
        EXPECT_TRUE(r.styleSeen);
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, 1)), &dlg.first);
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.records.size(), 3u) << "a second exchange leaves the bindings alone";
    EXPECT_EQ(dlg.exchanges, 2);
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.first.m_hWnd) << "destroying the dialog unbinds its controls";
}

class SelfStyledButton : public CButton {
public:
    bool sawWindow = false;
    void PreSubclassWindow() override {
        sawWindow = ::IsWindow(m_hWnd) != FALSE;
        SendMessage(BM_SETSTYLE, BS_OWNERDRAW, FALSE);
        CButton::PreSubclassWindow();
    }
};

// Guards against what a control sends while it is being bound at creation getting lost.
TEST_F(FrameworkTest, CreateBindsBeforeTheFirstMessage) {
    HWND dlg = MakeDialog(Template(kPopupDialog, 100, 60, {}));
    SelfStyledButton button;
    ASSERT_TRUE(button.Create("Made", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), CWnd::FromHandle(dlg), 77));
    EXPECT_TRUE(button.sawWindow);
    EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, UINT(BS_OWNERDRAW));
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg, 77)), &button);
    button.DestroyWindow();
    EXPECT_FALSE(button.m_hWnd);
}

}  // namespace
}  // namespace framework_test

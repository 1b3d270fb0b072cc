// Keyboard navigation in dialogs: Tab order, group walks with arrows, mnemonics, the default push button.
#include <vector>

#include "framework_fixture.h"

namespace framework_test {
namespace {

class DialogNavigation : public FrameworkTest {
protected:
    // 1 and 2 tab stops; 3 a disabled tab stop; 4 hidden; 5 no tab stop; then a radio group 6..8 and a check 9.
    void SetUp() override {
        FrameworkTest::SetUp();
        t_ = Template(kPopupDialog, 200, 150,
                      {Item(1, "Button", kPushButton | WS_GROUP, "One", 5, 5, 40, 14),
                       Item(2, "Button", kAutoCheck | WS_GROUP, "Two", 5, 20, 40, 14),
                       Item(3, "Button", kPushButton | WS_DISABLED, "Three", 5, 35, 40, 14),
                       Item(4, "Button", (kPushButton & ~WS_VISIBLE), "Four", 5, 50, 40, 14),
                       Item(5, "Button", WS_VISIBLE | BS_PUSHBUTTON, "Five", 5, 65, 40, 14),
                       Item(6, "Button", kAutoRadio | WS_GROUP | WS_TABSTOP, "Red", 60, 5, 40, 14),
                       Item(7, "Button", kAutoRadio, "Green", 60, 20, 40, 14),
                       Item(8, "Button", kAutoRadio, "Blue", 60, 35, 40, 14),
                       Item(9, "Button", kAutoCheck | WS_GROUP, "&Bold", 60, 50, 40, 14)});
        dlg_ = MakeDialog(t_);
        ASSERT_TRUE(dlg_);
        ::SetFocus(::GetDlgItem(dlg_, 1));
        PumpUntilIdle();
    }
    res::DialogTemplate t_;
    HWND dlg_ = nullptr;
};

// The dialog manager sees keys through IsDialogMessage, as a modal loop passes them; these tests hand them
// over the same way on a modeless dialog.
class NavigationLoop : public DialogNavigation {
protected:
    void Send(UINT message, int vk) {
        MSG msg{};
        msg.hwnd = ::GetFocus() ? ::GetFocus() : dlg_;
        msg.message = message;
        msg.wParam = WPARAM(vk);
        ::IsDialogMessage(dlg_, &msg);
        PumpUntilIdle();
    }
    void Tab(bool back = false) {
        if (back) KeyDown(VK_SHIFT);
        Send(WM_KEYDOWN, VK_TAB);
        if (back) KeyUp(VK_SHIFT);
    }
};

// Guards against Tab stopping on disabled, hidden or non-tab-stop controls, and against the walk not wrapping.
TEST_F(NavigationLoop, TabVisitsEnabledVisibleTabStopsAndWraps) {
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        Tab();
        visited.push_back(FocusId());
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 6, 9, 1, 2}));
}

TEST_F(NavigationLoop, ShiftTabWalksBackwards) {
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        Tab(true);
        visited.push_back(FocusId());
    }
    EXPECT_EQ(visited, (std::vector<int>{9, 6, 2, 1}));
}

// Guards against arrows leaving the group or stopping at its end, and against auto radios not following
// the focus.
TEST_F(NavigationLoop, ArrowsCycleThroughTheRadioGroupAndCheckAsTheyGo) {
    ::SetFocus(::GetDlgItem(dlg_, 6));
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        Send(WM_KEYDOWN, VK_DOWN);
        visited.push_back(FocusId());
    }
    EXPECT_EQ(visited, (std::vector<int>{7, 8, 6, 7}));
    EXPECT_EQ(::IsDlgButtonChecked(dlg_, 7), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dlg_, 6), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dlg_, 8), BST_UNCHECKED);
    Send(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(FocusId(), 6);
    EXPECT_EQ(::IsDlgButtonChecked(dlg_, 6), BST_CHECKED);
}

// Guards against the group walk crossing WS_GROUP boundaries or visiting disabled and hidden members.
TEST_F(DialogNavigation, GroupWalkFollowsWindowsGroupRules) {
    struct Case {
        int from;
        BOOL previous;
        int expected;
    };
    const Case cases[] = {
        {6, FALSE, 7}, {7, FALSE, 8}, {8, FALSE, 6},  // cycles forward
        {6, TRUE, 8},  {8, TRUE, 7},                  // and backward
        {2, FALSE, 5},                                // 3 is disabled and 4 hidden; 5 has no tab stop but counts
        {5, FALSE, 2},                                // the group of 2..5 wraps at 6's WS_GROUP
        {1, FALSE, 1},                                // a group of one returns itself
        {9, FALSE, 9},                                // the last control's group ends at the end
    };
    for (const Case& c : cases) {
        HWND next = ::GetNextDlgGroupItem(dlg_, ::GetDlgItem(dlg_, c.from), c.previous);
        EXPECT_EQ(IdOf(next), c.expected) << "from " << c.from << (c.previous ? " back" : "");
    }
}

// Guards against a page's controls being unreachable by Tab.
TEST_F(NavigationLoop, TabDescendsIntoAChildPage) {
    const auto page = Template(WS_CHILD | WS_VISIBLE | DS_SETFONT, 60, 40,
                               {Item(21, "Button", kPushButton, "PageA", 0, 0, 40, 14),
                                Item(22, "Button", kPushButton, "PageB", 0, 16, 40, 14)});
    HWND child = MakeDialog(page, dlg_);
    ASSERT_TRUE(child);
    ::SetFocus(::GetDlgItem(dlg_, 9));
    Tab();
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(child, 21));
    Tab();
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(child, 22));
    Tab();
    EXPECT_EQ(FocusId(), 1);
    // A hidden page drops out of the walk.
    ::ShowWindow(child, SW_HIDE);
    ::SetFocus(::GetDlgItem(dlg_, 9));
    Tab();
    EXPECT_EQ(FocusId(), 1);
}

// Guards against mnemonics being ignored or activating the wrong control: Alt+B clicks the "&Bold" box.
TEST_F(NavigationLoop, AltMnemonicClicksTheButton) {
    Send(WM_SYSKEYDOWN, 'B');
    EXPECT_EQ(FocusId(), 9);
    EXPECT_EQ(::IsDlgButtonChecked(dlg_, 9), BST_CHECKED);
}

// A label's mnemonic moves the focus to the control after it; a label with SS_NOPREFIX has none.
TEST_F(FrameworkTest, LabelMnemonicFocusesTheNextControl) {
    const auto t = Template(
        kPopupDialog, 200, 100,
        {Item(1, "Button", kPushButton, "OK", 5, 5, 40, 14), Item(2, "Static", WS_VISIBLE, "&Name:", 5, 25, 40, 8),
         Item(3, "Button", kAutoCheck, "Check", 50, 25, 40, 14),
         Item(4, "Static", WS_VISIBLE | SS_NOPREFIX, "&Size:", 5, 45, 40, 8),
         Item(5, "Button", kAutoCheck, "Other", 50, 45, 40, 14)});
    HWND dlg = MakeDialog(t);
    ::SetFocus(::GetDlgItem(dlg, 1));
    MSG msg{::GetFocus(), WM_SYSKEYDOWN, WPARAM('N'), 0, 0, {}};
    ::IsDialogMessage(dlg, &msg);
    EXPECT_EQ(FocusId(), 3);
    EXPECT_EQ(::IsDlgButtonChecked(dlg, 3), BST_UNCHECKED) << "a label passes the focus on without clicking";
    msg = MSG{::GetFocus(), WM_SYSKEYDOWN, WPARAM('S'), 0, 0, {}};
    ::IsDialogMessage(dlg, &msg);
    EXPECT_EQ(FocusId(), 3);
}

// Guards against the default look staying on the old button: the focused push button looks default, and the
// default button gets it back when a check box takes the focus.
TEST_F(FrameworkTest, FocusedPushButtonTakesTheDefaultLook) {
    const auto t = Template(kPopupDialog, 200, 100,
                            {Item(IDOK, "Button", kPushButton | BS_DEFPUSHBUTTON, "OK", 5, 5, 40, 14),
                             Item(50, "Button", kPushButton, "Other", 5, 25, 40, 14),
                             Item(51, "Button", kAutoCheck, "Check", 5, 45, 40, 14)});
    HWND dlg = MakeDialog(t);
    auto type = [&](int id) { return ::GetWindowLongPtr(::GetDlgItem(dlg, id), GWL_STYLE) & BS_TYPEMASK; };
    Click(::GetDlgItem(dlg, 50), 5, 5);
    EXPECT_EQ(type(50), LONG_PTR(BS_DEFPUSHBUTTON));
    EXPECT_EQ(type(IDOK), LONG_PTR(BS_PUSHBUTTON));
    Click(::GetDlgItem(dlg, 51), 5, 5);
    EXPECT_EQ(type(50), LONG_PTR(BS_PUSHBUTTON));
    EXPECT_EQ(type(IDOK), LONG_PTR(BS_DEFPUSHBUTTON));
    EXPECT_EQ(::SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

}  // namespace
}  // namespace framework_test

// The control wrappers and data exchange, where they do more than forward one message.
#include "framework_fixture.h"

namespace framework_test {
namespace {

// One DoDataExchange serves both directions: pDX says whether members go to the controls or come
// back. The starting values differ from blank controls, so a load that did nothing would show.
class ExchangeDialog : public CDialog {
public:
    CString text = "hello";
    int number = 12;
    int check = BST_CHECKED;
    // A zero-based position within the radio group, not a control id: 1 stands for the second
    // button, control 5.
    int radio = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1, text);
        DDX_Text(pDX, 2, number);
        DDX_Check(pDX, 3, check);
        // Takes the first button of the group; the others are found by following the group in the
        // template.
        DDX_Radio(pDX, 4, radio);
    }
};

// Guards against an exchange that loses values or writes a bad number into the member.
TEST_F(FrameworkTest, DataExchangeRoundTripsAndRefusesBadNumbers) {
    // WS_GROUP on item 4 opens the radio group and WS_GROUP on item 6 ends it, so the group is
    // exactly 4 and 5. Moving either flag changes what the radio index means.
    const auto t = Template(WS_POPUP | WS_VISIBLE | DS_SETFONT, 150, 100,
                            {Item(1, "Edit", WS_VISIBLE | WS_TABSTOP, "", 0, 0, 60, 12),
                             Item(2, "Edit", WS_VISIBLE | WS_TABSTOP, "", 0, 14, 60, 12),
                             Item(3, "Button", kAutoCheck, "Check", 0, 28, 60, 10),
                             Item(4, "Button", kAutoRadio | WS_GROUP, "A", 0, 40, 60, 10),
                             Item(5, "Button", kAutoRadio, "B", 0, 52, 60, 10),
                             Item(6, "Button", kPushButton | WS_GROUP, "OK", 0, 64, 60, 12)});
    ExchangeDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&t));  // OnInitDialog loads the members into the controls
    char buffer[32] = {};
    ::GetDlgItemText(dlg.m_hWnd, 1, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, 3), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, 5), BST_CHECKED);

    ::SetDlgItemText(dlg.m_hWnd, 1, "changed");
    ::SetDlgItemText(dlg.m_hWnd, 2, "34");
    ::CheckDlgButton(dlg.m_hWnd, 3, BST_UNCHECKED);
    ::CheckRadioButton(dlg.m_hWnd, 4, 5, 4);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.text, "changed");
    EXPECT_EQ(dlg.number, 34);
    EXPECT_EQ(dlg.check, BST_UNCHECKED);
    // Button 4 is first in its group, so checking it reads back as 0.
    EXPECT_EQ(dlg.radio, 0);

    ::SetDlgItemText(dlg.m_hWnd, 2, "3x");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    // The field starts with a valid digit, yet the whole text is refused: the member keeps 34 from
    // the previous exchange and does not become 3.
    EXPECT_EQ(dlg.number, 34);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, 2)) << "the focus goes to the field that failed";
}

// Guards against AddTool and the later calls naming the tool differently, so that updates miss it.
TEST_F(FrameworkTest, ToolTipToolsAreNamedTheSameByEveryCall) {
    HWND dlg = MakeDialog(Template(kPopupDialog, 100, 60, {Item(1, "Button", kPushButton, "OK", 0, 0, 40, 14)}));
    CWnd* button = CWnd::FromHandle(::GetDlgItem(dlg, 1));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(button));
    EXPECT_TRUE(tip.AddTool(button, "First"));
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.UpdateTipText("Second", button);
    // The count runs 1, 1, 0: the update must not register a second tool, and DelTool must find
    // the one AddTool registered.
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.DelTool(button);
    EXPECT_EQ(tip.GetToolCount(), 0);
    tip.DestroyWindow();
}

TEST_F(FrameworkTest, ComboTextByIndexIsEmptyOutOfRange) {
    auto combo = Item(5, "ComboBox", WS_VISIBLE | 0x0003 /* CBS_DROPDOWNLIST */, "", 0, 0, 80, 60);
    combo.initialStrings = {"One", "Two"};
    auto t = Template(kPopupDialog, 100, 60, {});
    // Added after its strings are filled in, since the template holds its own copy of the item.
    t.items.push_back(combo);
    HWND dlg = MakeDialog(t);
    CComboBox box;
    ASSERT_TRUE(box.SubclassWindow(::GetDlgItem(dlg, 5)));
    CString s;
    box.GetLBText(1, s);
    EXPECT_STREQ(s, "Two");
    // s still holds "Two" here, so the empty result shows that an index past the end clears the
    // string instead of leaving it alone.
    box.GetLBText(7, s);
    EXPECT_STREQ(s, "");
    box.UnsubclassWindow();
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

// Guards against a modeless dialog run by an ordinary message loop having no keyboard navigation.
TEST_F(FrameworkTest, ModelessDialogNavigatesThroughPreTranslateMessage) {
    const auto t = Template(
        WS_POPUP | WS_VISIBLE | DS_SETFONT, 100, 60,
        {Item(1, "Button", kPushButton, "A", 0, 0, 40, 14), Item(2, "Button", kPushButton, "B", 0, 20, 40, 14)});
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&t));
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, 1));
    // Built by hand and addressed to the focused button, in place of a message loop that would
    // offer each message to PreTranslateMessage before dispatching it. TRUE means the message was
    // consumed and must not be dispatched as well.
    MSG msg{::GetFocus(), WM_KEYDOWN, WPARAM(VK_TAB), 0, 0, {}};
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    EXPECT_EQ(FocusId(), 2);
    MSG click{::GetFocus(), WM_LBUTTONDOWN, 0, 0, 0, {}};
    EXPECT_FALSE(dlg.PreTranslateMessage(&click)) << "only keys are the dialog's business";
    dlg.DestroyWindow();
}

}  // namespace
}  // namespace framework_test

namespace framework_test {
namespace {

// The procedure that was in place before the replacement. It is global because a window procedure
// has no parameter through which a test could pass it.
WNDPROC g_staticProc = nullptr;

// Lies about the text length and forwards everything else, so the control still holds its real
// text. CallWindowProc is used because a saved procedure value may be a handle that cannot be
// called directly.
LRESULT CALLBACK NegativeLengthProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETTEXTLENGTH) return -5;
    return ::CallWindowProc(g_staticProc, hwnd, message, wParam, lParam);
}

// Guards against a window that reports a negative text length making the readers of its text throw.
TEST_F(FrameworkTest, AWindowReportingANegativeTextLengthReadsAsEmpty) {
    // "42" is a valid number, so the 0 and the failed translation below come from the reported
    // length, not from unreadable text.
    HWND dlg = MakeDialog(Template(kPopupDialog, 100, 60, {Item(1, "Static", WS_VISIBLE, "42", 0, 0, 40, 10)}));
    HWND item = ::GetDlgItem(dlg, 1);
    g_staticProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(item, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NegativeLengthProc)));
    ASSERT_NE(g_staticProc, nullptr);
    // Starts as TRUE so that the FALSE checked below has to be written by the call.
    BOOL translated = TRUE;
    EXPECT_NO_THROW(EXPECT_EQ(::GetDlgItemInt(dlg, 1, &translated, TRUE), 0u));
    EXPECT_FALSE(translated);
    // Starts non-empty for the same reason: the reader has to clear it.
    CString text = "old";
    EXPECT_NO_THROW(CWnd::FromHandle(item)->GetWindowText(text));
    EXPECT_STREQ(text, "");
    ::SetWindowLongPtr(item, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_staticProc));
}

}  // namespace
}  // namespace framework_test

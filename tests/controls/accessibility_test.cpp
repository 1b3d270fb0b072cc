// The system controls to assistive tools: what each says of itself, what it does when asked, and what it
// announces, read through the host's provider as the bus bridge reads it.
#include "controls_fixture.h"
#include "platform/controls/button.h"
#include "platform/controls/register.h"
#include "platform/controls/static.h"
#include "support/accessibility.h"

namespace controls_test {
namespace {

namespace a11y = host::a11y;
using a11y::Event;
using a11y::Node;
using a11y::NodeId;
using a11y::Role;

class Accessibility : public ControlsTest {
protected:
    desktop::AccessibilityReader Reader() { return desktop::AccessibilityReader(Host()); }
    a11y::Provider& Provider() { return Reader().Provider(); }
    Node Of(HWND hwnd, int part = 0) {
        const auto node = Reader().Describe(hwnd, part);
        EXPECT_TRUE(node) << "no node for the window";
        return node.value_or(Node{});
    }
    std::vector<Event> Heard(Event::Kind kind) { return Reader().Heard(kind); }
};

// Guards against offsets counted in bytes where the bus counts characters, and against edits from outside
// that bypass what typing does (the parent's EN_CHANGE, the field's limits).
TEST_F(Accessibility, AnEditsTextCaretAndSelectionInCharactersAndEditsAsTyping) {
    HWND edit = MakeChild(WC_EDIT, "h\xC3\xA9llo", WS_BORDER | WS_TABSTOP, 10, 10, 200, 24, 1);
    Node node = Of(edit);
    EXPECT_EQ(node.role, Role::Entry);
    EXPECT_EQ(node.interfaces & (a11y::HasText | a11y::HasEditableText),
              std::uint32_t(a11y::HasText | a11y::HasEditableText));
    EXPECT_EQ(node.text.text, "h\xC3\xA9llo");

    ASSERT_TRUE(Provider().SetSelection(node.id, 1, 3));
    node = Of(edit);
    EXPECT_EQ(node.text.selectionStart, 1);
    EXPECT_EQ(node.text.selectionEnd, 3);
    EXPECT_EQ(::SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(1, 4)) << "bytes inside, characters outside";

    Host().SetAccessibilityListening(true);
    ClearNotices();
    ASSERT_TRUE(Provider().InsertText(node.id, 2, "\xE2\x82\xAC"));  // h, é, €, llo
    EXPECT_EQ(user::WindowText(edit), "h\xC3\xA9\xE2\x82\xAC" "llo");
    EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE), 1);
    const std::vector<Event> inserted = Heard(Event::Kind::TextInserted);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].offset, 2);
    EXPECT_EQ(inserted[0].length, 1);
    EXPECT_EQ(inserted[0].text, "\xE2\x82\xAC");
    EXPECT_EQ(Of(edit).text.caret, 3);
    EXPECT_FALSE(Heard(Event::Kind::TextCaretMoved).empty());

    ASSERT_TRUE(Provider().DeleteText(node.id, 0, 2));
    EXPECT_EQ(user::WindowText(edit), "\xE2\x82\xAC" "llo");
    const std::vector<Event> removed = Heard(Event::Kind::TextRemoved);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].offset, 0);
    EXPECT_EQ(removed[0].length, 2);

    ASSERT_TRUE(Provider().SetText(node.id, "new"));
    EXPECT_EQ(user::WindowText(edit), "new");
    EXPECT_TRUE(Provider().SetCaret(node.id, 99)) << "a caret past the end goes to the end";
    EXPECT_EQ(Of(edit).text.caret, 3);
}

TEST_F(Accessibility, ReadOnlyAndNumberFieldsRefuseWhatTypingCouldNotEnter) {
    HWND readOnly = MakeChild(WC_EDIT, "fixed", ES_READONLY, 10, 10, 200, 24, 1);
    HWND number = MakeChild(WC_EDIT, "12", ES_NUMBER, 10, 40, 200, 24, 2);
    EXPECT_FALSE(Of(readOnly).interfaces & a11y::HasEditableText);
    EXPECT_TRUE(Of(readOnly).states & a11y::ReadOnly);
    EXPECT_FALSE(Provider().SetText(Of(readOnly).id, "changed"));
    EXPECT_EQ(user::WindowText(readOnly), "fixed");
    EXPECT_FALSE(Provider().InsertText(Of(number).id, 1, "x"));
    EXPECT_TRUE(Provider().InsertText(Of(number).id, 1, "5"));
    EXPECT_EQ(user::WindowText(number), "152");
}

// Guards against a caption-less control that a reader cannot name, and the relation missing on either side.
TEST_F(Accessibility, ALabelNamesTheControlAfterItBothWays) {
    HWND label = MakeChild(WC_STATIC, "&Caption:", SS_LEFT, 10, 10, 60, 20, 1);
    HWND edit = MakeChild(WC_EDIT, "", WS_BORDER | WS_TABSTOP, 80, 10, 200, 20, 2);
    const Node field = Of(edit);
    EXPECT_EQ(field.name, "Caption:");
    ASSERT_EQ(field.labelledBy.size(), 1u);
    EXPECT_EQ(field.labelledBy[0], user::a11y::IdOf(label));
    const Node text = Of(label);
    EXPECT_EQ(text.role, Role::Label);
    EXPECT_EQ(text.name, "Caption:") << "the mnemonic marker is not read";
    ASSERT_EQ(text.labelFor.size(), 1u);
    EXPECT_EQ(text.labelFor[0], field.id);
}

// The kinds of the system button, one table. Guards against a push-like box read as a check box, a group box
// read as a button, and the default button not marked.
TEST_F(Accessibility, ButtonKindsReadAsTheirRoles) {
    const struct {
        DWORD style;
        Role role;
        const char* action;
    } kinds[] = {{BS_PUSHBUTTON, Role::PushButton, "press"},
                 {BS_DEFPUSHBUTTON, Role::PushButton, "press"},
                 {BS_AUTOCHECKBOX, Role::CheckBox, "toggle"},
                 {BS_AUTO3STATE, Role::CheckBox, "toggle"},
                 {BS_AUTORADIOBUTTON, Role::RadioButton, "click"},
                 {BS_AUTOCHECKBOX | BS_PUSHLIKE, Role::ToggleButton, "toggle"},
                 {BS_AUTORADIOBUTTON | BS_PUSHLIKE, Role::ToggleButton, "toggle"},
                 {BS_GROUPBOX, Role::Grouping, nullptr}};
    int id = 1;
    for (const auto& kind : kinds) {
        HWND b = MakeChild(WC_BUTTON, "&Go", kind.style, 10, 10 + 20 * id, 100, 18, id);
        ++id;
        const Node node = Of(b);
        SCOPED_TRACE(testing::Message() << "style " << std::hex << kind.style);
        EXPECT_EQ(node.role, kind.role);
        EXPECT_EQ(node.name, "Go");
        EXPECT_EQ(node.actions, kind.action ? std::vector<std::string>{kind.action} : std::vector<std::string>{});
        EXPECT_EQ(bool(node.states & a11y::Default), (kind.style & 0x0F) == BS_DEFPUSHBUTTON);
    }
}

// Guards against an action that changes the check without telling the parent, as a click would.
TEST_F(Accessibility, ACheckBoxsActionClicksItAndIsAnnounced) {
    HWND box = MakeChild(WC_BUTTON, "Box", BS_AUTO3STATE, 10, 10, 100, 18, 7);
    Host().SetAccessibilityListening(true);
    ClearNotices();
    ASSERT_TRUE(Provider().DoAction(Of(box).id, 0));
    EXPECT_EQ(Count(WM_COMMAND, BN_CLICKED), 1);
    EXPECT_TRUE(Of(box).states & a11y::Checked);
    ASSERT_TRUE(Provider().DoAction(Of(box).id, 0));
    EXPECT_TRUE(Of(box).states & a11y::Indeterminate);
    std::vector<std::pair<a11y::State, bool>> changes;
    for (const Event& e : Heard(Event::Kind::StateChanged))
        if (e.state != a11y::Pressed && e.state != a11y::Focused) changes.emplace_back(e.state, e.on);
    EXPECT_EQ(changes, (std::vector<std::pair<a11y::State, bool>>{
                           {a11y::Checked, true}, {a11y::Checked, false}, {a11y::Indeterminate, true}}));
    EXPECT_FALSE(Provider().DoAction(Of(box).id, 1)) << "there is one action";
    EnableWindow(box, FALSE);
    EXPECT_FALSE(Provider().DoAction(Of(box).id, 0)) << "a disabled button does nothing";
}

// Guards against list items that cannot be reached or chosen, and a choice the parent never hears of.
TEST_F(Accessibility, AListsItemsArePartsChosenAsAClickChoosesThem) {
    HWND list = MakeChild(WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER, 10, 10, 150, 100, 3);
    for (const char* item : {"one", "two", "three"}) SendMessage(list, LB_ADDSTRING, 0, LPARAM(item));
    const Node node = Of(list);
    EXPECT_EQ(node.role, Role::List);
    ASSERT_EQ(node.children.size(), 3u);
    EXPECT_EQ(Of(list, 2).name, "two");
    EXPECT_EQ(Of(list, 2).role, Role::ListItem);
    ClearNotices();
    Host().SetAccessibilityListening(true);
    ASSERT_TRUE(Provider().SelectChild(node.id, 2));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Count(WM_COMMAND, LBN_SELCHANGE), 1);
    EXPECT_TRUE(Of(list, 3).states & a11y::Selected);
    EXPECT_EQ(Heard(Event::Kind::SelectionChanged).size(), 1u);
    EXPECT_FALSE(Provider().SelectChild(node.id, 3));

    // The point in the middle of the second item is that item.
    const RECT second = Of(list, 2).extents;
    const POINT middle{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    EXPECT_EQ(Provider().NodeAtPoint(NodeId{}, middle), user::a11y::IdOf(list, 2));
}

// Guards against a reader that hears "list" and never which item: focus on a list or a tab list goes to its
// current item, and follows it as the arrows move it.
TEST_F(Accessibility, FocusOnAListOrATabListNamesItsCurrentItem) {
    HWND list = MakeChild(WC_LISTBOX, "", WS_BORDER, 10, 10, 150, 100, 3);
    for (const char* item : {"one", "two", "three"}) SendMessage(list, LB_ADDSTRING, 0, LPARAM(item));
    SendMessage(list, LB_SETCURSEL, 1, 0);
    HWND tabs = MakeChild(WC_TABCONTROL, "", WS_TABSTOP, 10, 150, 300, 100, 4);
    for (const char* text : {"First", "Second"}) {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPTSTR>(text);
        SendMessage(tabs, TCM_INSERTITEM, 9, LPARAM(&item));
    }
    SendMessage(tabs, TCM_SETCURSEL, 0, 0);
    Host().SetAccessibilityListening(true);
    SetFocus(list);
    ASSERT_FALSE(Heard(Event::Kind::Focus).empty());
    EXPECT_EQ(Heard(Event::Kind::Focus).back().node, user::a11y::IdOf(list, 2));
    Key(VK_DOWN);
    EXPECT_EQ(Heard(Event::Kind::Focus).back().node, user::a11y::IdOf(list, 3));
    EXPECT_TRUE(Of(list, 3).states & a11y::Focused);

    SetFocus(tabs);
    EXPECT_EQ(Heard(Event::Kind::Focus).back().node, user::a11y::IdOf(tabs, 1));
    Key(VK_RIGHT);
    EXPECT_EQ(Heard(Event::Kind::Focus).back().node, user::a11y::IdOf(tabs, 2));
    EXPECT_EQ(Of(tabs, 2).name, "Second");
}

// Guards against a slider set out of its range, or moved without the parent hearing of it.
TEST_F(Accessibility, ASlidersValueIsSetInItsRangeAndTold) {
    HWND slider = MakeChild(TRACKBAR_CLASS, "Slider1", WS_TABSTOP, 10, 10, 150, 30, 4);
    SendMessage(slider, TBM_SETRANGE, FALSE, MAKELPARAM(10, 50));
    Node node = Of(slider);
    EXPECT_EQ(node.role, Role::Slider);
    EXPECT_TRUE(node.name.empty()) << "its window text is no caption";
    EXPECT_EQ(node.value.minimum, 10);
    EXPECT_EQ(node.value.maximum, 50);
    ClearNotices();
    ASSERT_TRUE(Provider().SetValue(node.id, 99));
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 50);
    EXPECT_EQ(Count(WM_HSCROLL, TB_THUMBPOSITION), 1);
    EXPECT_EQ(Count(WM_HSCROLL, TB_ENDTRACK), 1);
}

// Guards against a tooltip text that never reaches the control it describes.
TEST_F(Accessibility, ATooltipsTextDescribesItsTool) {
    HWND button = MakeChild(WC_BUTTON, "Save", BS_PUSHBUTTON, 10, 10, 100, 24, 5);
    HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, Parent(), nullptr, nullptr, nullptr);
    TTTOOLINFO info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = Parent();
    info.uId = UINT_PTR(button);
    info.lpszText = const_cast<LPTSTR>("Keeps your work");
    SendMessage(tip, TTM_ADDTOOL, 0, LPARAM(&info));
    EXPECT_EQ(Of(button).description, "Keeps your work");
    EXPECT_EQ(Of(tip).role, Role::ToolTip);
}

// Guards against a tree that keeps windows that went away, or misses ones that came.
TEST_F(Accessibility, ShowingHidingAndDestroyingChangeTheChildrenAndAreAnnounced) {
    Host().SetAccessibilityListening(true);
    HWND first = MakeChild(WC_BUTTON, "First", BS_PUSHBUTTON, 10, 10, 100, 24, 1);
    HWND second = MakeChild(WC_BUTTON, "Second", BS_PUSHBUTTON, 10, 40, 100, 24, 2);
    const NodeId parent = user::a11y::IdOf(Parent());
    auto children = [&] { return Of(Parent()).children; };
    EXPECT_EQ(children(), (std::vector<NodeId>{user::a11y::IdOf(first), user::a11y::IdOf(second)}));
    ASSERT_EQ(Heard(Event::Kind::ChildAdded).size(), 2u);
    EXPECT_EQ(Heard(Event::Kind::ChildAdded)[1].offset, 1);

    Host().ClearAccessibilityEvents();
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(children(), (std::vector<NodeId>{user::a11y::IdOf(second)}));
    ASSERT_EQ(Heard(Event::Kind::ChildRemoved).size(), 1u);
    EXPECT_EQ(Heard(Event::Kind::ChildRemoved)[0].node, parent);
    EXPECT_EQ(Heard(Event::Kind::ChildRemoved)[0].offset, 0);

    Host().ClearAccessibilityEvents();
    const NodeId gone = user::a11y::IdOf(second);
    DestroyWindow(second);
    EXPECT_TRUE(children().empty());
    ASSERT_EQ(Heard(Event::Kind::ChildRemoved).size(), 1u);
    EXPECT_EQ(Heard(Event::Kind::ChildRemoved)[0].child, gone);

    // A node that is gone answers nothing and does nothing.
    Node out;
    EXPECT_FALSE(Provider().Describe(gone, out));
    EXPECT_FALSE(Provider().DoAction(gone, 0));
    EXPECT_FALSE(Provider().GrabFocus(gone));
    EXPECT_FALSE(Provider().Describe(NodeId{0x1234, 0}, out));
    EXPECT_FALSE(Provider().Describe(NodeId{user::a11y::IdOf(first).window, 5}, out)) << "a button has no parts";
}

// Guards against a reader left with an old name or a control it believes usable, or a magnifier left where a
// control was: a new caption is a name change (as read, the marker gone), an edit's new text is text, a move
// is a bounds change, and enabling is a state change.
TEST_F(Accessibility, CaptionsTextAndEnablingChangesAreAnnounced) {
    HWND label = MakeChild(WC_STATIC, "Old", SS_LEFT, 10, 10, 100, 20, 1);
    HWND edit = MakeChild(WC_EDIT, "abc", WS_BORDER, 10, 40, 100, 20, 2);
    Host().SetAccessibilityListening(true);
    SetWindowText(label, "&New");
    ASSERT_EQ(Heard(Event::Kind::NameChanged).size(), 1u);
    EXPECT_EQ(Heard(Event::Kind::NameChanged)[0].node, user::a11y::IdOf(label));
    EXPECT_EQ(Heard(Event::Kind::NameChanged)[0].text, "New");
    SetWindowText(label, "&New");
    EXPECT_EQ(Heard(Event::Kind::NameChanged).size(), 1u) << "the same text is no change";

    SetWindowText(edit, "abXc");
    EXPECT_TRUE(Heard(Event::Kind::NameChanged).size() == 1u) << "an edit's text is not its name";
    ASSERT_EQ(Heard(Event::Kind::TextInserted).size(), 1u);
    EXPECT_EQ(Heard(Event::Kind::TextInserted)[0].offset, 2);
    EXPECT_EQ(Heard(Event::Kind::TextInserted)[0].text, "X");

    MoveWindow(edit, 20, 40, 120, 20, TRUE);
    ASSERT_EQ(Heard(Event::Kind::BoundsChanged).size(), 1u);
    EXPECT_EQ(Heard(Event::Kind::BoundsChanged)[0].node, user::a11y::IdOf(edit));

    EnableWindow(edit, FALSE);
    ASSERT_EQ(Heard(Event::Kind::StateChanged).size(), 1u);
    EXPECT_EQ(Heard(Event::Kind::StateChanged)[0].state, a11y::Enabled);
    EXPECT_FALSE(Heard(Event::Kind::StateChanged)[0].on);
    EXPECT_FALSE(Of(edit).states & a11y::Enabled);
}

// Guards against focus and activation that a reader never hears of.
TEST_F(Accessibility, FocusAndActivationAreAnnounced) {
    HWND button = MakeChild(WC_BUTTON, "Go", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 100, 24, 1);
    Host().SetAccessibilityListening(true);
    ASSERT_TRUE(Provider().GrabFocus(Of(button).id));
    EXPECT_EQ(GetFocus(), button);
    ASSERT_FALSE(Heard(Event::Kind::Focus).empty());
    EXPECT_EQ(Heard(Event::Kind::Focus).back().node, user::a11y::IdOf(button));
    EXPECT_TRUE(Of(button).states & a11y::Focused);

    HWND other = CreateWindowEx(0, "ControlsTestParent", "Other", WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 100, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
    PumpUntilIdle();
    ASSERT_FALSE(Heard(Event::Kind::WindowActivated).empty());
    EXPECT_EQ(Heard(Event::Kind::WindowActivated).back().node, user::a11y::IdOf(other));
    ASSERT_FALSE(Heard(Event::Kind::WindowDeactivated).empty());
    EXPECT_EQ(Heard(Event::Kind::WindowDeactivated).back().node, user::a11y::IdOf(Parent()));
    EXPECT_FALSE(Of(Parent()).states & a11y::Active);
    EXPECT_EQ(Of(other).role, Role::Frame);
}

// Guards against extents handed out in logical pixels on a screen of another density, where a magnifier
// would look in the wrong place.
TEST_F(Accessibility, ExtentsAreInDevicePixelsAtTheWindowsScale) {
    RestartAtScale(1.5);
    RegisterSystemControlClasses();
    HWND top = CreateWindowEx(0, WC_STATIC, "Top", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    HWND button = CreateWindowEx(0, WC_BUTTON, "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100, 24, top,
                                 nullptr, nullptr, nullptr);
    PumpUntilIdle();
    const RECT extents = Of(button).extents;
    EXPECT_EQ(extents.left, 165);
    EXPECT_EQ(extents.top, 165);
    EXPECT_EQ(extents.right, 315);
    EXPECT_EQ(extents.bottom, 201);
    EXPECT_EQ(Provider().NodeAtPoint(NodeId{}, POINT{300, 190}), user::a11y::IdOf(button));
    EXPECT_EQ(Provider().NodeAtPoint(NodeId{}, POINT{320, 190}), user::a11y::IdOf(top));
}

}  // namespace
}  // namespace controls_test

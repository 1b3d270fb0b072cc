// The accessibility tree of the demo's dialogs and what it announces, read through the provider the host was
// handed, as the bus bridge reads it.
#include "demo/pages/ButtonPage.h"
#include "demo/pages/TextPage.h"
#include "platform/user/dialog.h"
#include "support/accessibility.h"
#include "support/main_dialog.h"

namespace {

namespace a11y = host::a11y;
using a11y::Event;
using a11y::Node;
using a11y::NodeId;
using a11y::Role;

class DemoAccessibility : public desktop::MainDialogSession {
protected:
    // The dialog's keys handled as its modal loop handles them.
    void SetUp() override {
        MainDialogSession::SetUp();
        CreateDialog();
        HWND hDlg = Dlg().GetSafeHwnd();
        filter_ = user::AddMessageFilter(
            [hDlg](MSG& msg) { return CWnd::WalkPreTranslateTree(hDlg, &msg) || ::IsDialogMessage(hDlg, &msg); });
    }
    void TearDown() override {
        user::RemoveMessageFilter(filter_);
        MainDialogSession::TearDown();
    }
    void Press(int vk, bool shift = false) {
        host::Modifiers mods;
        mods.shift = shift;
        QueueKey(vk, mods);
        PumpUntilIdle();
    }
    int filter_ = 0;
    desktop::AccessibilityReader Reader() { return desktop::AccessibilityReader(Host()); }
    HWND Item(CWnd& parent, int id) { return ::GetDlgItem(parent.GetSafeHwnd(), id); }
    Node Of(HWND hwnd) {
        const auto node = Reader().Describe(hwnd);
        EXPECT_TRUE(node);
        return node.value_or(Node{});
    }
    CWnd& PageWnd(int index) { return *Dlg().m_tabPages.m_pPages[index]; }
    std::vector<Event> EventsOf(Event::Kind kind) { return Reader().Heard(kind); }
};

// Guards against a desktop that assistive tools see as empty: the application holds the shown main dialog.
TEST_F(DemoAccessibility, TheApplicationHoldsTheMainDialog) {
    const auto app = Reader().Describe(NodeId{});
    ASSERT_TRUE(app);
    EXPECT_EQ(app->role, Role::Application);
    ASSERT_EQ(app->children.size(), 1u) << Reader().Dump(NodeId{});
    const auto dialog = Reader().Describe(app->children[0]);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->role, Role::Dialog);
    EXPECT_EQ(dialog->name, "OrvelButtonDemo");
    EXPECT_TRUE(dialog->states & a11y::Active);
    EXPECT_EQ(dialog->parent, NodeId{});
}

// The controls of every page and of the main dialog: role, name and the states that matter, as a reader
// hears them. Guards against a class answering with the wrong role, a mnemonic left in a name, a caption-less
// control left nameless or named by the wrong label.
struct Expected {
    int page;  // -1: the main dialog
    int id;
    Role role;
    const char* name;
    std::uint32_t states;  // bits that must be set
};

TEST_F(DemoAccessibility, EveryDialogsControlsHaveTheirRoleNameAndStates) {
    const Expected table[] = {
        {-1, IDC_APPLY_NORMAL, Role::CheckBox, "Normal", a11y::Checked | a11y::Focusable},
        {-1, IDC_APPLY_ALLSTATES, Role::CheckBox, "All states", a11y::Checkable},
        {-1, IDC_DISABLE_BACKGROUND, Role::ToggleButton, "Background*", a11y::Checkable},
        {-1, IDC_SAMPLE, Role::PushButton, "I'm a Orvel Button", a11y::Enabled},
        {-1, IDC_USE_BACKSCREEN, Role::ToggleButton, "Use BackScreen", a11y::Checkable},
        {-1, IDC_COPY_AS_CODE, Role::PushButton, "Copy as C++", a11y::Focusable},
        {-1, IDC_TAB, Role::PageTabList, "", a11y::Focusable},
        {0, IDC_BG_SETCOLOR, Role::PushButton, "Set Color", a11y::Showing},
        {1, IDC_TEXT_BOLD, Role::CheckBox, "Bold", a11y::Checkable},
        {1, IDC_TEXT_FONT, Role::ComboBox, "Font", a11y::Expandable},
        {1, IDC_POS_TOP_LEFT, Role::PushButton, "Top left", a11y::Enabled},
        {1, IDC_POS_WRAP_CENTER, Role::PushButton, "Wrapped, centred", a11y::Enabled},
        {2, IDC_BMP_PREV, Role::PushButton, "Previous picture", a11y::Enabled},
        {2, IDC_BMP_TRANSPARENCY, Role::Slider, "Transparency ( 0 invisible )", a11y::Horizontal},
        {2, IDC_BMP_TRANSPARENTMODE, Role::ToggleButton, "No", a11y::Checkable},
        {3, IDC_FOCUS_BACK_RED, Role::Slider, "Red", a11y::Focusable},
        {3, IDC_FOCUS_PICKER, Role::Panel, "Use mouse buttons", a11y::Focusable},
        {3, IDC_FOCUS_TEXT_SIZE, Role::Slider, "Size", a11y::Focusable},
        {4, IDC_BTN_TYPE, Role::ComboBox, "Type", a11y::Expandable},
        {4, IDC_BTN_WIDTH, Role::Slider, "Width", a11y::Focusable},
        {4, IDC_BTN_CORNER_HEIGHT, Role::Slider, "Height", a11y::Focusable},
        {4, IDC_BTN_PREVIEW, Role::Panel, "CheckBox Size and position", a11y::Focusable},
    };
    for (const Expected& e : table) {
        if (e.page >= 0) SelectTab(e.page);
        CWnd& parent = e.page < 0 ? static_cast<CWnd&>(Dlg()) : PageWnd(e.page);
        const Node node = Of(Item(parent, e.id));
        SCOPED_TRACE(testing::Message() << "page " << e.page << ", control " << e.id);
        EXPECT_EQ(node.role, e.role) << desktop::RoleName(node.role);
        EXPECT_EQ(node.name, e.name);
        EXPECT_EQ(node.states & e.states, e.states) << std::hex << node.states;
    }
}

// Guards against a control that a reader cannot name: on the main dialog and on each page, every shown
// control that takes the focus has a role and a non-empty name.
TEST_F(DemoAccessibility, EveryFocusableControlOfEveryPageHasANameAndRole) {
    for (int page = 0; page < 5; ++page) {
        SelectTab(page);
        for (const Node& node : Reader().Subtree(NodeId{})) {
            if (node.id.child || !(node.states & a11y::Focusable) || node.role == Role::PageTabList) continue;
            EXPECT_NE(node.role, Role::Unknown) << Reader().Dump(NodeId{});
            EXPECT_FALSE(node.name.empty()) << "page " << page << ": a nameless " << desktop::RoleName(node.role);
        }
    }
}

// Guards against a tab list without its tabs, or the shown page without the tab's name.
TEST_F(DemoAccessibility, TheTabListHasAPageTabPerPageAndTheShownPageIsNamedByItsTab) {
    SelectTab(2);
    const Node tabs = Of(Dlg().m_tabPages.GetSafeHwnd());
    std::vector<std::string> names;
    for (const NodeId& child : tabs.children)
        if (child.child) {
            const auto tab = Reader().Describe(child);
            ASSERT_TRUE(tab);
            EXPECT_EQ(tab->role, Role::PageTab);
            EXPECT_EQ(bool(tab->states & a11y::Selected), names.size() == 2) << tab->name;
            names.push_back(tab->name);
        }
    EXPECT_EQ(names, (std::vector<std::string>{"Background & Borders", "Text", "Bitmap", "Focus", "Button"}));
    // The tabs come first, then the page they show; each node knows its place.
    ASSERT_EQ(tabs.children.size(), 6u);
    EXPECT_EQ(tabs.children.back(), user::a11y::IdOf(PageWnd(2).GetSafeHwnd()));
    for (std::size_t i = 0; i < tabs.children.size(); ++i)
        EXPECT_EQ(Reader().Describe(tabs.children[i])->indexInParent, int(i));
    EXPECT_EQ(Of(PageWnd(2).GetSafeHwnd()).name, "Bitmap");
    // Choosing a tab from outside switches the page as a click does.
    ASSERT_TRUE(Reader().Provider().SelectChild(tabs.id, 4));
    PumpUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(PageWnd(4).GetSafeHwnd()));
}

// The sample in its five kinds and both checks. Guards against the owner-drawn button reading as a push
// button whatever it acts as, or its check not read from the model.
TEST_F(DemoAccessibility, TheSampleReadsAsItsKindAndCheck) {
    const struct {
        int type;
        BYTE pushLike;
        Role role;
    } kinds[] = {{TYPE_PUSH, 0, Role::PushButton},       {TYPE_RADIO, 0, Role::RadioButton},
                 {TYPE_RADIO, 1, Role::ToggleButton},    {TYPE_CHECKBOX, 0, Role::CheckBox},
                 {TYPE_CHECKBOX, 1, Role::ToggleButton}};
    for (const auto& kind : kinds)
        for (BYTE checked : {0, 1}) {
            Sample().m_nButtonType = kind.type;
            Sample().m_bPushLike = kind.pushLike;
            Sample().m_bChecked = checked;
            const Node node = Of(Sample().GetSafeHwnd());
            SCOPED_TRACE(testing::Message() << "kind " << kind.type << " push-like " << int(kind.pushLike));
            EXPECT_EQ(node.role, kind.role);
            EXPECT_EQ(bool(node.states & a11y::Checked), checked && kind.type != TYPE_PUSH);
            EXPECT_EQ(bool(node.states & a11y::Checkable), kind.type != TYPE_PUSH);
            EXPECT_EQ(node.actions.size(), 1u);
        }
    // Its tooltip is its description.
    Sample().SetTooltipText("Saves the file", RGB(0, 0, 0), RGB(255, 255, 225));
    EXPECT_EQ(Of(Sample().GetSafeHwnd()).description, "Saves the file");
    // A picture-only button reads by the name it was given.
    Sample().m_strText[0] = Sample().m_strText[1] = Sample().m_strText[2] = Sample().m_strText[3] = "";
    Sample().SetAccessibleName("&Save");
    EXPECT_EQ(Of(Sample().GetSafeHwnd()).name, "Save");
}

// Guards against a reader left with the caption the sample had: a new caption is a new name once it shows.
TEST_F(DemoAccessibility, ANewCaptionOnTheSampleIsANameChange) {
    Host().SetAccessibilityListening(true);
    Sample().InvalidateRect(nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_TRUE(EventsOf(Event::Kind::NameChanged).empty()) << "a repaint alone changes no name";
    for (CString& text : Sample().m_strText) text = "&Renamed";
    Sample().InvalidateRect(nullptr, TRUE);
    PumpUntilIdle();
    const std::vector<Event> names = EventsOf(Event::Kind::NameChanged);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].node, user::a11y::IdOf(Sample().GetSafeHwnd()));
    EXPECT_EQ(names[0].text, "Renamed");
}

// The two things a screen reader's user does most: toggle "Bold" through its action, set the width through
// the slider's value. Guards against actions that change the control but not what it stands for.
TEST_F(DemoAccessibility, ActionOnBoldAndValueOnWidthChangeTheSample) {
    SelectTab(1);
    auto& text = Page<CTextPage>(1);
    const Node bold = Of(text.m_chkBold.GetSafeHwnd());
    ASSERT_EQ(bold.actions.size(), 1u);
    ASSERT_TRUE(Reader().Provider().DoAction(bold.id, 0));
    PumpUntilIdle();
    EXPECT_EQ(Sample().m_nTextStyle[0] & TEXTSTYLE_BOLD, UINT(TEXTSTYLE_BOLD));
    EXPECT_TRUE(Of(text.m_chkBold.GetSafeHwnd()).states & a11y::Checked);

    SelectTab(4);
    auto& button = Page<CButtonPage>(4);
    const Node width = Of(button.m_sliderWidth.GetSafeHwnd());
    ASSERT_TRUE(width.interfaces & a11y::HasValue);
    ASSERT_TRUE(Reader().Provider().SetValue(width.id, 60));
    PumpUntilIdle();
    CRect rc;
    Sample().GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 60);
    EXPECT_EQ(Of(Sample().GetSafeHwnd()).extents.right - Of(Sample().GetSafeHwnd()).extents.left, 60);
    EXPECT_EQ(Of(button.m_sliderWidth.GetSafeHwnd()).value.current, 60);
    EXPECT_STREQ(static_cast<LPCTSTR>(user::WindowText(button.m_stWidth.GetSafeHwnd()).c_str()), "60");
}

// Guards against a focus change that a screen reader never hears of, or hears of for the wrong control.
TEST_F(DemoAccessibility, TabAndShiftTabAnnounceTheFocusedControl) {
    Host().SetAccessibilityListening(true);
    for (bool back : {false, true}) {
        for (int step = 0; step < 4; ++step) {
            Host().ClearAccessibilityEvents();
            Press(VK_TAB, back);
            const std::vector<Event> focus = EventsOf(Event::Kind::Focus);
            ASSERT_FALSE(focus.empty()) << "step " << step;
            EXPECT_EQ(focus.back().node, user::a11y::IdOf(::GetFocus()));
            const Node node = Of(::GetFocus());
            EXPECT_FALSE(node.name.empty()) << desktop::RoleName(node.role);
            EXPECT_TRUE(node.states & a11y::Focused);
        }
    }
}

// Guards against check and value changes made from the keyboard going unheard.
TEST_F(DemoAccessibility, SpaceOnACheckBoxAndAnArrowOnASliderAreAnnounced) {
    Host().SetAccessibilityListening(true);
    HWND allStates = Item(Dlg(), IDC_APPLY_ALLSTATES);
    ::SetFocus(allStates);
    Host().ClearAccessibilityEvents();
    Press(VK_SPACE);
    bool checked = false;
    for (const Event& e : EventsOf(Event::Kind::StateChanged))
        if (e.node == user::a11y::IdOf(allStates) && e.state == a11y::Checked) checked = e.on;
    EXPECT_EQ(checked, ::SendMessage(allStates, BM_GETCHECK, 0, 0) == BST_CHECKED);
    EXPECT_FALSE(EventsOf(Event::Kind::StateChanged).empty());

    SelectTab(4);
    HWND width = Page<CButtonPage>(4).m_sliderWidth.GetSafeHwnd();
    ::SetFocus(width);
    Host().ClearAccessibilityEvents();
    Press(VK_LEFT);
    const std::vector<Event> values = EventsOf(Event::Kind::ValueChanged);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].node, user::a11y::IdOf(width));
    EXPECT_EQ(values[0].value, double(::SendMessage(width, TBM_GETPOS, 0, 0)));
}

// Guards against events built while nobody listens: start-up must not pay for them.
TEST_F(DemoAccessibility, NothingIsAnnouncedWhileNobodyListens) {
    Press(VK_TAB);
    SelectTab(3);
    EXPECT_TRUE(Host().AccessibilityEvents().empty());
}

// The colour chooser opened from a page: a modal dialog above the main one, with its grids and pickers.
// Guards against the chooser missing from the tree, or not marked modal while its owner waits.
TEST_F(DemoAccessibility, TheColourChooserIsAModalDialogWithItsParts) {
    Host().SetAccessibilityListening(true);
    std::optional<Node> chooser;
    std::vector<Node> parts;
    bool created = false;
    RunWhenModalIdle([&] {
        for (const Event& e : Host().AccessibilityEvents()) created |= e.kind == Event::Kind::WindowCreated;
        const auto app = Reader().Describe(NodeId{});
        for (const NodeId& top : app->children)
            if (auto node = Reader().Describe(top); node && (node->states & a11y::Modal)) chooser = node;
        if (chooser) parts = Reader().Subtree(chooser->id);
        ::PostMessage(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    ClickCenter(*PageWnd(0).GetDlgItem(IDC_BG_SETCOLOR));
    ASSERT_TRUE(chooser) << "no modal dialog in the tree";
    bool destroyed = false;
    for (const Event& e : EventsOf(Event::Kind::WindowDestroyed)) destroyed |= e.node == chooser->id;
    EXPECT_TRUE(destroyed) << "its closing is heard";
    EXPECT_EQ(Reader().Describe(NodeId{})->children.size(), 1u);
    EXPECT_TRUE(created);
    EXPECT_EQ(chooser->role, Role::Dialog);
    EXPECT_TRUE(chooser->states & a11y::Active);
    int tables = 0, cells = 0;
    for (const Node& n : parts) {
        tables += n.role == Role::Table;
        cells += n.role == Role::TableCell && !n.name.empty();
    }
    EXPECT_EQ(tables, 2) << "the basic and the custom colours";
    EXPECT_EQ(cells, 48 + 16);
}

}  // namespace

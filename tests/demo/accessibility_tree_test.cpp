// The accessibility tree of the demo's dialogs, read through the provider the host was handed.
#include "support/accessibility.h"
#include "support/main_dialog.h"

namespace {

using host::a11y::Node;
using host::a11y::NodeId;
using host::a11y::Role;

class DemoAccessibility : public desktop::MainDialogSession {
protected:
    void SetUp() override {
        MainDialogSession::SetUp();
        CreateDialog();
    }
    desktop::AccessibilityReader Reader() { return desktop::AccessibilityReader(Host()); }
    Node Of(int id) {
        const auto node = Reader().Describe(Dlg().GetDlgItem(id)->GetSafeHwnd());
        EXPECT_TRUE(node) << "control " << id;
        return node.value_or(Node{});
    }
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
    EXPECT_TRUE(dialog->states & host::a11y::Active);
    EXPECT_EQ(dialog->parent, NodeId{});
}

}  // namespace

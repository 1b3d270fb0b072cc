// A screen reader that listens while someone with no plan drives the dialog, and reads the whole tree now and
// then: nothing it asks or hears may crash the program, and the tree it reads must hold together.
#include <gtest/gtest.h>

#include <string>

#include "demo/pages/BackgroundPage.h"
#include "dialog_session.h"
#include "monkey.h"
#include "support/accessibility.h"

namespace reliability {
namespace {

namespace a11y = host::a11y;

class ListeningMonkey : public DialogSession {
protected:
    // Every node below the application: each child names its parent and knows its place; an event names a
    // node that was there when it was announced (a node that is gone since describes nothing, never crashes).
    std::string TreeFault() {
        desktop::AccessibilityReader reader(Host());
        for (const a11y::Node& node : reader.Subtree(a11y::NodeId{})) {
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                const auto child = reader.Describe(node.children[i]);
                if (!child) return "a listed child describes nothing under \"" + node.name + "\"";
                if (!(child->parent == node.id)) return "\"" + child->name + "\" names another parent";
                if (child->indexInParent != int(i)) return "\"" + child->name + "\" is out of its place";
            }
        }
        for (const a11y::Event& e : Host().AccessibilityEvents()) {
            a11y::Node out;
            reader.Provider().Describe(e.node, out);
        }
        Host().ClearAccessibilityEvents();
        return {};
    }
};

// Guards against announcements and descriptions that break under input a test did not plan: stale windows,
// dialogs opened and closed inside a step, controls destroyed by their own notifications.
TEST_F(ListeningMonkey, ReadingTheTreeWhileRandomInputRunsNeverBreaksIt) {
    CreateDialog();
    Host().SetAccessibilityListening(true);
    Monkey monkey(*this, 11);
    monkey.Start();
    for (long i = 0; i < 3000; ++i) {
        monkey.Step(i);
        ASSERT_TRUE(DialogAlive()) << "event " << i << "\n" << monkey.RecentEvents();
        if (i % 25 == 24) {
            const std::string fault = TreeFault();
            ASSERT_TRUE(fault.empty()) << "event " << i << ": " << fault << "\n" << monkey.RecentEvents();
        }
    }
    monkey.Settle();
    monkey.Finish(RGB(1, 2, 3));
    SelectTab(0);
    ClickCenter(Page<CBackgroundPage>(0).m_btnSetColor);  // the chooser it opens takes the pending answer
    EXPECT_TRUE(monkey.Finished());
    EXPECT_TRUE(TreeFault().empty());
}

}  // namespace
}  // namespace reliability

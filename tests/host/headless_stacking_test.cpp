// The virtual screen stacks host windows as a window manager does: a dialog above its owner even when the owner
// is raised, tips and drop-down lists above every framed window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/headless.h"

namespace {

TEST(HeadlessStackingTest, DialogsStayAboveTheirOwnersAndPopupsAboveEveryFramedWindow) {
    host::HeadlessHost screen;
    auto make = [&](host::WindowKind kind, host::WindowId owner) {
        host::WindowDesc d;
        d.rect = RECT{0, 0, 10, 10};
        d.kind = kind;
        d.owner = owner;
        return screen.CreateWindow(d);
    };
    const host::WindowId main = make(host::WindowKind::Normal, 0);
    const host::WindowId tip = make(host::WindowKind::Tooltip, main);
    const host::WindowId chooser = make(host::WindowKind::Dialog, main);
    const host::WindowId other = make(host::WindowKind::Normal, 0);
    using Stack = std::vector<host::WindowId>;
    EXPECT_EQ(screen.Windows(), (Stack{main, chooser, other, tip})) << "a tip made first stays above later windows";
    screen.RaiseWindow(main);
    EXPECT_EQ(screen.Windows(), (Stack{other, main, chooser, tip})) << "the owner raised takes its dialog along";
    screen.RaiseWindow(other);
    screen.RaiseWindow(tip);
    EXPECT_EQ(screen.Windows(), (Stack{main, chooser, other, tip}));
    EXPECT_EQ(screen.Owner(chooser), main);
    EXPECT_EQ(screen.Kind(tip), host::WindowKind::Tooltip);
}

}  // namespace

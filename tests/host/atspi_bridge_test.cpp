// The accessibility bridge on a bus of its own: a private dbus-daemon, the bridge serving a small fake tree, and
// a client asking it what assistive tools ask. Skipped where dbus-daemon or libdbus is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/atspi_bridge.h"
#include "platform/host/atspi_discovery.h"
#include "platform/host/atspi_text.h"
#include "platform/host/dbus_message.h"

// Handed to posix_spawn below, so the daemon runs with the test's own environment.
extern char** environ;

namespace {

using host::a11y::Node;
using host::a11y::NodeId;
namespace a11y = host::a11y;
namespace atspi = host::atspi;
namespace dbus = host::dbus;

// The application, a dialog (window 7) holding a button (window 9) and a slider (window 11).
class FakeTree final : public a11y::Provider {
public:
    // The bridge learns of a node only through here. A false return means the node does not exist,
    // which the tests see as an error reply, or as the defunct state from GetState.
    bool Describe(NodeId id, Node& out) override {
        out.id = id;
        if (id.IsApplication()) {
            out.role = a11y::Role::Application;
            out.children = {NodeId{7, 0}};
            return true;
        }
        if (id == NodeId{7, 0}) {
            out.role = a11y::Role::Dialog;
            out.name = dialogName;
            out.children = {NodeId{9, 0}, NodeId{11, 0}};
            out.states = a11y::Enabled | a11y::Showing | a11y::Visible | a11y::Active;
            out.extents = RECT{100, 50, 400, 350};
            return true;
        }
        // With buttonGone set, this falls through to the final false while the dialog still lists
        // node 9 among its children, as when a window dies between two calls of a client.
        if (id == NodeId{9, 0} && !buttonGone) {
            out.parent = NodeId{7, 0};
            out.role = a11y::Role::CheckBox;
            out.name = "Bold";
            out.states = a11y::Enabled | a11y::Focusable | a11y::Checkable | (checked ? a11y::Checked : 0u);
            out.interfaces = a11y::HasAction;
            // One action, so index 0 is the one valid index; the test's index 3 is out of range.
            out.actions = {"toggle"};
            out.extents = RECT{110, 60, 190, 80};
            out.labelledBy = {NodeId{11, 0}};
            return true;
        }
        if (id == NodeId{11, 0}) {
            out.parent = NodeId{7, 0};
            out.indexInParent = 1;
            out.role = a11y::Role::Slider;
            out.interfaces = a11y::HasValue;
            // The third number is the live one: what SetValue stores is what the next CurrentValue
            // read returns.
            out.value = a11y::Value{0, 200, value, 1};
            return true;
        }
        return false;
    }
    NodeId NodeAtPoint(NodeId within, POINT) override { return within; }
    // The index is recorded on each call, so an empty `actions` proves that the bridge has not run
    // the action itself.
    bool DoAction(NodeId id, int index) override {
        actions.push_back(index);
        checked = !checked;
        return id == NodeId{9, 0};
    }
    // The range matches the 0 to 200 given in Describe. 120 is stored; 500 is refused, leaves
    // `value` as it was and reaches the client as an error.
    bool SetValue(NodeId, double v) override {
        if (v < 0 || v > 200) return false;
        value = v;
        return true;
    }
    bool GrabFocus(NodeId) override { return false; }
    bool SetCaret(NodeId, int) override { return false; }
    bool SetSelection(NodeId, int, int) override { return false; }
    bool SetText(NodeId, const std::string&) override { return false; }
    bool InsertText(NodeId, int, const std::string&) override { return false; }
    bool DeleteText(NodeId, int, int) override { return false; }
    bool SelectChild(NodeId, int) override { return false; }

    std::string dialogName = "Settings";
    bool checked = false;
    bool buttonGone = false;
    double value = 90;
    std::vector<int> actions;
};

// Two connections to one private daemon: the bridge answers on the first, and client_ asks on the
// second through Call. Tests change tree_ directly, and the next call sees the change because the
// bridge holds a pointer to it.
class BridgeOnABus : public ::testing::Test {
protected:
    // A skip or a failed ASSERT returns from here at once, but gtest still runs TearDown, so each
    // member must keep a default that TearDown can recognise as "not made".
    void SetUp() override {
        lib_ = dbus::Load();
        if (!lib_) GTEST_SKIP() << "libdbus-1.so.3 is not installed";
        if (access("/usr/bin/dbus-daemon", X_OK) != 0) GTEST_SKIP() << "dbus-daemon is not installed";
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The pipe's write end becomes the daemon's descriptor 1, the one that --print-address=1
        // names.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its notes on limits it cannot raise
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"), const_cast<char*>("--print-address=1"), nullptr};
        ASSERT_EQ(posix_spawn(&daemon_, "/usr/bin/dbus-daemon", &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end. While it stays open, a daemon that exits
        // without printing would never give end of file, and the read loop below would hang.
        close(out[1]);
        // The daemon prints its address once it takes connections.
        std::string address;
        // Read byte by byte up to the newline. End of file also ends the loop, and an address left
        // empty then fails the check below.
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') address += c;
        close(out[0]);
        ASSERT_FALSE(address.empty()) << "dbus-daemon printed no address";
        std::string problem;
        DBusConnection* server = atspi::ConnectTo(*lib_, address, problem);
        ASSERT_NE(server, nullptr) << problem;
        client_ = atspi::ConnectTo(*lib_, address, problem);
        ASSERT_NE(client_, nullptr) << problem;
        // The server connection goes to the bridge and the fixture keeps no pointer to it; "Fake"
        // is the name the root node reports.
        bridge_ = std::make_unique<atspi::Bridge>(*lib_, server, "Fake");
        bridge_->SetProvider(&tree_);
        // The client addresses the bridge by this unique name, so no well-known name has to be
        // claimed on the bus.
        name_ = lib_->dbus_bus_get_unique_name(server);
    }
    void TearDown() override {
        // The bridge goes first, while the daemon still runs and tree_ still exists. Left to the
        // destructor it would outlive tree_, because members are destroyed in reverse order of
        // declaration.
        bridge_.reset();
        if (client_) {
            lib_->dbus_connection_close(client_);
            lib_->dbus_connection_unref(client_);
        }
        // After a skip daemon_ is still 0, and kill with pid 0 would signal the test's whole
        // process group. The waitpid reaps the child so that no zombie is left.
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
        }
    }

    // A call from the client, answered while the bridge pumps on this thread, as the program's loop would.
    DBusMessage* Call(const std::string& path, const char* iface, const char* member,
                      const std::function<void(dbus::Writer&)>& args = {}) {
        // `iface` may be null: the message then names no interface, and the bridge has to find the
        // member itself.
        DBusMessage* call = lib_->dbus_message_new_method_call(name_.c_str(), path.c_str(), iface, member);
        // An empty function tests false, and the call goes out without arguments.
        if (args) {
            dbus::Writer w(*lib_, call);
            args(w);
        }
        // Only the flag is read while the thread runs. `reply` and `error` are plain variables,
        // touched here again only after the join.
        std::atomic<bool> done{false};
        DBusMessage* reply = nullptr;
        DBusError error;
        lib_->dbus_error_init(&error);
        // The blocking send needs a thread of its own: the bridge answers only when Pump runs, so
        // one thread doing both would wait for itself. The 10000 ms limit ends the wait if no
        // answer comes.
        std::thread asker([&] {
            reply = lib_->dbus_connection_send_with_reply_and_block(client_, call, 10000, &error);
            done = true;
        });
        while (!done) {
            bridge_->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        asker.join();
        lib_->dbus_message_unref(call);
        // An error answer comes back as the error, not as a message.
        lastWasError_ = !reply && lib_->dbus_error_is_set(&error);
        lib_->dbus_error_free(&error);
        // The fixture keeps the reference, so the returned pointer and the Readers made from it
        // stay usable until the test ends, and callers must not unref it.
        replies_.emplace_back(reply, [this](DBusMessage* m) {
            if (m) lib_->dbus_message_unref(m);
        });
        return reply;
    }
    // An empty string means success. For a null reply the answer comes from lastWasError_, which
    // belongs to the latest Call, so ask before making another one.
    std::string ErrorOf(DBusMessage* reply) {
        if (!reply) return lastWasError_ ? "error" : "no reply";
        return "";
    }
    // Gives a property as text so that tests can compare strings. `signature` picks how the
    // variant is read: "s", "i" or "d", and anything else is taken as an (so) reference. A failed
    // call gives "<error>", which matches no expected value.
    std::string Property(const std::string& path, const char* iface, const char* name, const char* signature) {
        DBusMessage* reply = Call(path, "org.freedesktop.DBus.Properties", "Get",
                                  [&](dbus::Writer& w) { w.Str(iface).Str(name); });
        if (!ErrorOf(reply).empty()) return "<" + ErrorOf(reply) + ">";
        dbus::Reader v = dbus::Reader(*lib_, reply).Recurse();
        if (std::string(signature) == "s") return v.Str();
        if (std::string(signature) == "i") return std::to_string(v.I32());
        // The fraction is cut off: 90.0 becomes "90".
        if (std::string(signature) == "d") return std::to_string(int(v.Double()));
        dbus::Reader ref = v.Recurse();
        const std::string bus = ref.Str();
        // Unique names are handed out by the daemon, so the bridge's own is written as "us" to
        // give a fixed text, such as "us /org/a11y/atspi/accessible/7_0". Other bus names stay as
        // they are.
        return (bus == name_ ? "us" : bus) + " " + ref.Str();
    }

    const dbus::Library* lib_ = nullptr;
    pid_t daemon_ = 0;
    DBusConnection* client_ = nullptr;
    std::unique_ptr<atspi::Bridge> bridge_;
    std::string name_;
    FakeTree tree_;
    bool lastWasError_ = false;
    // Declared last and so destroyed first, while lib_, which the deleters use, is still there.
    std::vector<std::unique_ptr<DBusMessage, std::function<void(DBusMessage*)>>> replies_;
};

constexpr char kRoot[] = "/org/a11y/atspi/accessible/root";
// The path ends in the two numbers of the NodeId joined by an underscore: NodeId{9, 0} gives 9_0.
constexpr char kButton[] = "/org/a11y/atspi/accessible/9_0";
constexpr char kSlider[] = "/org/a11y/atspi/accessible/11_0";
constexpr char kAccessible[] = "org.a11y.atspi.Accessible";

TEST_F(BridgeOnABus, TheTreeIsReadAsAssistiveToolsReadIt) {
    // The application's children, and theirs.
    DBusMessage* reply = Call(kRoot, kAccessible, "GetChildren");
    ASSERT_EQ(ErrorOf(reply), "");
    dbus::Reader list = dbus::Reader(*lib_, reply).Recurse();
    // Entering the struct also moves `list` past it, so AtEnd below proves that the application
    // has exactly one child.
    dbus::Reader first = list.Recurse();
    EXPECT_EQ(first.Str(), name_);
    EXPECT_EQ(first.Str(), "/org/a11y/atspi/accessible/7_0");
    EXPECT_TRUE(list.AtEnd());
    EXPECT_EQ(Property("/org/a11y/atspi/accessible/7_0", kAccessible, "ChildCount", "i"), "2");

    // Name, role, parent, index, interfaces, states, relations of one node.
    EXPECT_EQ(Property(kButton, kAccessible, "Name", "s"), "Bold");
    EXPECT_EQ(Property(kButton, kAccessible, "Parent", "(so)"), "us /org/a11y/atspi/accessible/7_0");
    // The root's parent lives on another bus name, so the text does not begin with "us".
    EXPECT_EQ(Property(kRoot, kAccessible, "Parent", "(so)"),
              "org.a11y.atspi.Registry /org/a11y/atspi/accessible/root");
    EXPECT_EQ(Property(kRoot, kAccessible, "Name", "s"), "Fake");
    EXPECT_EQ(dbus::Reader(*lib_, Call(kButton, kAccessible, "GetRole")).U32(), 7u);  // check box
    EXPECT_EQ(dbus::Reader(*lib_, Call(kSlider, kAccessible, "GetIndexInParent")).I32(), 1);
    std::vector<std::string> interfaces;
    // Each Str steps to the next element, which is what ends the loop.
    for (dbus::Reader r = dbus::Reader(*lib_, Call(kButton, kAccessible, "GetInterfaces")).Recurse(); !r.AtEnd();)
        interfaces.push_back(r.Str());
    EXPECT_EQ(interfaces, (std::vector<std::string>{kAccessible, "org.a11y.atspi.Component", "org.a11y.atspi.Action"}));
    dbus::Reader words = dbus::Reader(*lib_, Call(kButton, kAccessible, "GetState")).Recurse();
    // The states come as two 32-bit words, low one first. The declarators are evaluated left to
    // right, so their order must match the order on the wire.
    const std::uint32_t low = words.U32(), high = words.U32();
    // The fake sets enabled, focusable and checkable; sensitive is added by the bridge. Showing
    // and visible are not set for this node, so their bits must be absent.
    EXPECT_EQ(low, (1u << 8) | (1u << 11) | (1u << 24));  // enabled, focusable, sensitive
    // State 41 lies in the second word, at bit 41 - 32 = 9.
    EXPECT_EQ(high, 1u << (41 - 32));                     // checkable
    dbus::Reader relations = dbus::Reader(*lib_, Call(kButton, kAccessible, "GetRelationSet")).Recurse();
    dbus::Reader relation = relations.Recurse();
    EXPECT_EQ(relation.U32(), 2u);  // labelled by
    // After the relation's number comes an array of references: the first Recurse enters the
    // array, the second its first (so) struct.
    dbus::Reader target = relation.Recurse().Recurse();
    EXPECT_EQ(target.Str(), name_);
    EXPECT_EQ(target.Str(), kSlider);

    // Extents on the screen and in the top-level window.
    dbus::Reader screen = dbus::Reader(*lib_, Call(kButton, "org.a11y.atspi.Component", "GetExtents", [](auto& w) {
                              w.U32(0);
                          })).Recurse();
    // A braced list is evaluated left to right, so the reads give x, y, width and height in order.
    // RECT{110, 60, 190, 80} becomes 110, 60, 190 - 110 = 80 and 80 - 60 = 20.
    EXPECT_EQ(std::vector<int>({screen.I32(), screen.I32(), screen.I32(), screen.I32()}),
              std::vector<int>({110, 60, 80, 20}));
    dbus::Reader window = dbus::Reader(*lib_, Call(kButton, "org.a11y.atspi.Component", "GetExtents", [](auto& w) {
                              w.U32(1);
                          })).Recurse();
    // Relative to the dialog, whose corner is at 100, 50: 110 - 100 = 10 and 60 - 50 = 10.
    EXPECT_EQ(std::vector<int>({window.I32(), window.I32()}), std::vector<int>({10, 10}));
}

TEST_F(BridgeOnABus, ActionsAreDoneAfterTheirAnswerAndValuesAreSet) {
    DBusMessage* reply = Call(kButton, "org.a11y.atspi.Action", "DoAction", [](auto& w) { w.I32(0); });
    EXPECT_TRUE(dbus::Reader(*lib_, reply).Bool());
    // The bridge only queues the action and answers true; running it is left to whoever calls
    // TakeActions.
    EXPECT_TRUE(tree_.actions.empty()) << "the action ran inside the call, before its answer went out";
    const auto actions = bridge_->TakeActions();
    // This has to stop the test, since front() on an empty list is undefined.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions.front().first, (NodeId{9, 0}));
    // An index out of range is answered with false, not with an error. TakeActions emptied the
    // queue above, so the check that follows shows index 3 was never queued.
    EXPECT_FALSE(dbus::Reader(*lib_, Call(kButton, "org.a11y.atspi.Action", "DoAction", [](auto& w) {
                     w.I32(3);
                 })).Bool());
    EXPECT_TRUE(bridge_->TakeActions().empty());

    EXPECT_EQ(Property(kSlider, "org.a11y.atspi.Value", "CurrentValue", "d"), "90");
    // Set takes the interface, the property name and the value in a variant; Close ends the
    // variant.
    EXPECT_EQ(ErrorOf(Call(kSlider, "org.freedesktop.DBus.Properties", "Set", [](dbus::Writer& w) {
                  w.Str("org.a11y.atspi.Value").Str("CurrentValue").OpenVariant("d").Double(120).Close();
              })),
              "");
    EXPECT_EQ(tree_.value, 120);
    EXPECT_EQ(ErrorOf(Call(kSlider, "org.freedesktop.DBus.Properties", "Set", [](dbus::Writer& w) {
                  w.Str("org.a11y.atspi.Value").Str("CurrentValue").OpenVariant("d").Double(500).Close();
              })),
              "error");
    EXPECT_EQ(tree_.value, 120);
}

TEST_F(BridgeOnABus, WhatIsGoneOrWrongIsAnErrorNotACrash) {
    tree_.buttonGone = true;
    EXPECT_EQ(ErrorOf(Call(kButton, kAccessible, "GetRole")), "error");
    dbus::Reader defunct = dbus::Reader(*lib_, Call(kButton, kAccessible, "GetState")).Recurse();
    // A vanished node still answers GetState, with the defunct bit 6 alone in the low word, while
    // its other calls fail.
    EXPECT_EQ(defunct.U32(), 1u << 6);
    // Paths that name no node, an interface the node lacks, arguments of the wrong type, a child out of range.
    for (const char* path : {"/org/a11y/atspi/accessible/x_0", "/org/a11y/atspi/accessible/0_0",
                             "/org/a11y/atspi/accessible/99999999999999999999999_1", "/org/a11y/atspi/elsewhere",
                             "/elsewhere"})
        EXPECT_EQ(ErrorOf(Call(path, kAccessible, "GetRole")), "error") << path;
    // The slider offers HasValue but no text, so even well-formed arguments are refused.
    EXPECT_EQ(ErrorOf(Call(kSlider, "org.a11y.atspi.Text", "GetText", [](auto& w) { w.I32(0).I32(-1); })), "error");
    EXPECT_EQ(ErrorOf(Call(kRoot, kAccessible, "GetChildAtIndex", [](auto& w) { w.I32(5); })), "error");
    EXPECT_EQ(ErrorOf(Call(kRoot, kAccessible, "GetChildAtIndex", [](auto& w) { w.Str("five"); })), "error");
    // A window's text that is not UTF-8 (libdbus would end the process on it) goes out repaired.
    tree_.dialogName = std::string("Caf\xC3 \xFF\xED\xA0\x80ok \xE2\x82\xAC");
    // The lone C3 becomes one U+FFFD and the space after it survives. FF gives one more, and ED A0
    // 80, an encoded surrogate, gives one for each of its three bytes, so four stand before "ok".
    // The valid E2 82 AC passes through as the euro sign.
    EXPECT_EQ(Property("/org/a11y/atspi/accessible/7_0", kAccessible, "Name", "s"),
              "Caf\uFFFD \uFFFD\uFFFD\uFFFD\uFFFDok \u20AC");
    // The cache every client asks for first is there, and empty.
    DBusMessage* items = Call("/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems");
    ASSERT_EQ(ErrorOf(items), "");
    // The signature belongs to the message even when the array holds nothing, so the item layout
    // can be checked without any items.
    EXPECT_STREQ(lib_->dbus_message_get_signature(items), "a((so)(so)(so)iiassusau)");
}

TEST_F(BridgeOnABus, ACallNamingNoInterfaceFindsItsMethodAndWrongArgumentsAreRefused) {
    // Without an interface, a member is looked for in Accessible first: its attributes, not the Text ones.
    dbus::Reader attributes = dbus::Reader(*lib_, Call(kButton, nullptr, "GetAttributes")).Recurse();
    ASSERT_FALSE(attributes.AtEnd());
    dbus::Reader entry = attributes.Recurse();
    EXPECT_EQ(entry.Str(), "toolkit");
    EXPECT_EQ(entry.Str(), "Orvel");
    EXPECT_EQ(dbus::Reader(*lib_, Call(kButton, nullptr, "GetRole")).U32(), 7u);
    // Accessible offers Name as a property and not as a GetName method, so the search goes on to
    // Action, where index 0 is "toggle".
    EXPECT_EQ(dbus::Reader(*lib_, Call(kButton, nullptr, "GetName", [](auto& w) { w.I32(0); })).Str(), "toggle");
    EXPECT_EQ(dbus::Reader(*lib_, Call(kButton, nullptr, "Introspect")).Str(),
              "<node><interface name=\"org.a11y.atspi.Accessible\"/><interface name=\"org.a11y.atspi.Component\"/>"
              "<interface name=\"org.a11y.atspi.Action\"/></node>");
    EXPECT_TRUE(dbus::Reader(*lib_, Call(kButton, nullptr, "DoAction", [](auto& w) { w.I32(0); })).Bool());
    EXPECT_EQ(bridge_->TakeActions().size(), 1u);

    // A member that no interface has, or that the named interface lacks, is an error.
    EXPECT_EQ(ErrorOf(Call(kButton, nullptr, "Frobnicate")), "error");
    // GetRole exists in Accessible, but a named interface confines the search to that interface.
    EXPECT_EQ(ErrorOf(Call(kButton, "org.a11y.atspi.Action", "GetRole")), "error");
    EXPECT_EQ(ErrorOf(Call(kSlider, "org.a11y.atspi.Value", "GetRole")), "error");

    // Arguments of another type: refused, and nothing is done.
    EXPECT_EQ(ErrorOf(Call(kButton, "org.a11y.atspi.Action", "DoAction", [](auto& w) { w.Str("0"); })), "error");
    EXPECT_TRUE(bridge_->TakeActions().empty());
    EXPECT_EQ(ErrorOf(Call(kButton, "org.a11y.atspi.Component", "GetExtents", [](auto& w) { w.Str("0"); })), "error");
    // The same call with the right type succeeds, so the refusal above was about the type.
    EXPECT_EQ(ErrorOf(Call(kButton, "org.a11y.atspi.Component", "GetExtents", [](auto& w) { w.U32(0); })), "");
}

TEST_F(BridgeOnABus, EventsGoOutAsTheBusSignals) {
    // With a null error argument libdbus sends the request without waiting for the daemon's
    // answer, so the call on the next line is needed to know that it was handled.
    lib_->dbus_bus_add_match(client_, "type='signal',interface='org.a11y.atspi.Event.Object'", nullptr);
    Call(kRoot, kAccessible, "GetRole");  // the match is in place once a call has gone round
    a11y::Event event;
    event.kind = a11y::Event::Kind::StateChanged;
    event.node = NodeId{9, 0};
    event.state = a11y::Checked;
    event.on = true;
    bridge_->Notify(event);
    DBusMessage* signal = nullptr;
    // At most 1000 waits of 10 ms, about ten seconds, before the test gives up.
    for (int tries = 0; tries < 1000 && !signal; ++tries) {
        lib_->dbus_connection_read_write(client_, 10);
        // The queue is drained completely: the first StateChanged is kept and every other message
        // is released here.
        while (DBusMessage* m = lib_->dbus_connection_pop_message(client_)) {
            if (!signal && lib_->dbus_message_is_signal(m, "org.a11y.atspi.Event.Object", "StateChanged")) signal = m;
            else lib_->dbus_message_unref(m);
        }
    }
    ASSERT_NE(signal, nullptr) << "no StateChanged signal came";
    EXPECT_STREQ(lib_->dbus_message_get_path(signal), kButton);
    EXPECT_STREQ(lib_->dbus_message_get_signature(signal), "siiva{sv}");
    dbus::Reader body(*lib_, signal);
    EXPECT_EQ(body.Str(), "checked");
    EXPECT_EQ(body.I32(), 1);
    // This message came from the queue and not through Call, so replies_ does not hold it and it
    // must be released by hand.
    lib_->dbus_message_unref(signal);
}

TEST(AtspiPaths, NodesAndPathsGoBothWays) {
    // The third id needs more than 32 bits, so a path parser that narrows the first number would
    // fail here.
    for (NodeId id : {NodeId{}, NodeId{7, 0}, NodeId{0x3100000001000000ull, 0}, NodeId{7, 12}})
        EXPECT_EQ(atspi::PathNode(atspi::NodePath(id)), id);
    // Each path breaks one rule: a missing number or underscore, or another prefix. 4294967296 is
    // 2^32, one too many for the second number, and 18446744073709551616 is 2^64, one too many for
    // the first.
    for (const char* bad : {"/org/a11y/atspi/accessible/", "/org/a11y/atspi/accessible/7", "/org/a11y/atspi/accessible/7_",
                            "/org/a11y/atspi/accessible/_1", "/org/a11y/atspi/accessible/7_4294967296",
                            "/org/a11y/atspi/accessible/18446744073709551616_0", "/other/7_0"})
        EXPECT_FALSE(atspi::PathNode(bad).has_value()) << bad;
}

TEST(AtspiText, PiecesCountCodePoints) {
    const std::string text = "Grüße aus\nKöln";  // two lines; ü, ß and ö are two bytes each
    // "Grüße " is 6 code points, "aus\n" 4 and "Köln" 4, so 14 in 17 bytes. An offset counted in
    // bytes would go wrong from the ß onwards.
    EXPECT_EQ(atspi::CodePointCount(text), 14);
    EXPECT_EQ(atspi::CodePointRange(text, 2, 5), "üße");
    // An end of -1 means up to the end of the text.
    EXPECT_EQ(atspi::CodePointRange(text, 10, -1), "Köln");
    struct Case {
        int offset;
        unsigned granularity;
        std::string text;
        int start, end;
    };
    // Granularity 0 is a character, 1 a word and 3 a line. A word piece includes the white space
    // after it: offset 7 is the "u" of "aus", and its piece runs from 6 to 10 with the newline.
    // Offset 14 is the end of the text and gives an empty piece at 14.
    for (const Case& c : {Case{2, 0, "ü", 2, 3}, Case{1, 1, "Grüße ", 0, 6}, Case{7, 1, "aus\n", 6, 10},
                          Case{3, 3, "Grüße aus\n", 0, 10}, Case{12, 3, "Köln", 10, 14}, Case{14, 0, "", 14, 14}}) {
        const atspi::TextPiece p = atspi::PieceAt(text, c.offset, c.granularity);
        EXPECT_EQ(p.text, c.text) << c.offset << "/" << c.granularity;
        EXPECT_EQ(p.start, c.start) << c.offset << "/" << c.granularity;
        EXPECT_EQ(p.end, c.end) << c.offset << "/" << c.granularity;
    }
    // The last argument picks the neighbour: -1 gives the piece before the one holding the offset,
    // 1 the piece after it.
    EXPECT_EQ(atspi::PieceByBoundary(text, 7, 1, -1).text, "Grüße ");
    EXPECT_EQ(atspi::PieceByBoundary(text, 1, 1, 1).text, "aus\n");
    EXPECT_EQ(atspi::PieceAt(text, 99, 0).text, "");
}

}  // namespace

// The program's accessibility tree on one connection to the accessibility bus: every node the provider
// describes is an object there, answering the bus's interfaces from the provider, and every event the window
// floor announces goes out as the bus's signal. Everything here runs on the user-interface thread.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/accessibility.h"
#include "platform/host/dbus_library.h"
#include "platform/host/dbus_message.h"

namespace host::atspi {

// Where a node is on the bus: the application at the root path, every other node at a path of its ids.
std::string NodePath(a11y::NodeId id);
std::optional<a11y::NodeId> PathNode(const std::string& path);

class Bridge {
public:
    // `connection` is open and registered on the bus; the bridge owns it from now on and says it is there to
    // the bus's registry. `name` names the application where the provider does not.
    Bridge(const dbus::Library& lib, DBusConnection* connection, std::string name);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    void SetProvider(a11y::Provider* provider) { provider_ = provider; }

    // Reads and answers whatever has come, and writes what is waiting, without waiting for anything. False
    // once the connection is lost.
    bool Pump();
    // The actions asked for since the last call, to be done now that their calls are answered.
    std::deque<std::pair<a11y::NodeId, int>> TakeActions();
    // Sends the event as the bus's signals (written at once where the socket takes it).
    void Notify(const a11y::Event& event);
    // What is left to write because the socket did not take it yet, in bytes.
    long WaitingToWrite();
    int Descriptor();
    // True while the bridge answers a call: a provider call it made is running, and the bridge must stay.
    bool Answering() const { return dispatching_; }

private:
    static DBusHandlerResult OnMessage(DBusConnection*, DBusMessage* message, void* self);
    DBusHandlerResult Handle(DBusMessage* call);
    DBusMessage* AnswerCache(DBusMessage* call, const std::string& member);
    DBusMessage* Answer(DBusMessage* call, a11y::NodeId id, const std::string& iface, const std::string& member);
    DBusMessage* AnswerMethod(DBusMessage* call, a11y::NodeId id, const a11y::Node& node, const std::string& iface,
                              const std::string& member, dbus::Reader& in);
    // One handler for each interface's methods: true where the member is one of them and is answered.
    struct Asked;
    bool AnswerIntrospectable(Asked& a);
    bool AnswerAccessible(Asked& a);
    bool AnswerApplication(Asked& a);
    bool AnswerComponent(Asked& a);
    void AnswerPoint(Asked& a);
    bool AnswerAction(Asked& a);
    bool AnswerTextContents(Asked& a);
    bool AnswerTextSelection(Asked& a);
    bool AnswerTextLayout(Asked& a);
    bool AnswerEditableText(Asked& a);
    bool AnswerSelection(Asked& a);
    POINT Origin(a11y::NodeId id, const a11y::Node& node, std::uint32_t coordType);
    DBusMessage* AnswerProperties(DBusMessage* call, a11y::NodeId id, const a11y::Node& node, const std::string& member);
    bool Describe(a11y::NodeId id, a11y::Node& out);
    void Send(DBusMessage* message);
    void Signal(a11y::NodeId id, const char* iface, const char* member, const std::string& detail, int detail1,
                int detail2, const std::function<void(dbus::Writer&)>& value = {});

    const dbus::Library& lib_;
    DBusConnection* connection_;
    std::string uniqueName_;
    std::string name_;
    a11y::Provider* provider_ = nullptr;
    int applicationId_ = 0;
    bool dispatching_ = false;
    // Actions asked for over the bus, done once the call is answered: an action may open a modal dialog,
    // whose own loop must be able to answer the bus while it runs.
    std::deque<std::pair<a11y::NodeId, int>> actions_;
};

}  // namespace host::atspi

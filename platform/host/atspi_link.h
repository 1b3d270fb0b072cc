// The program's link to the accessibility bus: finds the bus, follows whether accessibility is switched on,
// and keeps the bridge (atspi_bridge.h) on the user-interface thread while it is.
//
// Nothing happens before Begin, which the host calls once the first frame is on the screen and the program
// waits for input. Where neither the X root window names an accessibility bus nor a session bus runs, Begin
// does nothing at all. Otherwise one thread of ours does the slow part (asking the session bus whether
// accessibility is on and where its bus is, connecting, watching the switch) and then only waits: on the
// accessibility bus's descriptor, to wake the user-interface thread when a message comes, and on the session
// bus, for the switch. Every message of the accessibility bus is read and answered on the user-interface
// thread (OnWake); the thread never touches the tree.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host/accessibility.h"
#include "platform/host/dbus_library.h"

namespace host::atspi {

class Bridge;

class Link {
public:
    // `wake` asks the user-interface thread to call OnWake soon; it is called from the link's thread.
    // `name` names the application on the bus.
    Link(std::function<void()> wake, std::string name);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Once. `rootWindowAddress` is the accessibility bus's address that the X root window names, or "".
    void Begin(const std::string& rootWindowAddress);
    bool Begun() const { return begun_; }

    // On the user-interface thread, after a wake.
    void OnWake();

    void SetProvider(a11y::Provider* provider);
    bool Listening() const { return bridge_ != nullptr; }
    void Notify(const a11y::Event& event);

private:
    // The link's thread, in its phases.
    struct Watch;
    struct Waited;
    void Run(std::string rootWindowAddress);
    void StartWatching(Watch& w);
    void FollowSwitch(Watch& w);
    bool WaitForAnything(Watch& w, Waited& waited);
    bool ReadCommands(Watch& w);
    void ReadSession(Watch& w);
    void Hand(DBusConnection* connection);
    void Tell(char command);
    void DropBridge(const char* why);

    std::function<void()> wake_;
    std::string name_;
    bool begun_ = false;
    bool dropAsked_ = false;  // the bus stopped reading while the bridge was answering: drop it after
    const dbus::Library* lib_ = nullptr;
    a11y::Provider* provider_ = nullptr;
    std::unique_ptr<Bridge> bridge_;
    int commands_[2] = {-1, -1};  // to the thread: 'r' wait to read, 'w' to read or write, 'x' connection gone, 'q' end
    std::thread thread_;
    std::mutex mutex_;
    std::deque<DBusConnection*> handed_;  // from the thread: new connections, and nullptr for "switched off"
};

}  // namespace host::atspi

// Where the accessibility bus is and whether accessibility is switched on, as the session bus tells: the bus
// launcher owns org.a11y.Bus there, gives the accessibility bus's address, and keeps the switch in its
// org.a11y.Status properties (IsEnabled, ScreenReaderEnabled). Blocking calls, made on the link's thread.
#pragma once

#include <string>

#include "platform/host/dbus_library.h"

namespace host::atspi {

// The session bus, or nullptr where none is set for the program (nothing is started to find one).
DBusConnection* OpenSessionBus(const dbus::Library& lib);

struct Status {
    bool launcher = false;  // somebody owns org.a11y.Bus
    bool enabled = false;   // IsEnabled or ScreenReaderEnabled
};
Status ReadStatus(const dbus::Library& lib, DBusConnection* session);
// Asks for the signals that say the launcher came or went or the switch moved.
void WatchStatus(const dbus::Library& lib, DBusConnection* session);
// True when `message` is one of those signals; `status` then says what is true now.
bool StatusSignal(const dbus::Library& lib, DBusConnection* session, DBusMessage* message, Status& status);

// The accessibility bus's address from the launcher, or "".
std::string LauncherAddress(const dbus::Library& lib, DBusConnection* session);

// A private connection to the bus at `address`, registered there; nullptr and `problem` said when it fails.
// A lost connection never ends the process.
DBusConnection* ConnectTo(const dbus::Library& lib, const std::string& address, std::string& problem);

}  // namespace host::atspi

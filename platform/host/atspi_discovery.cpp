/*
 * Asks the session bus, through libdbus calls, whether the accessibility launcher is there and
 * switched on, and opens connections to both buses. The link's thread opens the session bus,
 * subscribes to the signals, reads the status once and then passes each popped message to
 * StatusSignal. Once the switch is on, the address from LauncherAddress can go to ConnectTo.
 * Nothing is remembered between calls, and the caller must close and unref the connections it
 * gets.
 */
#include "platform/host/atspi_discovery.h"

#include <cstdlib>
#include <cstring>

#include "platform/host/dbus_message.h"

namespace host::atspi {

namespace {

constexpr char kLauncher[] = "org.a11y.Bus";
constexpr char kLauncherPath[] = "/org/a11y/bus";
constexpr char kStatus[] = "org.a11y.Status";
// Each launcher call can hold the link's thread this long, and ~Link joins that thread, so a
// larger value can also delay shutdown.
constexpr int kTimeoutMs = 1500;

// A call to the launcher that never starts it, answered within the timeout, or nullptr.
DBusMessage* AskLauncher(const dbus::Library& lib, DBusConnection* session, DBusMessage* call) {
    lib.dbus_message_set_auto_start(call, FALSE);
    DBusError error;
    lib.dbus_error_init(&error);
    DBusMessage* reply = lib.dbus_connection_send_with_reply_and_block(session, call, kTimeoutMs, &error);
    // Uses up the caller's reference whether or not a reply came, so `call` must not be touched
    // afterwards.
    lib.dbus_message_unref(call);
    lib.dbus_error_free(&error);
    return reply;
}

// IsEnabled and ScreenReaderEnabled from a{sv}, as far as the dictionary has them.
void ReadSwitches(dbus::Reader dict, bool& isEnabled, bool& screenReader) {
    // Nothing else in the loop moves `dict` on: it ends only because Recurse steps past the entry
    // it opens.
    while (!dict.AtEnd()) {
        dbus::Reader entry = dict.Recurse();
        const std::string name = entry.Str();
        dbus::Reader value = entry.Recurse();
        const bool on = value.Bool();
        // A value that does not read as a boolean leaves its flag as the caller set it.
        if (value.failed()) continue;
        if (name == "IsEnabled") isEnabled = on;
        else if (name == "ScreenReaderEnabled") screenReader = on;
    }
}

}  // namespace

DBusConnection* OpenSessionBus(const dbus::Library& lib) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The 9 is the length of "disabled:", so any text after the colon still counts as disabled.
    // Link::Begin makes the same test; keep the two in step.
    if (!address || !*address || std::strncmp(address, "disabled:", 9) == 0) return nullptr;
    DBusError error;
    lib.dbus_error_init(&error);
    DBusConnection* session = lib.dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    lib.dbus_error_free(&error);
    // libdbus ends the process by default when a connection got this way is lost.
    if (session) lib.dbus_connection_set_exit_on_disconnect(session, FALSE);
    return session;
}

Status ReadStatus(const dbus::Library& lib, DBusConnection* session) {
    Status status;
    DBusError error;
    lib.dbus_error_init(&error);
    // A failed query returns false too, and so reads as no launcher.
    status.launcher = lib.dbus_bus_name_has_owner(session, kLauncher, &error);
    lib.dbus_error_free(&error);
    if (!status.launcher) return status;
    DBusMessage* call = lib.dbus_message_new_method_call(kLauncher, kLauncherPath, "org.freedesktop.DBus.Properties",
                                                         "GetAll");
    // From here on a failure gives launcher true and enabled false, which Link::ReadSession tells
    // apart from a launcher that is gone.
    if (!call) return status;
    dbus::Writer(lib, call).Str(kStatus);
    if (DBusMessage* reply = AskLauncher(lib, session, call)) {
        bool isEnabled = false, screenReader = false;
        if (lib.dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN)
            ReadSwitches(dbus::Reader(lib, reply).Recurse(), isEnabled, screenReader);
        status.enabled = isEnabled || screenReader;
        lib.dbus_message_unref(reply);
    }
    return status;
}

// Called before the first ReadStatus, so that a change between the two still arrives as a signal.
void WatchStatus(const dbus::Library& lib, DBusConnection* session) {
    // Errors here only mean the switch will not be followed; the call returns at once.
    lib.dbus_bus_add_match(session,
                           "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                           "member='NameOwnerChanged',arg0='org.a11y.Bus'",
                           nullptr);
    lib.dbus_bus_add_match(session,
                           "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                           "path='/org/a11y/bus',arg0='org.a11y.Status'",
                           nullptr);
}

bool StatusSignal(const dbus::Library& lib, DBusConnection* session, DBusMessage* message, Status& status) {
    if (lib.dbus_message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")) {
        dbus::Reader in(lib, message);
        if (in.Str() != kLauncher) return false;
        // The arguments are name, old owner and new owner. The old one is skipped; an empty new
        // one means the launcher left, which resets both flags.
        in.Str();
        const bool owned = !in.Str().empty();
        status = owned ? ReadStatus(lib, session) : Status{};
        return true;
    }
    if (lib.dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged")) {
        dbus::Reader in(lib, message);
        if (in.Str() != kStatus) return false;
        // The launcher says only what changed; what it does not say keeps its value, so read both again.
        status = ReadStatus(lib, session);
        return true;
    }
    return false;
}

// No reply, an error reply and an empty address all come back as "", which Link::FollowSwitch
// counts as a failed try.
std::string LauncherAddress(const dbus::Library& lib, DBusConnection* session) {
    DBusMessage* call = lib.dbus_message_new_method_call(kLauncher, kLauncherPath, kLauncher, "GetAddress");
    if (!call) return {};
    std::string address;
    if (DBusMessage* reply = AskLauncher(lib, session, call)) {
        if (lib.dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN) address = dbus::Reader(lib, reply).Str();
        lib.dbus_message_unref(reply);
    }
    return address;
}

DBusConnection* ConnectTo(const dbus::Library& lib, const std::string& address, std::string& problem) {
    DBusError error;
    lib.dbus_error_init(&error);
    DBusConnection* connection = lib.dbus_connection_open_private(address.c_str(), &error);
    if (connection) {
        lib.dbus_connection_set_exit_on_disconnect(connection, FALSE);
        if (!lib.dbus_bus_register(connection, &error)) {
            // A private connection must be closed before its last reference goes. `error` stays
            // set for the message below.
            lib.dbus_connection_close(connection);
            lib.dbus_connection_unref(connection);
            connection = nullptr;
        }
    }
    // The text is copied before dbus_error_free releases it; on success `problem` keeps what the
    // caller put there.
    if (!connection) problem = lib.dbus_error_is_set(&error) && error.message ? error.message : "no answer";
    lib.dbus_error_free(&error);
    return connection;
}

}  // namespace host::atspi

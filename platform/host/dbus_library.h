// libdbus, loaded only once an accessibility bus is to be reached: the program links nothing for it, and a
// session that never meets an accessibility bus never loads it. The header gives the types and the calls'
// signatures; every call goes through the table below.
#pragma once

#include <dbus/dbus.h>

namespace host::dbus {

// Calls X once for each libdbus function the program uses. Both the members of Library and the
// lookups in Load are generated from this list, so a new call is added here and nowhere else. The
// name must be declared in dbus.h, since its type is taken from there, and the installed library
// must export it: a single symbol that is not found makes Load return nullptr, which takes away
// every other call too. Be wary, then, of functions that only newer libdbus releases have. Each
// line but the last needs its trailing backslash to keep the macro going.
#define ORVEL_DBUS_CALLS(X)                                                                                           \
    X(dbus_error_init)                                                                                                \
    X(dbus_error_free)                                                                                                \
    X(dbus_error_is_set)                                                                                              \
    X(dbus_bus_get_private)                                                                                           \
    X(dbus_bus_register)                                                                                              \
    X(dbus_bus_get_unique_name)                                                                                       \
    X(dbus_bus_add_match)                                                                                             \
    X(dbus_bus_name_has_owner)                                                                                        \
    X(dbus_connection_open_private)                                                                                   \
    X(dbus_connection_close)                                                                                          \
    X(dbus_connection_unref)                                                                                          \
    X(dbus_connection_set_exit_on_disconnect)                                                                         \
    X(dbus_connection_get_unix_fd)                                                                                    \
    X(dbus_connection_read_write)                                                                                     \
    X(dbus_connection_dispatch)                                                                                       \
    X(dbus_connection_pop_message)                                                                                    \
    X(dbus_connection_send)                                                                                           \
    X(dbus_connection_send_with_reply_and_block)                                                                      \
    X(dbus_connection_get_is_connected)                                                                               \
    X(dbus_connection_has_messages_to_send)                                                                           \
    X(dbus_connection_get_outgoing_size)                                                                              \
    X(dbus_connection_register_fallback)                                                                              \
    X(dbus_message_new_method_call)                                                                                   \
    X(dbus_message_new_method_return)                                                                                 \
    X(dbus_message_new_error)                                                                                         \
    X(dbus_message_new_signal)                                                                                        \
    X(dbus_message_unref)                                                                                             \
    X(dbus_message_get_type)                                                                                          \
    X(dbus_message_get_interface)                                                                                     \
    X(dbus_message_get_member)                                                                                        \
    X(dbus_message_get_path)                                                                                          \
    X(dbus_message_get_signature)                                                                                     \
    X(dbus_message_get_no_reply)                                                                                      \
    X(dbus_message_is_signal)                                                                                         \
    X(dbus_message_set_no_reply)                                                                                      \
    X(dbus_message_set_auto_start)                                                                                    \
    X(dbus_message_iter_init)                                                                                         \
    X(dbus_message_iter_init_append)                                                                                  \
    X(dbus_message_iter_get_arg_type)                                                                                 \
    X(dbus_message_iter_get_basic)                                                                                    \
    X(dbus_message_iter_next)                                                                                         \
    X(dbus_message_iter_recurse)                                                                                      \
    X(dbus_message_iter_append_basic)                                                                                 \
    X(dbus_message_iter_open_container)                                                                               \
    X(dbus_message_iter_close_container)

// A table of function pointers named exactly like the libdbus functions, so
// lib.dbus_message_unref(m) reads like the ordinary call but goes through the pointer. Use the
// instance Load returns: in a Library made elsewhere the pointers are nullptr, and calling one
// would crash. Load fills its instance before handing it out as const and never closes the
// library, so the pointers can be kept and used for the rest of the process.
struct Library {
// decltype only asks for the function's type and does not evaluate the expression, so no reference
// to the symbol reaches the linker, while arguments are still checked against the header. For
// dbus_message_unref the member becomes a void (*)(DBusMessage*) that starts as nullptr. The
// leading :: matters because the member has the same name as the function: it makes the lookup
// pick the global function, not the member.
#define ORVEL_DBUS_MEMBER(name) decltype(&::name) name = nullptr;
    // Makes one pointer per name, in list order. The order carries no meaning, as both Load and
    // the callers reach members by name. Because Load expands the same list, no member can exist
    // that it does not try to resolve.
    ORVEL_DBUS_CALLS(ORVEL_DBUS_MEMBER)
#undef ORVEL_DBUS_MEMBER
};

// The library, loaded at the first call (it is usually in the process already, brought by the sound server's
// client); nullptr when it cannot be loaded or lacks a call. Safe from any thread.
const Library* Load();

}  // namespace host::dbus

/*
 * Opens libdbus at run time, once per process, and fills one shared table with its functions,
 * handing the table out only when every listed function was found.
 */
#include "platform/host/dbus_library.h"

#include <dlfcn.h>

#include <mutex>

namespace host::dbus {

const Library* Load() {
    static Library library;
    static bool loaded = false;
    static std::once_flag once;
    // The first outcome is final: after a failure, later calls return nullptr without trying
    // again.
    std::call_once(once, [] {
        void* handle = dlopen("libdbus-1.so.3", RTLD_LAZY | RTLD_LOCAL);
        if (!handle) return;
        bool complete = true;
#define ORVEL_DBUS_RESOLVE(name)                                                          \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));            \
    complete = complete && library.name != nullptr;
        ORVEL_DBUS_CALLS(ORVEL_DBUS_RESOLVE)
#undef ORVEL_DBUS_RESOLVE
        loaded = complete;
    });
    return loaded ? &library : nullptr;
}

}  // namespace host::dbus

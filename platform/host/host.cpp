#include "platform/host/host.h"

namespace host {

namespace {
// Never destroyed: a host is torn down by whoever installed it (Install(nullptr)), never by a static destructor
// at exit, when the display it talks to may be gone.
std::unique_ptr<Host>& Slot() {
    static auto* host = new std::unique_ptr<Host>;
    return *host;
}
}  // namespace

void Install(std::unique_ptr<Host> host) {
    // The old host goes first: a new one may take over the devices it held.
    Slot().reset();
    Slot() = std::move(host);
}
Host* Current() { return Slot().get(); }
bool IsInstalled() { return Slot() != nullptr; }

}  // namespace host

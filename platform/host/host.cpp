#include "platform/host/host.h"

namespace host {

namespace {
std::unique_ptr<Host>& Slot() {
    static std::unique_ptr<Host> host;
    return host;
}
}  // namespace

void Install(std::unique_ptr<Host> host) { Slot() = std::move(host); }
Host* Current() { return Slot().get(); }
bool IsInstalled() { return Slot() != nullptr; }

}  // namespace host

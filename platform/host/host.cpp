#include "platform/host/host.h"

namespace host {

namespace {
// Never destroyed: a host is torn down by whoever installed it (Install(nullptr)), never by a static destructor
// at exit, when the display it talks to may be gone.
std::unique_ptr<Host>& Slot() {
    static auto* host = new std::unique_ptr<Host>;
    return *host;
}
a11y::Provider*& Provider() {
    static a11y::Provider* provider = nullptr;
    return provider;
}
}  // namespace

void Install(std::unique_ptr<Host> host) {
    // The old host goes first: a new one may take over the devices it held.
    Slot().reset();
    Slot() = std::move(host);
    if (Slot() && Provider()) Slot()->SetAccessibilityProvider(Provider());
}

void ProvideAccessibility(a11y::Provider* provider) {
    Provider() = provider;
    if (Slot()) Slot()->SetAccessibilityProvider(provider);
}
Host* Current() { return Slot().get(); }
bool IsInstalled() { return Slot() != nullptr; }

}  // namespace host

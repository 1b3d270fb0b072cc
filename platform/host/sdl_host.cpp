#include "platform/host/host.h"

namespace host {
std::unique_ptr<Host> CreateSdlHost() { return nullptr; }
}  // namespace host

// Our roles and states in the accessibility bus's numbers and names.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/accessibility.h"

namespace host::atspi {

// The bus's role number and its English name ("push button").
std::uint32_t RoleNumber(a11y::Role role);
const char* RoleName(a11y::Role role);

// Our state bits as the bus's two 32-bit words of state bits (an enabled node is also "sensitive").
std::array<std::uint32_t, 2> StateWords(std::uint32_t states);

// The name a state-changed event gives for one of our state bits ("focused", "checked", ...), or nullptr.
const char* StateEventName(a11y::State state);

}  // namespace host::atspi

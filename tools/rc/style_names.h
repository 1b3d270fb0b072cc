// The window, dialog and control style names a script may use, with their standard values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<std::uint32_t> StyleValue(std::string_view name);

}  // namespace rc

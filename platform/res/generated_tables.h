// The tables that the resource compiler generates from resources/ and the loaders read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/res/dialog_template.h"
#include "platform/res/resources.h"

namespace res::generated {

struct ResourceEntry {
    Type type;
    UINT id;
    const std::uint8_t* data;
    std::size_t size;
};

std::span<const ResourceEntry> Entries();
const std::vector<DialogTemplate>& Dialogs();

}  // namespace res::generated

// The tables that the resource compiler generates from a program's resource script, and the loaders read.
// They belong to the program, not to this library: each program links the tables of its own script
// (orvel_add_resources), and a program without a script has no resources.
#pragma once

#include "platform/base/cxx20.h"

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

// Defined by the generated sources, once per program.
std::span<const ResourceEntry> Entries();
const std::vector<DialogTemplate>& Dialogs();

struct ProgramTables {
    std::span<const ResourceEntry> (*entries)() = nullptr;
    const std::vector<DialogTemplate>& (*dialogs)() = nullptr;
    const char* textDomain = nullptr;  // where the dialogs' texts are translated, if anywhere
};

// The generated sources hand their tables over before main runs; until then, and in a program linked
// without a script, every lookup finds nothing.
void UseProgramTables(const ProgramTables& tables);

}  // namespace res::generated

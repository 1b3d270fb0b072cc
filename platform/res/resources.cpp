// Lookup in the tables that the resource compiler made from the program's resource script.
#include "platform/res/resources.h"

#include "platform/res/dialog_template.h"
#include "platform/res/generated_tables.h"

namespace res {
namespace {

// Any distinct non-NULL value serves: the handle is only ever compared, never dereferenced.
HINSTANCE const kProgramModule = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x00400000});

// Constant-initialised, so it is empty (not garbage) for any code that runs before the tables arrive.
constinit generated::ProgramTables g_programTables{};

}  // namespace

void generated::UseProgramTables(const ProgramTables& tables) { g_programTables = tables; }

std::span<const std::uint8_t> FindData(Type type, UINT id) {
    if (!g_programTables.entries) return {};
    for (const auto& e : g_programTables.entries())
        if (e.type == type && e.id == id) return {e.data, e.size};
    return {};
}

HINSTANCE ModuleHandle() { return kProgramModule; }

bool IsProgramModule(HINSTANCE instance) { return instance == kProgramModule; }

const DialogTemplate* FindDialogTemplate(UINT id) {
    if (!g_programTables.dialogs) return nullptr;
    for (const auto& d : g_programTables.dialogs())
        if (d.id == id) return &d;
    return nullptr;
}

const char* ProgramTextDomain() { return g_programTables.textDomain; }

}  // namespace res

HINSTANCE GetModuleHandle(LPCTSTR moduleName) { return moduleName == nullptr ? res::ModuleHandle() : nullptr; }

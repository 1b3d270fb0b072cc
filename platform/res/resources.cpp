// Lookup in the tables that the resource compiler made from resources/.
#include "platform/res/resources.h"

#include "platform/res/dialog_template.h"
#include "platform/res/generated_tables.h"

namespace res {
namespace {

// Any distinct non-NULL value serves: the handle is only ever compared, never dereferenced.
HINSTANCE const kProgramModule = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x00400000});

}  // namespace

std::span<const std::uint8_t> FindData(Type type, UINT id) {
    for (const auto& e : generated::Entries())
        if (e.type == type && e.id == id) return {e.data, e.size};
    return {};
}

HINSTANCE ModuleHandle() { return kProgramModule; }

bool IsProgramModule(HINSTANCE instance) { return instance == kProgramModule; }

const DialogTemplate* FindDialogTemplate(UINT id) {
    for (const auto& d : generated::Dialogs())
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace res

HINSTANCE GetModuleHandle(LPCTSTR moduleName) { return moduleName == nullptr ? res::ModuleHandle() : nullptr; }

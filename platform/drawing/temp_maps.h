// The handle maps behind FromHandle: permanent wrappers (those that own their handle) and the temporary
// ones made on demand. Internal to the framework's drawing objects.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

class CDC;
class CGdiObject;

namespace framework_detail {

// Whether a wrapper pointer may be null: framework code calls GetSafeHandle through NULL pointers.
inline bool IsNull(const void* self) {
    // Hidden from the optimiser, which may otherwise assume that `this` is never null.
    asm("" : "+r"(self));
    return self == nullptr;
}

// Never destroyed, so that wrappers with static lifetime can still let go of their handles at exit.
std::unordered_map<void*, CGdiObject*>& PermanentObjects();
std::unordered_map<void*, std::unique_ptr<CGdiObject>>& TemporaryObjects();
std::unordered_map<void*, CDC*>& PermanentDCs();
std::unordered_map<void*, std::unique_ptr<CDC>>& TemporaryDCs();
// Temporary DC wrappers let go of at idle, with their map nodes, kept for the next ones: a paint makes one for
// each control's DC, so that is two allocations fewer for each.
using TemporaryDCNode = std::unordered_map<void*, std::unique_ptr<CDC>>::node_type;
std::vector<TemporaryDCNode>& SpareTemporaryDCs();

}  // namespace framework_detail

// Any text as the id header a resource script includes: its names are read or skipped, nothing else.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/rc/header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, long long> symbols{{"IDC_STATIC", -1}};
    rc::ReadHeaderSymbols(std::string_view(reinterpret_cast<const char*>(data), size), symbols);
    // Every name comes from a "#define" line of the text, so none can be longer than the text.
    for (const auto& [name, value] : symbols)
        if (name.size() > size && name != "IDC_STATIC") __builtin_trap();
    return 0;
}

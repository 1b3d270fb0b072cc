/*
 * Reads a header line by line and adds its "#define" values to the caller's symbol map, which also
 * resolves names defined earlier.
 */
#include "header.h"

#include <sstream>
#include <stdexcept>

namespace rc {

void ReadHeaderSymbols(std::string_view text, std::map<std::string, long long>& symbols) {
    std::istringstream in{std::string(text)};
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream words(row);
        std::string directive, symbol, value;
        if (!(words >> directive >> symbol >> value) || directive != "#define") continue;
        if (value.size() > 2 && value.front() == '(' && value.back() == ')') value = value.substr(1, value.size() - 2);
        try {
            std::size_t used = 0;
            long long v = std::stoll(value, &used, 0);
            // Base 0 accepts decimal, 0x and octal, so 010 is 8. A value with trailing characters,
            // such as 100L, is skipped.
            if (used == value.size()) symbols[symbol] = v;
        } catch (const std::exception&) {
            if (auto it = symbols.find(value); it != symbols.end()) symbols[symbol] = it->second;
        }
    }
}

}  // namespace rc

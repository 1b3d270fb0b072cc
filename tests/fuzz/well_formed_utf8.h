// Unicode's table of well-formed UTF-8 byte sequences, written out on its own for the fuzzers to check against.
#pragma once

#include <string_view>

namespace fuzz {

// Walks the string one sequence at a time: the lead byte picks the length and the range allowed
// for the second byte, and a length of 0 ends the walk with false. An empty string gives true.
inline bool WellFormedUtf8(std::string_view s) {
    std::size_t i = 0;
    // A position past the end gives false, so a sequence cut short, such as E2 82, is refused
    // without reading beyond the string.
    auto in = [&](std::size_t k, unsigned lo, unsigned hi) {
        return k < s.size() && static_cast<unsigned char>(s[k]) >= lo && static_cast<unsigned char>(s[k]) <= hi;
    };
    auto tail = [&](std::size_t from, std::size_t count) {
        for (std::size_t k = from; k < from + count; ++k)
            if (!in(k, 0x80, 0xBF)) return false;
        return true;
    };
    while (i < s.size()) {
        const unsigned b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        // E0, ED, F0 and F4 narrow the second byte to shut out overlong forms, surrogates and
        // values above 10FFFF: ED A0 80 fails because A0 exceeds 9F. ED must be tested before the
        // wider E1..EF range.
        if (b <= 0x7F) n = 1;
        else if (b >= 0xC2 && b <= 0xDF) n = tail(i + 1, 1) ? 2 : 0;
        else if (b == 0xE0) n = in(i + 1, 0xA0, 0xBF) && tail(i + 2, 1) ? 3 : 0;
        else if (b == 0xED) n = in(i + 1, 0x80, 0x9F) && tail(i + 2, 1) ? 3 : 0;
        else if (b >= 0xE1 && b <= 0xEF) n = tail(i + 1, 2) ? 3 : 0;
        else if (b == 0xF0) n = in(i + 1, 0x90, 0xBF) && tail(i + 2, 2) ? 4 : 0;
        else if (b >= 0xF1 && b <= 0xF3) n = tail(i + 1, 3) ? 4 : 0;
        else if (b == 0xF4) n = in(i + 1, 0x80, 0x8F) && tail(i + 2, 2) ? 4 : 0;
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace fuzz

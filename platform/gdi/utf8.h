// Reading code points from text that is already valid UTF-8 (see SanitizeUtf8).
#pragma once

#include <cstddef>
#include <string_view>

namespace gdi {

// The code point at `i`, advancing `i` past it.
inline char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    if (i + n > s.size()) n = s.size() - i;
    char32_t cp = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n == 0 ? 1 : n;
    return cp;
}

}  // namespace gdi

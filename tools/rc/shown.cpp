#include "shown.h"

#include <cstdint>
#include <cstdio>

namespace rc {
namespace {

// The length of the well-formed UTF-8 sequence at `s` that encodes a printable character (none of the C1
// controls a terminal may act on), or 0.
std::size_t PrintableSequence(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    if (length == 0 || s.size() < length) return 0;
    std::uint32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < 0xA0) return 0;
    return length;
}

}  // namespace

std::string Shown(std::string_view text) {
    constexpr std::size_t kMostShown = 60;  // characters; a longer text is cut with "..."
    std::string out;
    std::size_t i = 0, shown = 0;
    for (; i < text.size() && shown < kMostShown; ++shown) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = c >= 0x80 ? PrintableSequence(text.substr(i)) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            ++i;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace rc

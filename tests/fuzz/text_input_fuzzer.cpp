// Any bytes as text input from the machine: every character that comes out is a Unicode scalar value, and
// well-formed UTF-8 comes out as exactly its characters.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/text_input.h"

namespace {

std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto characters = host::DecodeTextInput(bytes);
    if (characters.size() > size) __builtin_trap();
    std::string again;
    for (char32_t cp : characters) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) __builtin_trap();
        again += Encode(cp);
    }
    // Encoding what came out and decoding it again changes nothing; without a replacement character the
    // encoding is the input itself.
    if (host::DecodeTextInput(again) != characters) __builtin_trap();
    bool replaced = false;
    for (char32_t cp : characters) replaced |= cp == 0xFFFD;
    if (!replaced && again != bytes) __builtin_trap();
    return 0;
}

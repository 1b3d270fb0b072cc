// Any bytes through the two UTF-8 cleaners, the text floor's (which replaces what is broken) and the edit
// field's (which leaves it out, up to a number of code points): what comes out is well-formed UTF-8, cleaning
// it again changes nothing, and well-formed input comes through as it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/edit_text.h"
#include "platform/gdi/font_face.h"
#include "well_formed_utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte is the edit field's limit in code points, the rest the text.
    const std::size_t limit = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool wellFormed = fuzz::WellFormedUtf8(text);

    std::vector<std::size_t> offsets;
    const std::string replaced = gdi::detail::SanitizeUtf8(text, &offsets);
    if (!fuzz::WellFormedUtf8(replaced) || gdi::detail::SanitizeUtf8(replaced) != replaced) __builtin_trap();
    if (wellFormed && replaced != text) __builtin_trap();
    // Every byte of the text is stood for by a byte of the result, in the same order.
    if (offsets.size() != text.size()) __builtin_trap();
    for (std::size_t i = 0; i < offsets.size(); ++i)
        if (offsets[i] >= replaced.size() || (i > 0 && offsets[i] < offsets[i - 1])) __builtin_trap();

    const std::string kept = controls::SanitizeUtf8(text, limit);
    if (!fuzz::WellFormedUtf8(kept) || controls::CountCodePoints(kept) > limit) __builtin_trap();
    if (controls::SanitizeUtf8(kept, limit) != kept) __builtin_trap();
    if (wellFormed && text.substr(0, kept.size()) != kept) __builtin_trap();
    return 0;
}

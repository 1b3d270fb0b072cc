// Any bytes into the BMP decoder: it must answer or refuse, never read outside the input.
#include "platform/res/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = res::DecodeBmp({data, size});
    if (decoded) {
        const std::size_t pixels = std::size_t(decoded->width) * decoded->height;
        if ((decoded->bitsPerPixel == 1 ? decoded->bits.size() : decoded->colors.size()) != pixels) __builtin_trap();
    }
    return 0;
}

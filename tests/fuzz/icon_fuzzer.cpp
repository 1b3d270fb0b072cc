// Any bytes into the icon and cursor decoders, at the sizes the program asks for.
#include "platform/res/decoders.h"

namespace {

void Check(const std::optional<gdi::IconImage>& image) {
    if (!image) return;
    if (image->argb.size() != std::size_t(image->width) * image->height) __builtin_trap();
    if (image->hotSpot.x < 0 || image->hotSpot.x >= image->width || image->hotSpot.y < 0 ||
        image->hotSpot.y >= image->height)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int want : {0, 16, 32}) {
        Check(res::DecodeIcon({data, size}, want));
        Check(res::DecodeCursor({data, size}, want));
    }
    return 0;
}

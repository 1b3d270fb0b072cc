#include "file_checks.h"

#include <cstdlib>

#include "platform/res/byte_reader.h"
#include "platform/res/decoders.h"

namespace rc {
namespace {

std::optional<std::string> BitmapFault(std::span<const std::uint8_t> bytes) {
    const res::detail::ByteReader in(bytes);
    if (!in.Has(0, 2) || bytes[0] != 'B' || bytes[1] != 'M') return "is not a bitmap file (BMP)";
    // The size first, from the header, before the pixels are decoded.
    const auto width = in.I32(18), height = in.I32(22);
    if (width && height && *width > 0 && *height != 0) {
        const std::uint64_t rows = std::uint64_t(std::llabs(*height));
        if (std::uint64_t(*width) > res::kMaxImageSide || rows > res::kMaxImageSide ||
            std::uint64_t(*width) * rows > kMostPicturePixels)
            return "is a picture of " + std::to_string(*width) + " x " + std::to_string(rows) +
                   " pixels; pictures here are at most " + std::to_string(res::kMaxImageSide) +
                   " pixels a side and " + std::to_string(kMostPicturePixels) + " pixels in all";
    }
    if (!res::DecodeBmp(bytes))
        return "is not a bitmap file the program can read (an uncompressed BMP of 1, 4, 8, 24 or 32 bits, whole)";
    return std::nullopt;
}

std::optional<std::string> DirectoryFault(std::span<const std::uint8_t> bytes, bool cursor) {
    const char* what = cursor ? "a cursor" : "an icon";
    const res::detail::ByteReader in(bytes);
    const auto reserved = in.U16(0), type = in.U16(2), count = in.U16(4);
    if (!reserved || *reserved != 0 || !type || *type != (cursor ? 2 : 1))
        return std::string("is not ") + what + " file (" + (cursor ? ".cur" : ".ico") + ")";
    if (*count > kMostIconImages)
        return "holds " + std::to_string(*count) + " images; " + what + " file here holds at most " +
               std::to_string(kMostIconImages);
    // The sizes the program asks for, and the largest: every one must decode.
    for (int size : {0, 16, 32, 48}) {
        const auto image = cursor ? res::DecodeCursor(bytes, size) : res::DecodeIcon(bytes, size);
        if (!image)
            return std::string("is not ") + what +
                   " file the program can read (uncompressed images of 1, 4, 8, 24 or 32 bits, up to 256 pixels, "
                   "whole)";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FileFault(FileKind kind, const std::vector<std::uint8_t>& bytes) {
    const std::span<const std::uint8_t> view(bytes);
    switch (kind) {
        case FileKind::Bitmap:
            return BitmapFault(view);
        case FileKind::Wave:
            if (!res::DecodeWave(view))
                return std::string("is not a wave file the program can play (RIFF WAVE, PCM, 8 or 16 bits, one or two "
                                   "channels, whole)");
            return std::nullopt;
        case FileKind::Cursor:
            return DirectoryFault(view, true);
        case FileKind::Icon:
            return DirectoryFault(view, false);
    }
    return "is of no known kind";
}

}  // namespace rc

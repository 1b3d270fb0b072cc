/*
 * Judges whether the bytes of a resource file can be loaded, and words a fault so that it reads on
 * after the file's name. FileFault picks the check by kind and returns no value when the file
 * passes. Picture checks go from cheap to costly: the signature, then the size in the header, then
 * a full decode whose result is dropped. A new check belongs before the decode if it is meant to
 * save that work.
 */
#include "file_checks.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/res/byte_reader.h"
#include "platform/res/decoders.h"

namespace rc {
namespace {

// Both limits are inclusive: 4096 x 4096 is exactly kMostPicturePixels and passes the test of the
// product. The sides are compared first, so the product is formed only from two sides within
// kMaxImageSide and cannot overflow.
std::optional<std::string> PictureSizeFault(std::uint64_t width, std::uint64_t rows) {
    if (width > std::uint64_t(res::kMaxImageSide) || rows > std::uint64_t(res::kMaxImageSide) ||
        width * rows > kMostPicturePixels)
        return "is a picture of " + std::to_string(width) + " x " + std::to_string(rows) +
               " pixels; pictures here are at most " + std::to_string(res::kMaxImageSide) + " pixels a side and " +
               std::to_string(kMostPicturePixels) + " pixels in all";
    return std::nullopt;
}

std::optional<std::string> BitmapFault(std::span<const std::uint8_t> bytes) {
    const res::detail::ByteReader in(bytes);
    constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Has comes first because std::equal reads eight bytes of the span without looking at its
    // length.
    if (in.Has(0, 8) && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) {
        // The size from the header chunk (big-endian at 16 and 20), before the pixels are decoded.
        auto be32 = [&](std::size_t at) {
            return std::uint64_t(bytes[at]) << 24 | std::uint64_t(bytes[at + 1]) << 16 |
                   std::uint64_t(bytes[at + 2]) << 8 | bytes[at + 3];
        };
        // be32 indexes the span directly, so bytes 16 to 23 must exist. A shorter file skips the
        // size test and is left to the decoder.
        if (in.Has(16, 8))
            if (auto fault = PictureSizeFault(be32(16), be32(20))) return fault;
        if (!res::DecodePng(bytes)) return "is not a PNG file the program can read (whole, with its checksums right)";
        return std::nullopt;
    }
    if (!in.Has(0, 2) || bytes[0] != 'B' || bytes[1] != 'M') return "is not a picture file the program reads (BMP or PNG)";
    // The size first, from the header, before the pixels are decoded.
    const auto width = in.I32(18), height = in.I32(22);
    // A BMP's height may be negative, which means its rows are stored top down, so the size test
    // takes the absolute value. It is formed in 64 bits, where even the lowest 32-bit value has a
    // positive counterpart. Missing or zero fields are left to DecodeBmp.
    if (width && height && *width > 0 && *height != 0)
        if (auto fault = PictureSizeFault(std::uint64_t(*width), std::uint64_t(std::llabs(*height)))) return fault;
    if (!res::DecodeBmp(bytes))
        return "is not a bitmap file the program can read (an uncompressed BMP of 1, 4, 8, 24 or 32 bits, or 32 bits "
               "with bit fields, whole)";
    return std::nullopt;
}

// Icons and cursors share one directory layout and differ in the type word at offset 2: 1 for an
// icon, 2 for a cursor.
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
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "is of no known kind";
}

}  // namespace rc

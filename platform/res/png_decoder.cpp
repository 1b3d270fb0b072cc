// PNG pictures through libpng's simplified reading interface, which handles every colour type, depth,
// palette and transparency chunk; the picture arrives as 8-bit colours and opacity.
#include <png.h>

#include <cstring>

#include "platform/res/decoders.h"

namespace res {
namespace {

// Decodes a PNG in libpng's two steps, reading the header and then the pixels, and splits the RGBA
// result into colours and opacity. It also holds the choice between PNG and BMP, made by the
// signature alone.
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const std::uint8_t> file) {
    return file.size() >= sizeof kPngSignature && std::memcmp(file.data(), kPngSignature, sizeof kPngSignature) == 0;
}

}  // namespace

std::optional<DecodedBitmap> DecodePng(std::span<const std::uint8_t> file) {
    if (!IsPng(file)) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
    // The size is checked before the buffer is allocated: at most 16384 * 16384 * 4 bytes, or 1
    // GiB. Leaving between the two steps requires png_image_free, as libpng holds its read state
    // until the finish.
    if (image.width == 0 || image.height == 0 || image.width > std::uint32_t(kMaxImageSide) ||
        image.height > std::uint32_t(kMaxImageSide)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which the i * 4 indexing below relies on.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    DecodedBitmap out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.sourceBitCount = 32;
    const std::size_t count = std::size_t(out.width) * std::size_t(out.height);
    out.colors.resize(count);
    out.alpha.resize(count);
    bool opaque = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        out.colors[i] = RGB(p[0], p[1], p[2]);
        out.alpha[i] = p[3];
        opaque = opaque && p[3] == 255;
    }
    // Dropping an all-255 list marks the picture as opaque, so callers can take the path without
    // alpha.
    if (opaque) out.alpha.clear();
    return out;
}

std::optional<DecodedBitmap> DecodePicture(std::span<const std::uint8_t> file) {
    if (IsPng(file)) return DecodePng(file);
    return DecodeBmp(file);
}

}  // namespace res

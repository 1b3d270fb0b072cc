// Decoders for the resource file formats. Pure functions on bytes: they trust nothing in the data,
// check every size and offset against the length, and answer std::nullopt for anything malformed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/device.h"

namespace res {

// Pictures wider or taller than this are refused as absurd.
constexpr int kMaxImageSide = 16384;

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;           // 1 (mono: `bits` holds 0 or 1 per pixel) or 32 (`colors`)
    int sourceBitCount = 0;          // what the file stored: 1, 4, 8, 24 or 32
    int paletteSize = 0;             // colours in the file's palette (0 for 24 and 32 bits)
    std::vector<COLORREF> colors;    // top row first, width * height, when bitsPerPixel is 32
    std::vector<std::uint8_t> bits;  // top row first, width * height, when bitsPerPixel is 1
    std::vector<std::uint8_t> alpha;  // the opacity of each colour (0 to 255), or empty: opaque
};
// A BMP file (BITMAPFILEHEADER + BITMAPINFOHEADER or a later header), BI_RGB, 1/4/8/24/32 bits, or
// BI_BITFIELDS / BI_ALPHABITFIELDS at 32 bits; bottom-up or top-down. 1-bit pictures stay mono: a pixel is 1
// where its palette colour is light. A 32-bit picture has an opacity when its masks name one, or when a plain
// one's fourth bytes are not all zero.
std::optional<DecodedBitmap> DecodeBmp(std::span<const std::uint8_t> file);
// A PNG file, any colour type and depth, with its opacity when it has one (libpng).
std::optional<DecodedBitmap> DecodePng(std::span<const std::uint8_t> file);
// A picture of either kind, told apart by its signature.
std::optional<DecodedBitmap> DecodePicture(std::span<const std::uint8_t> file);

struct DecodedWave {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;              // 8 (unsigned) or 16 (signed little-endian)
    std::span<const std::uint8_t> pcm;  // points into the input, whole frames only
};
// A RIFF WAVE file with PCM samples, 8 or 16 bits, 1 or 2 channels, any rate.
std::optional<DecodedWave> DecodeWave(std::span<const std::uint8_t> file);

// A .cur or .ico file: the directory entry closest to `desiredSize` (0 = the largest), decoded with its
// AND mask applied as alpha (or its own alpha for 32-bit entries). Cursors keep their hot spot.
std::optional<gdi::IconImage> DecodeCursor(std::span<const std::uint8_t> file, int desiredSize = 0);
std::optional<gdi::IconImage> DecodeIcon(std::span<const std::uint8_t> file, int desiredSize = 0);
// Every size an icon file holds, smallest first, the deepest picture of each; empty for a bad file.
std::vector<gdi::IconImage> DecodeIconSizes(std::span<const std::uint8_t> file);

}  // namespace res

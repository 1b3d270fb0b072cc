// The pixel rows of a device-independent bitmap, shared by the BMP and the icon decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/types.h"
#include "platform/res/byte_reader.h"

namespace res::detail {

struct DibLayout {
    int width = 0;
    int height = 0;    // rows, positive
    int bitCount = 0;  // 1, 4, 8, 24 or 32
    bool topDown = false;
    std::uint64_t pixelOffset = 0;  // first stored row
};

// Bytes per stored row: rows are padded to 32 bits.
std::uint64_t DibStride(int width, int bitCount);

// The rows top first: palette indices for 1 to 8 bits, 0x00RRGGBB for 24 bits, 0xAARRGGBB for 32 bits.
// nullopt when the rows do not fit in the data.
std::optional<std::vector<std::uint32_t>> ReadDibPixels(const ByteReader& in, const DibLayout& layout);

// A palette of RGBQUADs as COLORREFs; nullopt when it does not fit.
std::optional<std::vector<COLORREF>> ReadPalette(const ByteReader& in, std::uint64_t offset, std::uint32_t count);

inline bool IsSupportedBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

}  // namespace res::detail

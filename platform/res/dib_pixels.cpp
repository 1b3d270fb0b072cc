/*
 * Turns the colour table and stored rows of a device-independent bitmap into flat arrays for the
 * picture decoders. ReadDibPixels requests the whole block of rows from the ByteReader at once,
 * then hands each row to UnpackRow in top-first order. Indices are not resolved to colours here:
 * the caller looks them up in what ReadPalette returns.
 */
#include "platform/res/dib_pixels.h"

namespace res::detail {

std::uint64_t DibStride(int width, int bitCount) {
    // The sum is done in 64 bits so that width times depth cannot overflow an int. Width 3 at 24
    // bits is 72 bits, which rounds up to 3 words, or 12 bytes.
    return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
}

namespace {

// One stored row into its values; the depth is chosen once a row, not once a pixel.
void UnpackRow(const std::uint8_t* row, int width, int bitCount, std::uint32_t* dst) {
    switch (bitCount) {
        case 1:
            // The leftmost pixel sits in the top bit: x = 9 reads bit 6 of the second byte.
            for (int x = 0; x < width; ++x) dst[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            break;
        case 4: {
            int x = 0;
            for (; x + 1 < width; x += 2, ++row) {
                dst[x] = *row >> 4;
                dst[x + 1] = *row & 0xF;
            }
            // With an odd width the last pixel is in the high nibble, and the low one is padding.
            if (x < width) dst[x] = *row >> 4;
            break;
        }
        case 8:
            for (int x = 0; x < width; ++x) dst[x] = row[x];
            break;
        case 24:
            for (int x = 0; x < width; ++x, row += 3)
                dst[x] = (std::uint32_t(row[2]) << 16) | (std::uint32_t(row[1]) << 8) | row[0];
            break;
        case 32:
            for (int x = 0; x < width; ++x, row += 4)
                dst[x] = (std::uint32_t(row[3]) << 24) | (std::uint32_t(row[2]) << 16) | (std::uint32_t(row[1]) << 8) |
                         row[0];
            break;
    }
}

}  // namespace

std::optional<std::vector<std::uint32_t>> ReadDibPixels(const ByteReader& in, const DibLayout& l) {
    const std::uint64_t stride = DibStride(l.width, l.bitCount);
    auto rows = in.Bytes(l.pixelOffset, stride * static_cast<std::uint64_t>(l.height));
    if (!rows) return std::nullopt;
    // Allocated only once the rows are known to be present, so the claimed size is backed by data.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height));
    for (int y = 0; y < l.height; ++y) {
        // Bottom-up files store the last row first: with height 3, output row 0 comes from stored
        // row 2.
        const int stored = l.topDown ? y : l.height - 1 - y;
        UnpackRow(rows->data() + static_cast<std::size_t>(stored) * stride, l.width, l.bitCount,
                  out.data() + static_cast<std::size_t>(y) * l.width);
    }
    return out;
}

std::optional<std::vector<COLORREF>> ReadPalette(const ByteReader& in, std::uint64_t offset, std::uint32_t count) {
    auto bytes = in.Bytes(offset, std::uint64_t(count) * 4);
    if (!bytes) return std::nullopt;
    std::vector<COLORREF> palette(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* q = bytes->data() + i * 4;  // blue, green, red, reserved
        palette[i] = RGB(q[2], q[1], q[0]);
    }
    return palette;
}

}  // namespace res::detail

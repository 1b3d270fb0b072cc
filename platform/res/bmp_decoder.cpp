// BMP files: BITMAPFILEHEADER, then BITMAPINFOHEADER (or a longer V4/V5 header), the palette, the rows.
#include <array>
#include <limits>
#include <utility>

#include "platform/res/byte_reader.h"
#include "platform/res/decoders.h"
#include "platform/res/dib_pixels.h"

namespace res {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t BI_RGB = 0;

bool IsLight(COLORREF c) { return GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 >= 128 * 1000; }

}  // namespace

std::optional<DecodedBitmap> DecodeBmp(std::span<const std::uint8_t> file) {
    const detail::ByteReader in(file);
    if (!in.Has(0, kFileHeaderSize) || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const auto pixelOffset = in.U32(10);
    const auto headerSize = in.U32(kFileHeaderSize);
    if (!pixelOffset || !headerSize || *headerSize < kInfoHeaderSize || !in.Has(kFileHeaderSize, *headerSize))
        return std::nullopt;

    const auto width = in.I32(18), height = in.I32(22);
    const auto planes = in.U16(26), bitCount = in.U16(28);
    const auto compression = in.U32(30), colorsUsed = in.U32(46);
    if (!width || !height || !planes || !bitCount || !compression || !colorsUsed) return std::nullopt;
    if (*planes != 1 || !detail::IsSupportedBitCount(*bitCount) || *compression != BI_RGB) return std::nullopt;
    if (*height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    const int rows = *height < 0 ? -*height : *height;
    if (*width <= 0 || rows == 0 || *width > kMaxImageSide || rows > kMaxImageSide) return std::nullopt;

    DecodedBitmap out;
    out.width = *width;
    out.height = rows;
    out.sourceBitCount = *bitCount;

    const std::uint64_t paletteOffset = std::uint64_t(kFileHeaderSize) + *headerSize;
    std::vector<COLORREF> palette;
    if (*bitCount <= 8) {
        const std::uint32_t maxColors = 1u << *bitCount;
        const std::uint32_t count = *colorsUsed ? *colorsUsed : maxColors;
        if (count > maxColors) return std::nullopt;
        auto p = detail::ReadPalette(in, paletteOffset, count);
        if (!p) return std::nullopt;
        palette = std::move(*p);
        out.paletteSize = static_cast<int>(count);
    }
    // The rows may not start inside the headers or the palette.
    if (*pixelOffset < paletteOffset + std::uint64_t(palette.size()) * 4) return std::nullopt;

    detail::DibLayout layout{*width, rows, *bitCount, *height < 0, *pixelOffset};
    auto pixels = detail::ReadDibPixels(in, layout);
    if (!pixels) return std::nullopt;

    // An index past the palette shows black rather than reading beyond it.
    auto lookup = [&](std::uint32_t index) { return index < palette.size() ? palette[index] : RGB(0, 0, 0); };
    if (*bitCount == 1) {
        out.bitsPerPixel = 1;
        out.bits.reserve(pixels->size());
        for (std::uint32_t v : *pixels) out.bits.push_back(IsLight(lookup(v)) ? 1 : 0);
    } else {
        // Each value becomes its colour where it stands: a large picture is not copied.
        out.bitsPerPixel = 32;
        out.colors = std::move(*pixels);
        if (*bitCount <= 8) {
            // Every index a row can hold has its colour here (an index is below 1 << bitCount <= 256).
            std::array<COLORREF, 256> colorOf{};
            for (std::uint32_t i = 0; i < colorOf.size(); ++i) colorOf[i] = lookup(i);
            for (COLORREF& v : out.colors) v = colorOf[v];
        } else {
            for (COLORREF& v : out.colors) v = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        }
    }
    return out;
}

}  // namespace res

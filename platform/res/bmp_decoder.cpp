// BMP files: BITMAPFILEHEADER, then BITMAPINFOHEADER (or a longer V4/V5 header), bit fields, the palette, the rows.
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
constexpr std::uint32_t kV3HeaderSize = 56;  // the first with an alpha mask; V4 (108) and V5 (124) extend it
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;

// One channel of a 32-bit pixel by its mask, scaled to eight bits; a channel without a mask is 0.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t most = 0;  // the mask's largest value, shifted down
    explicit Channel(std::uint32_t m) : mask(m) {
        if (!mask) return;
        while (!((mask >> shift) & 1)) ++shift;
        most = mask >> shift;
    }
    std::uint32_t Of(std::uint32_t pixel) const {
        if (!mask) return 0;
        return (((pixel & mask) >> shift) * 255 + most / 2) / most;
    }
};

// A mask must be one run of bits; the colour masks must not overlap.
bool IsRun(std::uint32_t mask) {
    if (!mask) return true;
    while (!(mask & 1)) mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

bool IsLight(COLORREF c) { return GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 >= 128 * 1000; }

}  // namespace

namespace {

// The channel masks of a picture: its bit fields (after a plain header, or inside a longer one, as editors write
// 32-bit pictures with alpha), or the alpha mask a longer header of a plain 32-bit picture names. False for
// masks that are not runs of bits or that overlap. masksAfterHeader is the bytes of masks after the header.
bool ReadChannelMasks(const detail::ByteReader& in, std::uint32_t headerSize, std::uint32_t compression,
                      std::uint32_t bitCount, std::uint32_t (&masks)[4], std::uint64_t& masksAfterHeader) {
    const bool bitFields = compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS;
    if (bitFields) {
        const std::uint32_t count = compression == BI_ALPHABITFIELDS ? 4 : 3;
        const std::uint64_t at =
            headerSize >= kInfoHeaderSize + 12 ? kFileHeaderSize + kInfoHeaderSize : kFileHeaderSize + headerSize;
        if (headerSize < kInfoHeaderSize + 12) masksAfterHeader = std::uint64_t(count) * 4;
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto m = in.U32(at + 4 * i);
            if (!m) return false;
            masks[i] = *m;
        }
        if (count == 3 && headerSize >= kV3HeaderSize)
            masks[3] = in.U32(kFileHeaderSize + kInfoHeaderSize + 12).value_or(0);
        for (std::uint32_t m : masks)
            if (!IsRun(m)) return false;
        if (!masks[0] || !masks[1] || !masks[2] || (masks[0] & masks[1]) || (masks[0] & masks[2]) ||
            (masks[1] & masks[2]) || (masks[3] & (masks[0] | masks[1] | masks[2])))
            return false;
    } else if (bitCount == 32 && headerSize >= kV3HeaderSize) {
        masks[3] = in.U32(kFileHeaderSize + kInfoHeaderSize + 12).value_or(0);  // a longer header names alpha
        if (masks[3] != 0xFF000000) masks[3] = 0;
    }
    return true;
}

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
    if (*planes != 1 || !detail::IsSupportedBitCount(*bitCount)) return std::nullopt;
    // Bit fields, as editors write 32-bit pictures with alpha: the masks follow a plain header, or lie inside a
    // longer one.
    const bool bitFields = *compression == BI_BITFIELDS || *compression == BI_ALPHABITFIELDS;
    if (*compression != BI_RGB && !(bitFields && *bitCount == 32)) return std::nullopt;
    std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};  // red, green, blue, alpha
    std::uint64_t masksAfterHeader = 0;
    if (!ReadChannelMasks(in, *headerSize, *compression, *bitCount, masks, masksAfterHeader)) return std::nullopt;
    if (*height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    const int rows = *height < 0 ? -*height : *height;
    if (*width <= 0 || rows == 0 || *width > kMaxImageSide || rows > kMaxImageSide) return std::nullopt;

    DecodedBitmap out;
    out.width = *width;
    out.height = rows;
    out.sourceBitCount = *bitCount;

    const std::uint64_t paletteOffset = std::uint64_t(kFileHeaderSize) + *headerSize + masksAfterHeader;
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
        } else if (*bitCount == 24) {
            for (COLORREF& v : out.colors) v = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        } else {
            // 32 bits: the colours by their masks, and the opacity by its mask. A plain 32-bit picture keeps its
            // opacity in the fourth byte, which older writers leave 0: all zero there means opaque.
            const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
            Channel alpha(masks[3]);
            if (!bitFields && !masks[3]) {
                bool any = false;
                for (COLORREF v : out.colors) any = any || (v >> 24) != 0;
                if (any) alpha = Channel(0xFF000000);
            }
            if (alpha.mask) out.alpha.resize(out.colors.size());
            for (std::size_t i = 0; i < out.colors.size(); ++i) {
                const std::uint32_t v = out.colors[i];
                if (alpha.mask) out.alpha[i] = std::uint8_t(alpha.Of(v));
                out.colors[i] = RGB(red.Of(v), green.Of(v), blue.Of(v));
            }
        }
    }
    return out;
}

}  // namespace res

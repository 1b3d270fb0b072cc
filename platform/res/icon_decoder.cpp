// .ico and .cur files: a directory of images, each a DIB of double height (colour rows, then the AND mask) or a
// PNG file.
#include <algorithm>
#include <cstdlib>

#include "platform/res/byte_reader.h"
#include "platform/res/decoders.h"
#include "platform/res/dib_pixels.h"

namespace res {
namespace {

// Turns the bytes of an icon or cursor file into ARGB pictures with a hot spot. The directory is
// read and checked first, so that later steps can cut an image out of the file by its offset and
// size. Single-picture calls then choose one entry from the directory's figures alone and decode
// only that; the call for all sizes sorts the entries and decodes one per width. Each image's own
// first bytes decide between the PNG and the DIB path, and both paths give the same pixel form.
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;
constexpr std::uint32_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

// One directory record. Its width and depth serve only to choose or sort entries; the decoded size
// comes from the image's own header.
struct Entry {
    int width;  // as the directory gives it, 0 meaning 256
    int bitCount;
    POINT hotSpot;
    std::uint32_t offset;
    std::uint32_t size;
};

bool IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// An entry stored as a whole PNG file (as the large sizes of icons usually are: a quarter of the size of the DIB),
// with its own opacity.
std::optional<gdi::IconImage> DecodePngImage(std::span<const std::uint8_t> bytes, const Entry& entry, bool isCursor) {
    std::optional<DecodedBitmap> png = DecodePng(bytes);
    // Images in these files stop at 256 a side, far below the 16384 that the PNG decoder itself
    // accepts.
    if (!png || png->bitsPerPixel != 32 || png->width > 256 || png->height > 256) return std::nullopt;
    gdi::IconImage image;
    image.width = png->width;
    image.height = png->height;
    image.isCursor = isCursor;
    image.hotSpot = {std::min<LONG>(entry.hotSpot.x, png->width - 1), std::min<LONG>(entry.hotSpot.y, png->height - 1)};
    image.argb.resize(png->colors.size());
    for (std::size_t i = 0; i < png->colors.size(); ++i) {
        const COLORREF c = png->colors[i];
        // An empty alpha list means that the whole picture is opaque.
        const std::uint32_t alpha = png->alpha.empty() ? 0xFF : png->alpha[i];
        // A COLORREF keeps red in its low byte, while the result wants it in bits 16 to 23:
        // RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
        const std::uint32_t rgb = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        image.argb[i] = alpha ? (alpha << 24) | rgb : 0;
    }
    return image;
}

std::optional<gdi::IconImage> DecodeImage(std::span<const std::uint8_t> bytes, const Entry& entry, bool isCursor) {
    if (IsPng(bytes)) return DecodePngImage(bytes, entry, isCursor);
    const detail::ByteReader in(bytes);
    const auto headerSize = in.U32(0);
    // With at least 40 header bytes known to be present, the fields below, which end at byte 36,
    // can be dereferenced without tests of their own. An empty image already fails here, as it has
    // no size field.
    if (!headerSize || *headerSize < kInfoHeaderSize || !in.Has(0, *headerSize)) return std::nullopt;
    const auto width = in.I32(4), doubleHeight = in.I32(8);
    const auto planes = in.U16(12), bitCount = in.U16(14);
    const auto compression = in.U32(16), colorsUsed = in.U32(32);
    if (*planes != 1 || !detail::IsSupportedBitCount(*bitCount) || *compression != 0) return std::nullopt;
    // The stored height counts the colour rows and the mask rows together, so it must be even: 64
    // means a picture 32 rows high.
    if (*width <= 0 || *width > 256 || *doubleHeight <= 0 || *doubleHeight % 2 || *doubleHeight / 2 > 256)
        return std::nullopt;
    const int w = *width, h = *doubleHeight / 2;

    std::vector<COLORREF> palette;
    if (*bitCount <= 8) {
        const std::uint32_t maxColors = 1u << *bitCount;
        // A colour count of 0 stands for the full palette, 16 colours at 4 bits. A smaller count
        // shortens the palette and so moves the pixels that follow it; a larger one is refused.
        const std::uint32_t count = *colorsUsed ? *colorsUsed : maxColors;
        if (count > maxColors) return std::nullopt;
        auto p = detail::ReadPalette(in, *headerSize, count);
        if (!p) return std::nullopt;
        palette = std::move(*p);
    }
    // The parts follow each other without gaps. For 32 x 32 at 4 bits: the header's 40 bytes and
    // 16 * 4 of palette put the colours at 104, and 32 rows of 16 bytes put the mask at 616. Above
    // 8 bits the palette is empty.
    const std::uint64_t colorOffset = std::uint64_t(*headerSize) + palette.size() * 4;
    auto color = detail::ReadDibPixels(in, {w, h, *bitCount, false, colorOffset});
    auto mask = detail::ReadDibPixels(in, {w, h, 1, false, colorOffset + detail::DibStride(w, *bitCount) * h});
    // The mask rows must be present even when a 32-bit picture has its own alpha and the mask goes
    // unused.
    if (!color || !mask) return std::nullopt;

    // If every fourth byte of a 32-bit picture is zero, taking them as alpha would make it wholly
    // invisible, so the mask decides instead.
    bool hasAlpha = false;
    if (*bitCount == 32)
        for (std::uint32_t p : *color) hasAlpha |= (p >> 24) != 0;

    gdi::IconImage image;
    image.width = w;
    image.height = h;
    image.isCursor = isCursor;
    // The hot spot is held inside the picture: x = 40 in a width of 32 becomes 31.
    image.hotSpot = {std::min<LONG>(entry.hotSpot.x, w - 1), std::min<LONG>(entry.hotSpot.y, h - 1)};
    image.argb.resize(color->size());
    for (std::size_t i = 0; i < color->size(); ++i) {
        std::uint32_t rgb;
        if (*bitCount <= 8) {
            // A shortened palette can leave indices without a colour: with 10 colours, index 12
            // gives black.
            const COLORREF c = (*color)[i] < palette.size() ? palette[(*color)[i]] : RGB(0, 0, 0);
            rgb = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        } else {
            rgb = (*color)[i] & 0x00FFFFFF;
        }
        // A set mask bit means transparent. Such pixels become 0 as a whole, so no colour stays
        // behind under zero alpha.
        const std::uint32_t alpha = hasAlpha ? (*color)[i] >> 24 : ((*mask)[i] ? 0 : 0xFF);
        image.argb[i] = alpha ? (alpha << 24) | rgb : 0;
    }
    return image;
}

// The directory's entries; nothing when the directory or any entry is out of the file.
std::optional<std::vector<Entry>> Entries(const detail::ByteReader& in, std::uint16_t type) {
    const auto reserved = in.U16(0), fileType = in.U16(2), count = in.U16(4);
    if (!reserved || *reserved != 0 || !fileType || *fileType != type || !count || *count == 0) return std::nullopt;
    // Checking the whole directory once is what allows the plain dereferences in the loop.
    if (!in.Has(6, std::uint64_t(*count) * kDirectoryEntrySize)) return std::nullopt;
    std::vector<Entry> out;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::uint64_t at = 6 + std::uint64_t(i) * kDirectoryEntrySize;
        const int width = *in.U8(at) ? *in.U8(at) : 256;
        const std::uint16_t field1 = *in.U16(at + 4), field2 = *in.U16(at + 6);
        // The same two fields hold the hot spot in a cursor file, but in an icon file the second
        // is the bit count. Cursor entries therefore all have depth 0, and depth never decides
        // between them.
        Entry e{width, type == kCursorType ? 0 : field2, type == kCursorType ? POINT{field1, field2} : POINT{0, 0},
                *in.U32(at + 12), *in.U32(at + 8)};
        if (!in.Has(e.offset, e.size)) return std::nullopt;
        out.push_back(e);
    }
    return out;
}

// Picks the best entry and decodes it. If that image is malformed the answer is nullopt; no other
// entry is tried.
std::optional<gdi::IconImage> DecodeDirectory(std::span<const std::uint8_t> file, std::uint16_t type, int desiredSize) {
    const detail::ByteReader in(file);
    const std::optional<std::vector<Entry>> entries = Entries(in, type);
    if (!entries) return std::nullopt;
    std::optional<Entry> best;
    for (const Entry& e : *entries) {
        // True only when a is strictly better, so of equal entries the first in the file stays.
        // For a desired 40, widths 32 and 48 are both 8 away, and the deeper one wins.
        auto better = [&](const Entry& a, const Entry& b) {
            if (desiredSize <= 0) return a.width != b.width ? a.width > b.width : a.bitCount > b.bitCount;
            const int da = std::abs(a.width - desiredSize), db = std::abs(b.width - desiredSize);
            return da != db ? da < db : a.bitCount > b.bitCount;
        };
        if (!best || better(e, *best)) best = e;
    }
    return DecodeImage(file.subspan(best->offset, best->size), *best, type == kCursorType);
}

}  // namespace

std::optional<gdi::IconImage> DecodeCursor(std::span<const std::uint8_t> file, int desiredSize) {
    return DecodeDirectory(file, kCursorType, desiredSize);
}

std::optional<gdi::IconImage> DecodeIcon(std::span<const std::uint8_t> file, int desiredSize) {
    return DecodeDirectory(file, kIconType, desiredSize);
}

std::vector<gdi::IconImage> DecodeIconSizes(std::span<const std::uint8_t> file) {
    const detail::ByteReader in(file);
    std::optional<std::vector<Entry>> entries = Entries(in, kIconType);
    if (!entries) return {};
    // Within a width the deepest entry comes first, and the stable sort keeps file order among
    // equals.
    std::stable_sort(entries->begin(), entries->end(), [](const Entry& a, const Entry& b) {
        return a.width != b.width ? a.width < b.width : a.bitCount > b.bitCount;
    });
    std::vector<gdi::IconImage> out;
    for (const Entry& e : *entries) {
        // The test is against the last picture that decoded, so when the deepest entry of a width
        // fails, the next one of that width gets its turn.
        if (!out.empty() && out.back().width == e.width) continue;
        if (std::optional<gdi::IconImage> image = DecodeImage(file.subspan(e.offset, e.size), e, false))
            out.push_back(std::move(*image));
    }
    return out;
}

}  // namespace res

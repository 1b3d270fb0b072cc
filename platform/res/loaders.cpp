// LoadBitmap, LoadImage, LoadIcon and LoadCursor on the program's compiled-in resources.
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/res/decoders.h"
#include "platform/res/resources.h"

namespace {

// Answers the classic load calls by turning a name into an id, finding the compiled-in bytes,
// decoding them and handing the pixels to gdi for a handle. A null instance selects the system's
// icons and cursors, which are made here without any resource; the program's module selects its
// own resources. Bitmaps are new on each call, while icons and cursors go through one cache when
// they are to be shared.
constexpr int kSystemIconSize = 32;  // SM_CXICON, SM_CXCURSOR

// An integer resource name, or a string of the form "#123".
std::optional<UINT> ResourceId(LPCTSTR name) {
    // This test must come first: a null pointer would otherwise pass as the integer name 0.
    if (name == nullptr) return std::nullopt;
    if (IS_INTRESOURCE(name)) return RESOURCE_ID(name);
    std::string_view s(name);
    if (s.size() < 2 || s[0] != '#') return std::nullopt;
    UINT id = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), id);
    // The digits must reach the end of the string and fit in 16 bits, so "#123" gives 123, but
    // "#12a" and "#70000" are refused.
    if (ec != std::errc() || end != s.data() + s.size() || id > 0xFFFF) return std::nullopt;
    return id;
}

// A missing resource arrives as an empty span, which the decoder refuses, so it ends in nullptr
// just as a malformed one does.
HBITMAP BitmapFromResource(UINT id) {
    auto decoded = res::DecodePicture(res::FindData(res::Type::Bitmap, id));
    if (!decoded) return nullptr;
    if (decoded->bitsPerPixel == 1) return gdi::CreateMonoBitmap(decoded->width, decoded->height, decoded->bits);
    if (!decoded->alpha.empty())
        return gdi::CreateAlphaBitmap(decoded->width, decoded->height, decoded->colors, decoded->alpha);
    return gdi::CreateColorBitmap(decoded->width, decoded->height, std::move(decoded->colors));
}

// Nearest-neighbour resampling, for a request of a size the file does not hold.
gdi::IconImage Resized(gdi::IconImage image, int cx, int cy) {
    // A side of 0 keeps the picture's own length on that side.
    if ((cx == 0 || cx == image.width) && (cy == 0 || cy == image.height)) return image;
    if (cx == 0) cx = image.width;
    if (cy == 0) cy = image.height;
    gdi::IconImage out = image;
    out.width = cx;
    out.height = cy;
    out.argb.assign(static_cast<std::size_t>(cx) * cy, 0);
    // Each target pixel takes the source pixel at its scaled position, rounded down: from 32 to 16
    // columns, x = 5 reads column 10. Multiplying before dividing keeps the fraction, and as x
    // stays below cx the source column stays below the width.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            out.argb[static_cast<std::size_t>(y) * cx + x] =
                image.argb[static_cast<std::size_t>(y * image.height / cy) * image.width + x * image.width / cx];
    // The hot spot scales as the pixels do, so it stays on the same detail: 31 of 32 becomes 15 of
    // 16.
    out.hotSpot = {image.hotSpot.x * cx / image.width, image.hotSpot.y * cy / image.height};
    return out;
}

// Only cx guides the choice of entry. With cx 0 the entry nearest to 32 is taken and then keeps
// its own width, since the resize step gets the original 0. Icons also carry a function that
// decodes all their sizes from the same bytes.
HICON IconFromResource(res::Type type, UINT id, int cx, int cy) {
    auto data = res::FindData(type, id);
    const int desired = cx > 0 ? cx : kSystemIconSize;
    auto image = type == res::Type::Cursor ? res::DecodeCursor(data, desired) : res::DecodeIcon(data, desired);
    if (!image) return nullptr;
    gdi::IconImage icon = Resized(std::move(*image), cx, cy);
    // The resources are compiled in: the bytes stay for the program's life.
    if (type == res::Type::Icon) icon.decodeSizes = [data] { return res::DecodeIconSizes(data); };
    return gdi::CreateIconFromImage(std::move(icon));
}

// A plain window, for the system's icons: white client area under a blue title bar, framed in grey.
gdi::IconImage SystemIconImage() {
    gdi::IconImage image;
    image.width = image.height = kSystemIconSize;
    image.argb.assign(kSystemIconSize * kSystemIconSize, 0);
    for (int y = 3; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            // The frame is tested before the title bar, which leaves rows 4 to 8 for the blue.
            // Pixels outside columns 2 to 29 and rows 3 to 28 stay transparent.
            const bool frame = x == 2 || x == 29 || y == 3 || y == 28;
            const std::uint32_t rgb = frame ? 0x808080 : y < 9 ? 0x000080 : 0xFFFFFF;
            image.argb[y * kSystemIconSize + x] = 0xFF000000 | rgb;
        }
    return image;
}

// The pixels stay fully transparent; the id in systemCursor tells which cursor is meant.
gdi::IconImage SystemCursorImage(UINT id) {
    gdi::IconImage image;
    image.width = image.height = kSystemIconSize;
    image.argb.assign(kSystemIconSize * kSystemIconSize, 0);
    image.isCursor = true;
    image.systemCursor = id;
    return image;
}

// Shared handles live for the whole run; a caller that destroyed one anyway gets a fresh one.
using CacheKey = std::tuple<int, UINT, int, int, bool>;  // type, id, cx, cy, system
// Returns the cached handle while gdi still knows an image for it; otherwise calls make and
// overwrites the entry. A failed make is not stored, so the next call tries again. The system flag
// in the key keeps system icon 32512 apart from a program icon with the same id.
HICON Shared(const CacheKey& key, auto make) {
    static std::map<CacheKey, HICON> cache;
    auto it = cache.find(key);
    if (it != cache.end() && gdi::GetIconImage(it->second) != nullptr) return it->second;
    HICON icon = make();
    if (icon) cache[key] = icon;
    return icon;
}

// The ranges also admit ids that have no constant in the header, such as 32641 and 32647.
bool IsSystemCursorId(UINT id) { return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651); }
bool IsSystemIconId(UINT id) { return id >= 32512 && id <= 32518; }

}  // namespace

HBITMAP LoadBitmap(HINSTANCE instance, LPCTSTR name) {
    auto id = ResourceId(name);
    // A null instance is refused too, as there are no system bitmaps here.
    if (!id || !res::IsProgramModule(instance)) return nullptr;
    return BitmapFromResource(*id);
}

HICON LoadIcon(HINSTANCE instance, LPCTSTR name) {
    auto id = ResourceId(name);
    if (!id) return nullptr;
    if (instance == nullptr) {
        if (!IsSystemIconId(*id)) return nullptr;
        return Shared({int(res::Type::Icon), *id, 0, 0, true},
                      [] { return gdi::CreateIconFromImage(SystemIconImage()); });
    }
    if (!res::IsProgramModule(instance)) return nullptr;
    // The picture is always brought to 32 x 32, whatever sizes the file holds.
    return Shared({int(res::Type::Icon), *id, 0, 0, false},
                  [&] { return IconFromResource(res::Type::Icon, *id, kSystemIconSize, kSystemIconSize); });
}

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
    auto id = ResourceId(name);
    if (!id) return nullptr;
    if (instance == nullptr) {
        if (!IsSystemCursorId(*id)) return nullptr;
        return Shared({int(res::Type::Cursor), *id, 0, 0, true},
                      [&] { return gdi::CreateIconFromImage(SystemCursorImage(*id)); });
    }
    if (!res::IsProgramModule(instance)) return nullptr;
    return Shared({int(res::Type::Cursor), *id, 0, 0, false},
                  [&] { return IconFromResource(res::Type::Cursor, *id, kSystemIconSize, kSystemIconSize); });
}

HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int cx, int cy, UINT flags) {
    // Loading from a file is refused before the name is looked at, since the name would then be a
    // path. The limit of 256 also keeps the products in the resampling small.
    if ((flags & LR_LOADFROMFILE) || cx < 0 || cy < 0 || cx > 256 || cy > 256) return nullptr;
    auto id = ResourceId(name);
    if (!id) return nullptr;
    // Bitmaps ignore cx, cy and the remaining flags.
    if (type == IMAGE_BITMAP) return LoadBitmap(instance, name);
    if (type != IMAGE_ICON && type != IMAGE_CURSOR) return nullptr;
    // System images ignore the requested size and are shared even without LR_SHARED.
    if (instance == nullptr) return type == IMAGE_ICON ? LoadIcon(nullptr, name) : LoadCursor(nullptr, name);
    if (!res::IsProgramModule(instance)) return nullptr;
    // Filling in the default before the cache key is built lets a default request and an explicit
    // 32 share one handle.
    if (flags & LR_DEFAULTSIZE) {
        if (cx == 0) cx = kSystemIconSize;
        if (cy == 0) cy = kSystemIconSize;
    }
    const res::Type kind = type == IMAGE_ICON ? res::Type::Icon : res::Type::Cursor;
    if (flags & LR_SHARED)
        return Shared({int(kind), *id, cx, cy, false}, [&] { return IconFromResource(kind, *id, cx, cy); });
    return IconFromResource(kind, *id, cx, cy);
}

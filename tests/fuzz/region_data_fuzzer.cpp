// Any bytes as the RGNDATA given to ExtCreateRegion: a bad header or a list longer than the data gives NULL;
// otherwise the region is the union of the rectangles, the same each time it is made, and deleting it leaves
// no object behind.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/device.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr LONG kNear = 1 << 28;  // rectangles with every edge within this are checked point by point

bool Near(const RECT& r) {
    auto near = [](LONG v) { return v > -kNear && v < kNear; };
    return near(r.left) && near(r.top) && near(r.right) && near(r.bottom);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first four bytes are the size the caller claims, at most what there is; the rest is the RGNDATA.
    if (size < 4) return 0;
    DWORD claimed = 0;
    std::memcpy(&claimed, data, 4);
    // An aligned copy, as a caller's RGNDATA would be; a whole header is always there, to be read or refused.
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(size - 4, sizeof(RGNDATAHEADER)));
    std::memcpy(bytes.data(), data + 4, size - 4);
    const DWORD count = std::min<DWORD>(claimed, DWORD(size - 4));
    const auto* region = reinterpret_cast<const RGNDATA*>(bytes.data());

    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    HRGN rgn = ExtCreateRegion(nullptr, count, region);
    const bool wellFormed = count >= sizeof(RGNDATAHEADER) && region->rdh.dwSize == sizeof(RGNDATAHEADER) &&
                            region->rdh.iType == RDH_RECTANGLES &&
                            region->rdh.nCount <= (count - sizeof(RGNDATAHEADER)) / sizeof(RECT);
    if (!wellFormed) {
        if (rgn) __builtin_trap();
        return 0;
    }
    if (!rgn) __builtin_trap();

    std::vector<RECT> rects(region->rdh.nCount);
    if (!rects.empty()) std::memcpy(rects.data(), region->Buffer, rects.size() * sizeof(RECT));
    const bool allNear = std::all_of(rects.begin(), rects.end(), Near);
    auto inAny = [&](LONG x, LONG y) {
        for (const RECT& r : rects)
            if (x >= std::min(r.left, r.right) && x < std::max(r.left, r.right) && y >= std::min(r.top, r.bottom) &&
                y < std::max(r.top, r.bottom))
                return true;
        return false;
    };
    // Each rectangle's corners, and the points just outside them, are in the region exactly when some
    // rectangle of the list holds them.
    if (allNear) {
        for (std::size_t i = 0; i < rects.size() && i < 64; ++i) {
            const RECT& r = rects[i];
            for (LONG x : {r.left - 1, r.left, r.right - 1, r.right})
                for (LONG y : {r.top - 1, r.top, r.bottom - 1, r.bottom})
                    if ((PtInRegion(rgn, x, y) != FALSE) != inAny(x, y)) __builtin_trap();
        }
    }

    HRGN again = ExtCreateRegion(nullptr, count, region);
    if (!again || !EqualRgn(rgn, again)) __builtin_trap();
    if (CombineRgn(again, rgn, again, RGN_XOR) != NULLREGION) __builtin_trap();
    RECT box{};
    const int kind = GetRgnBox(rgn, &box);
    if (kind == ERROR) __builtin_trap();
    DeleteObject(again);
    DeleteObject(rgn);
    if (!(gdi::LiveObjectCounts() == before)) __builtin_trap();
    return 0;
}

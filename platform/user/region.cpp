/*
 * Converts regions to and from GDI handles one rectangle at a time, so the two sides share no
 * storage.
 */
#include "platform/user/region.h"

#include "platform/gdi/device.h"
#include "platform/gdi/gdi.h"

namespace user::detail {

Region Region::FromHrgn(HRGN rgn) {
    Region result;
    if (!rgn) return result;
    for (const RECT& rc : gdi::RegionRects(rgn)) result |= Region(rc);
    return result;
}

// The caller owns the handle and must delete it. An empty region gives an empty handle, not null.
HRGN Region::ToHrgn() const {
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    if (!result) return nullptr;
    for (const RECT& rc : Rects()) {
        HRGN part = CreateRectRgnIndirect(&rc);
        CombineRgn(result, result, part, RGN_OR);
        DeleteObject(part);
    }
    return result;
}

std::vector<RECT> Region::Rects() const {
    int count = 0;
    // The boxes belong to the region, so they are copied out.
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&r_), &count);
    std::vector<RECT> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) out.push_back(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return out;
}

}  // namespace user::detail

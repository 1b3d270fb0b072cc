// Pixel sets of the curved shapes, shared by the regions and the drawing calls so that a rounded region and
// the frame drawn along it agree pixel for pixel.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/region.h"

namespace gdi::detail {

// One horizontal run per row of the box [left,right) x [top,bottom): the rectangle with each corner cut along
// the ellipse of cornerWidth x cornerHeight that fits that corner. A pixel is inside when its centre is
// inside the ellipse. Rows run top to bottom; an empty row has left == right.
struct RowSpan {
    int left = 0;
    int right = 0;
};
// Boxes wider or taller than kMaxShapeSide give no rows.
constexpr int kMaxShapeSide = 1 << 16;
std::vector<RowSpan> RoundedRows(const RECT& box, int cornerWidth, int cornerHeight);

Region RegionFromRows(const RECT& box, const std::vector<RowSpan>& rows);

}  // namespace gdi::detail

/*
 * Turns a rectangle with elliptical corners into a pixel region in two steps. RoundedRows measures
 * how far the curve cuts into each row and gives one span per row. RegionFromRows stacks the spans
 * from box.top down, joins equal neighbours into taller boxes and lets pixman build the region.
 * Row i stands for y = box.top + i, so both steps need the same box.
 */
#include "platform/gdi/shapes.h"

#include <algorithm>
#include <cmath>

namespace gdi::detail {

std::vector<RowSpan> RoundedRows(const RECT& box, int cornerWidth, int cornerHeight) {
    const long long w = (long long)box.right - box.left, h = (long long)box.bottom - box.top;
    std::vector<RowSpan> rows;
    if (w <= 0 || h <= 0 || w > kMaxShapeSide || h > kMaxShapeSide) return rows;
    const int width = int(w), height = int(h);
    const int cw = std::clamp(cornerWidth, 0, width), ch = std::clamp(cornerHeight, 0, height);
    rows.reserve(std::size_t(height));
    const double a = cw / 2.0, b = ch / 2.0;
    for (int y = 0; y < height; ++y) {
        // Rows are symmetric about the box's middle, so each one is measured from its nearer edge.
        const int ty = std::min(y, height - 1 - y);
        int inset = 0;
        if (cw > 0 && ch > 0 && ty + 0.5 < b) {
            const double dy = (b - (ty + 0.5)) / b;
            const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
            // Counts the pixels whose centres lie outside the curve; the tiny term keeps a centre
            // exactly on it inside. For a 10 by 10 circle, row 0 has half = 2.18, so 5 - 2.18 -
            // 0.5 = 2.32 rounds up to 3 and the row spans 3 to 7.
            inset = std::max(0, int(std::ceil(a - half - 0.5 - 1e-9)));
        }
        RowSpan span{box.left + inset, box.right - inset};
        if (span.right <= span.left) span = RowSpan{box.left, box.left};
        rows.push_back(span);
    }
    return rows;
}

Region RegionFromRows(const RECT& box, const std::vector<RowSpan>& rows) {
    std::vector<pixman_box32_t> boxes;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j].left == rows[i].left && rows[j].right == rows[i].right) ++j;
        if (rows[i].right > rows[i].left)
            boxes.push_back(pixman_box32_t{rows[i].left, int(box.top + i), rows[i].right, int(box.top + j)});
        i = j;
    }
    Region set;
    if (!boxes.empty()) {
        pixman_region32_fini(set.get());
        pixman_region32_init_rects(set.get(), boxes.data(), int(boxes.size()));
    }
    return set;
}

}  // namespace gdi::detail

// The picture of a shaped line, made once and kept with it: one coverage mask for the glyphs drawn in the
// text colour, and beside it the pixels of colour glyphs. Drawing the line is then one composite.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"

namespace gdi::detail {

struct GlyphMask {
    int left = 0;  // from the line's left end to the first column
    int top = 0;   // from the baseline down to the first row (negative above it)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    std::vector<std::uint32_t> color;  // straight 0xAARRGGBB where a colour glyph is; empty when there is none
    bool tooLarge = false;             // no picture kept: the line is drawn glyph by glyph
    // Where a later glyph covers a pixel an earlier one already covers: blended again after the mask, in
    // glyph order, so that the line looks exactly as if each glyph had been blended in turn.
    struct Overlap {
        int x, y;
        std::uint8_t coverage;
    };
    std::vector<Overlap> overlaps;
};

// Draws the line with its left end at `x` and its baseline at `baseline` (DC coordinates) in `color`,
// within the clip and `limit` (bitmap coordinates). Lines too long for a kept picture are drawn glyph by
// glyph at the same places.
void DrawShapedLine(DeviceContext& dc, const ShapedText& line, int x, int baseline, COLORREF color, const RECT& limit);

}  // namespace gdi::detail

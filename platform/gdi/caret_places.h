// Where a caret and a selection go on one line of text as TextOut draws it with a DC's font, whatever the
// order its runs are drawn in: beyond what the classic measuring calls answer, for edit fields that hold text
// in more than one direction.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi {

// For every byte offset of the line (0 to its size), the x from the line's origin where a caret standing
// there is drawn: at the trailing edge of the character before it (the right edge in a left-to-right run, the
// left edge in a right-to-left one), and at offset 0 at the leading edge of the first character. Offsets
// inside a character share its place among its bytes. Empty when the DC has no font.
std::vector<int> CaretPlaces(HDC dc, std::string_view line);

// The pieces of the line that the characters of [start, end) cover as drawn, as [left, right) from the
// line's origin, left to right: one per visual run the range falls into.
std::vector<std::pair<int, int>> CoveredSpans(HDC dc, std::string_view line, std::size_t start, std::size_t end);

}  // namespace gdi

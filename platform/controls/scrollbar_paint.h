// A vertical scroll bar drawn inside a control's client area: its parts, how a point maps onto them, the
// thumb position for a scroll offset and back, and the classic picture.
#pragma once

#include "platform/user/user.h"

namespace controls {

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollBarLayout {
    RECT bar{};         // the whole bar
    RECT up{}, down{};  // arrow buttons
    RECT thumb{};       // empty when everything is in view
    int trackTop = 0, trackBottom = 0;
};

// `total` rows, `visible` of them in view, the first in view `top`.
ScrollBarLayout LayoutScrollBar(RECT bar, int total, int visible, int top);
ScrollPart HitScrollBar(const ScrollBarLayout& layout, POINT p);
// The first row in view for a thumb whose top edge is at `thumbTop`.
int TopFromThumb(const ScrollBarLayout& layout, int total, int visible, int thumbTop);
void PaintScrollBar(HDC dc, const ScrollBarLayout& layout, ScrollPart pressed, bool enabled);

}  // namespace controls

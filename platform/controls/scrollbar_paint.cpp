/*
 * Splits a vertical bar into two arrows, a track and a thumb, and converts between scroll offset
 * and thumb position. LayoutScrollBar computes a ScrollBarLayout, and hit testing, dragging and
 * painting all read that same value, so a click lands on what was drawn. An empty thumb rectangle
 * is the shared sign that there is nothing to scroll: the track stops answering hits and the
 * arrows turn grey.
 */
#include "platform/controls/scrollbar_paint.h"

#include <algorithm>

#include "platform/controls/control_support.h"

namespace controls {
namespace {

constexpr int kMinThumb = 8;

}  // namespace

ScrollBarLayout LayoutScrollBar(RECT bar, int total, int visible, int top) {
    ScrollBarLayout l;
    l.bar = bar;
    const int width = bar.right - bar.left;
    const int height = bar.bottom - bar.top;
    // Square arrows as a rule; in a bar shorter than two of them each takes half the height, so
    // they never overlap.
    const int arrow = std::min(width, height / 2);
    l.up = {bar.left, bar.top, bar.right, bar.top + arrow};
    l.down = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    l.trackTop = l.up.bottom;
    l.trackBottom = l.down.top;
    const int track = l.trackBottom - l.trackTop;
    // Keeps `range` above zero for the division below and the clamp's lower bound no higher than
    // its upper one. Otherwise the thumb stays empty.
    if (total > visible && visible > 0 && track >= kMinThumb) {
        // With a track of 168, 50 rows and 10 in view, the thumb is 33 high and travels 135; top
        // 20 puts it 67 below the track's start.
        const int thumb = std::clamp(int((long long)track * visible / total), kMinThumb, track);
        const int range = total - visible;
        const int travel = track - thumb;
        const int offset = int((long long)std::clamp(top, 0, range) * travel / range);
        l.thumb = {bar.left, l.trackTop + offset, bar.right, l.trackTop + offset + thumb};
    }
    return l;
}

ScrollPart HitScrollBar(const ScrollBarLayout& l, POINT p) {
    if (!PtInRect(&l.bar, p)) return ScrollPart::None;
    if (PtInRect(&l.up, p)) return ScrollPart::LineUp;
    if (PtInRect(&l.down, p)) return ScrollPart::LineDown;
    if (IsRectEmpty(&l.thumb)) return ScrollPart::None;
    if (PtInRect(&l.thumb, p)) return ScrollPart::Thumb;
    return p.y < l.thumb.top ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int TopFromThumb(const ScrollBarLayout& l, int total, int visible, int thumbTop) {
    const int range = total - visible;
    const int travel = (l.trackBottom - l.trackTop) - (l.thumb.bottom - l.thumb.top);
    if (range <= 0 || travel <= 0) return 0;
    const int offset = std::clamp(thumbTop - l.trackTop, 0, travel);
    // Adding half the travel rounds to the nearest row, undoing the rounding down in
    // LayoutScrollBar: offset 67 of 135 over 40 rows gives 20 again.
    return int(((long long)offset * range + travel / 2) / travel);
}

namespace {

// How one arrow button of the bar looks.
struct ArrowLook {
    bool up;       // points up (the top button) or down
    bool pressed;  // held down: flat in a shadow frame, the glyph a pixel down and right
    bool enabled;  // a grey glyph when not
};

void PaintArrow(HDC dc, RECT rc, ArrowLook look) {
    if (look.pressed) {
        FrameSolid(dc, rc, GetSysColor(COLOR_3DSHADOW));
        InflateRect(&rc, -1, -1);
        FillSys(dc, rc, COLOR_3DFACE);
        OffsetRect(&rc, 1, 1);
    } else {
        DrawRaised(dc, rc);
        FillSys(dc, rc, COLOR_3DFACE);
    }
    DrawArrowGlyph(dc, rc, look.up, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

}  // namespace

void PaintScrollBar(HDC dc, const ScrollBarLayout& l, ScrollPart pressed, bool enabled) {
    // The track is the classic half-tone of face and white, shown as its mean.
    FillSolid(dc, {l.bar.left, l.trackTop, l.bar.right, l.trackBottom}, RGB(224, 224, 224));
    // A held page area turns black from the arrow up to the thumb; this must follow the track
    // fill, which would cover it.
    if (pressed == ScrollPart::PageUp && !IsRectEmpty(&l.thumb))
        FillSolid(dc, {l.bar.left, l.trackTop, l.bar.right, l.thumb.top}, RGB(0, 0, 0));
    if (pressed == ScrollPart::PageDown && !IsRectEmpty(&l.thumb))
        FillSolid(dc, {l.bar.left, l.thumb.bottom, l.bar.right, l.trackBottom}, RGB(0, 0, 0));
    const bool active = enabled && !IsRectEmpty(&l.thumb);
    PaintArrow(dc, l.up, {.up = true, .pressed = pressed == ScrollPart::LineUp, .enabled = active});
    PaintArrow(dc, l.down, {.up = false, .pressed = pressed == ScrollPart::LineDown, .enabled = active});
    if (!IsRectEmpty(&l.thumb)) {
        RECT thumb = l.thumb;
        DrawRaised(dc, thumb);
        FillSys(dc, thumb, COLOR_3DFACE);
    }
}

}  // namespace controls

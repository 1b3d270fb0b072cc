// System decorations: the check box, radio and push button glyphs, 3D edges, the dotted focus frame and icons,
// all in the system colours.
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/raster.h"
#include "platform/gdi/shapes.h"

using namespace gdi::detail;

namespace {

// Paints classic control decorations through a device context, taking colours from GetSysColor at
// the time of each call. The entry points at the end resolve the HDC and return FALSE on a bad
// handle or missing rectangle or icon, then pass control to the drawing helpers. Check boxes,
// radios, buttons, arrows and edges are composed from solid rectangles in the caller's
// coordinates, which Fill converts to device ones. The focus frame and icons convert their
// rectangle once and then touch the target bitmap's pixels directly, clip box by clip box.
COLORREF Sys(int index) { return GetSysColor(index); }

// Callers pass unconverted coordinates; converting a rectangle before handing it over would apply
// ToDevice twice.
void Fill(DeviceContext& dc, RECT rc, COLORREF color) { FillDeviceRect(dc, ToDevice(dc, rc), color); }

// A 1-pixel frame just inside `rc`; the top-right and bottom-left corners take the bottom-right colour.
void Frame3d(DeviceContext& dc, const RECT& rc, COLORREF topLeft, COLORREF bottomRight, UINT sides = BF_RECT) {
    const LONG l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // Callers shrink rectangles without checking the result, so an empty or inverted one can
    // arrive here and must draw nothing.
    if (r <= l || b <= t) return;
    // In a 1 by 1 rectangle the top and left strokes are empty, so its only pixel takes the
    // bottom-right colour.
    if (sides & BF_TOP) Fill(dc, RECT{l, t, r - 1, t + 1}, topLeft);
    if (sides & BF_LEFT) Fill(dc, RECT{l, t, l + 1, b - 1}, topLeft);
    if (sides & BF_RIGHT) Fill(dc, RECT{r - 1, t, r, b}, bottomRight);
    if (sides & BF_BOTTOM) Fill(dc, RECT{l, b - 1, r, b}, bottomRight);
}

// The square of side min(width, height) centred in `rc`.
RECT CentredSquare(const RECT& rc) {
    // An inverted rectangle gives a negative side, which callers must test for. An odd leftover
    // pixel goes to the right or bottom: a 20 by 13 rectangle gives side 13 with 3 pixels on the
    // left and 4 on the right.
    const int side = std::min(rc.right - rc.left, rc.bottom - rc.top);
    const int x = rc.left + (rc.right - rc.left - side) / 2, y = rc.top + (rc.bottom - rc.top - side) / 2;
    return RECT{x, y, x + side, y + side};
}

// The tick of the classic 9-pixel box interior, column by column: the top row of each 3-pixel-tall column.
constexpr int kTickTop[9] = {-1, 3, 4, 5, 4, 3, 2, 1, -1};

// Works from the outside in: two one-pixel rings, then the well, then the tick. A 13-pixel box
// therefore leaves a 9-pixel well.
void DrawCheckBox(DeviceContext& dc, const RECT& rc, UINT state) {
    const RECT box = CentredSquare(rc);
    const int side = box.right - box.left;
    if (side <= 0) return;
    const bool inactive = state & DFCS_INACTIVE, pushed = state & DFCS_PUSHED;
    Frame3d(dc, box, Sys(COLOR_3DSHADOW), Sys(COLOR_3DHILIGHT));
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    Frame3d(dc, inner, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
    RECT well = inner;
    InflateRect(&well, -1, -1);
    // A box of 4 pixels or less has no room inside its rings, so it ends here without well or
    // tick; the division by n below relies on a non-empty well.
    if (IsRectEmpty(&well)) return;
    Fill(dc, well, (inactive || pushed) ? Sys(COLOR_3DFACE) : Sys(COLOR_WINDOW));
    if (!(state & DFCS_CHECKED)) return;
    // The tick scales with the well; at the classic size of 9 pixels it is the classic tick exactly.
    const COLORREF ink = inactive ? Sys(COLOR_GRAYTEXT) : Sys(COLOR_WINDOWTEXT);
    const int n = well.right - well.left;
    // A third of the well, rounded to nearest and at least 1: 9 gives 3 and 18 gives 6.
    const int thickness = std::max(1, (3 * n + 4) / 9);
    for (int x = 0; x < n; ++x) {
        // Maps each pixel column back to one of the nine table columns. With n = 18, x = 5 falls
        // in column 2, whose top 4 becomes row 8.
        const int column = x * 9 / n;
        if (kTickTop[column] < 0) continue;
        const int top = kTickTop[column] * n / 9;
        Fill(dc,
             RECT{well.left + x, well.top + top, well.left + x + 1,
                  std::min<LONG>(well.top + top + thickness, well.bottom)},
             ink);
    }
}

// Classifies each pixel of the square by the innermost of three nested discs that holds it: outer
// ring, inner ring or well. The dot is laid over the result afterwards.
void DrawRadio(DeviceContext& dc, const RECT& rc, UINT state) {
    const RECT box = CentredSquare(rc);
    const int side = box.right - box.left;
    if (side <= 0) return;
    const bool inactive = state & DFCS_INACTIVE, pushed = state & DFCS_PUSHED;
    // Discs one pixel apart make the two rings; the ring's upper-left half is the shadow side.
    auto disc = [](const RECT& b) { return RoundedRows(b, b.right - b.left, b.bottom - b.top); };
    RECT b1 = box, b2 = box;
    InflateRect(&b1, -1, -1);
    InflateRect(&b2, -2, -2);
    const std::vector<RowSpan> d0 = disc(box), d1 = disc(b1), d2 = disc(b2);
    // Row i of a disc belongs to y = b.top + i, and spans are half-open. The width test rejects
    // discs that shrinking has emptied or inverted in very small boxes.
    auto in = [](const std::vector<RowSpan>& rows, const RECT& b, int x, int y) {
        const int i = y - b.top;
        if (i < 0 || i >= int(rows.size()) || b.right <= b.left) return false;
        return x >= rows[std::size_t(i)].left && x < rows[std::size_t(i)].right;
    };
    const COLORREF well = (inactive || pushed) ? Sys(COLOR_3DFACE) : Sys(COLOR_WINDOW);
    // The sum of the centre's x and y, so one comparison tells the side of the rising diagonal.
    // For a box from 0 to 13 it is 13: pixel (5,6) sums to 12 and is upper left, while (6,6) sums
    // to 13 and counts as lower right.
    const double centre = (box.left + box.right) / 2.0 + (box.top + box.bottom) / 2.0;
    std::vector<POINT> pts;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (!in(d0, box, x, y)) continue;
            const bool upperLeft = (x + 0.5) + (y + 0.5) < centre;
            COLORREF c;
            if (!in(d1, b1, x, y)) c = upperLeft ? Sys(COLOR_3DSHADOW) : Sys(COLOR_3DHILIGHT);
            else if (!in(d2, b2, x, y)) c = upperLeft ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_3DLIGHT);
            else c = well;
            Fill(dc, RECT{x, y, x + 1, y + 1}, c);
        }
    if (!(state & DFCS_CHECKED)) return;
    // About a third of the side, never less than one pixel: a side of 13 gives a dot of 4,
    // starting 4 pixels in.
    const int dot = std::max(1, (side + 1) / 3);
    const int x0 = box.left + (side - dot) / 2, y0 = box.top + (side - dot) / 2;
    const RECT dotBox{x0, y0, x0 + dot, y0 + dot};
    const std::vector<RowSpan> rows = RoundedRows(dotBox, dot, dot);
    const COLORREF ink = inactive ? Sys(COLOR_GRAYTEXT) : Sys(COLOR_WINDOWTEXT);
    for (std::size_t i = 0; i < rows.size(); ++i)
        Fill(dc, RECT{rows[i].left, LONG(dotBox.top + i), rows[i].right, LONG(dotBox.top + i + 1)}, ink);
}

// Collects up to two rings, outermost first, then draws them while shrinking a working copy of the
// rectangle. `rc` changes only under BF_ADJUST, when it receives the area left inside the edge.
void DrawEdgeOn(DeviceContext& dc, RECT& rc, UINT edge, UINT flags) {
    const bool soft = flags & BF_SOFT;
    struct Ring {
        COLORREF topLeft, bottomRight;
    };
    Ring rings[2];
    int count = 0;
    // BF_MONO wins over BF_FLAT, and under either one raised and sunken edges look alike and
    // BF_SOFT has no effect.
    if (flags & BF_MONO) {
        if (edge & BDR_OUTER) rings[count++] = {Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME)};
        if (edge & BDR_INNER) rings[count++] = {Sys(COLOR_WINDOW), Sys(COLOR_WINDOW)};
    } else if (flags & BF_FLAT) {
        if (edge & BDR_OUTER) rings[count++] = {Sys(COLOR_3DSHADOW), Sys(COLOR_3DSHADOW)};
        if (edge & BDR_INNER) rings[count++] = {Sys(COLOR_3DFACE), Sys(COLOR_3DFACE)};
    } else {
        // One ring at most comes from each pair, which keeps `count` within the array; if both
        // bits of a pair are set, raised wins. BF_SOFT changes only the top-left colour.
        if (edge & BDR_RAISEDOUTER)
            rings[count++] = {soft ? Sys(COLOR_3DHILIGHT) : Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW)};
        else if (edge & BDR_SUNKENOUTER)
            rings[count++] = {soft ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_3DSHADOW), Sys(COLOR_3DHILIGHT)};
        if (edge & BDR_RAISEDINNER)
            rings[count++] = {soft ? Sys(COLOR_3DLIGHT) : Sys(COLOR_3DHILIGHT), Sys(COLOR_3DSHADOW)};
        else if (edge & BDR_SUNKENINNER)
            rings[count++] = {soft ? Sys(COLOR_3DSHADOW) : Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT)};
    }
    RECT inner = rc;
    for (int i = 0; i < count; ++i) {
        Frame3d(dc, inner, rings[i].topLeft, rings[i].bottomRight, flags & BF_RECT);
        // Only the sides that were asked for move inwards. For a 20 by 10 rectangle at the origin,
        // two rings with BF_RECT leave (2,2,18,8), but with BF_TOP alone (0,2,20,10).
        if (flags & BF_LEFT) ++inner.left;
        if (flags & BF_TOP) ++inner.top;
        if (flags & BF_RIGHT) --inner.right;
        if (flags & BF_BOTTOM) --inner.bottom;
    }
    if ((flags & BF_MIDDLE) && !IsRectEmpty(&inner))
        Fill(dc, inner, (flags & BF_MONO) ? Sys(COLOR_WINDOW) : Sys(COLOR_3DFACE));
    if (flags & BF_ADJUST) rc = inner;
}

void DrawPushButton(DeviceContext& dc, RECT rc, UINT state) {
    // Checked looks the same as pushed. The middle is filled too, so whatever is drawn on the face
    // must come after this call.
    if (state & (DFCS_PUSHED | DFCS_CHECKED)) DrawEdgeOn(dc, rc, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_SOFT);
    else DrawEdgeOn(dc, rc, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
}

// A push button with a solid triangle pointing the way of the arrow.
void DrawScrollArrow(DeviceContext& dc, RECT rc, UINT state) {
    // The low byte of the state holds the arrow's direction, while the pushed, checked and
    // inactive flags lie above it.
    const UINT kind = state & 0xFF;
    DrawPushButton(dc, rc, state & (DFCS_PUSHED | DFCS_CHECKED));
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int size = std::max(1, std::min(w, h) / 4);  // the triangle's height
    // A pushed button shifts its arrow one pixel right and down.
    const int offset = (state & DFCS_PUSHED) ? 1 : 0;
    const int cx = rc.left + w / 2 + offset, cy = rc.top + h / 2 + offset;
    const COLORREF ink = (state & DFCS_INACTIVE) ? Sys(COLOR_GRAYTEXT) : Sys(COLOR_BTNTEXT);
    // Step i draws a strip 2i + 1 pixels long, starting at the tip. A 16 by 16 button has size 4,
    // so the strips are 1, 3, 5 and 7 pixels long. Up and left advance from the tip in increasing
    // coordinates, right and down in decreasing ones.
    for (int i = 0; i < size; ++i) {
        switch (kind) {
            case DFCS_SCROLLUP:
                Fill(dc, RECT{cx - i - 1, cy - size / 2 + i, cx + i, cy - size / 2 + i + 1}, ink);
                break;
            case DFCS_SCROLLLEFT:
                Fill(dc, RECT{cx - size / 2 + i, cy - i - 1, cx - size / 2 + i + 1, cy + i}, ink);
                break;
            case DFCS_SCROLLRIGHT:
                Fill(dc, RECT{cx + size / 2 - i - 1, cy - i - 1, cx + size / 2 - i, cy + i}, ink);
                break;
            // Down, and any other value in the low byte, ends up here.
            default:
                Fill(dc, RECT{cx - i - 1, cy + size / 2 - i - 1, cx + i, cy + size / 2 - i}, ink);
                break;
        }
    }
}

}  // namespace

// Draws buttons and scroll arrows; other types return FALSE with nothing drawn. The caller's
// rectangle is never changed, as the helpers take it by value or const.
BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !rect) return FALSE;
    if (type == DFC_BUTTON) {
        // The order matters when several style bits are set: push button comes before radio, and a
        // state with neither is drawn as a check box.
        if (state & DFCS_BUTTONPUSH) DrawPushButton(*dc, *rect, state);
        else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) DrawRadio(*dc, *rect, state);
        else DrawCheckBox(*dc, *rect, state);
        return TRUE;
    }
    if (type == DFC_SCROLL) {
        DrawScrollArrow(*dc, *rect, state);
        return TRUE;
    }
    return FALSE;
}

// The caller's rectangle is passed by reference, so BF_ADJUST shrinks it in place for drawing the
// contents next.
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !rect) return FALSE;
    DrawEdgeOn(*dc, *rect, edge, flags);
    return TRUE;
}

namespace {

// The four sides of the one-pixel frame just inside a non-empty rectangle, each pixel in one of them: the top
// and bottom rows whole, the left and right columns between them.
template <class F>
void FrameSides(const RECT& r, F&& side) {
    // Extents in 64 bits: a rectangle may span more than an int holds.
    const long long height = (long long)r.bottom - r.top, width = (long long)r.right - r.left;
    side(RECT{r.left, r.top, r.right, r.top + 1});
    if (height > 1) side(RECT{r.left, r.bottom - 1, r.right, r.bottom});
    if (height > 2) {
        side(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1});
        if (width > 1) side(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1});
    }
}

// Inverts the colour of every other pixel of a colour bitmap's row from `x` (the first of them) to `end`, and
// clears their unused byte; four pixels a step where the processor has SSE2, two of them inverted.
void InvertEveryOther(std::uint32_t* row, LONG x, LONG end) {
#if defined(__SSE2__)
    const __m128i flip = _mm_setr_epi32(0x00FFFFFF, 0, 0x00FFFFFF, 0);
    const __m128i keep = _mm_setr_epi32(0x00FFFFFF, -1, 0x00FFFFFF, -1);
    for (; x + 4 <= end; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(at, _mm_and_si128(_mm_xor_si128(_mm_loadu_si128(at), flip), keep));
    }
#endif
    for (; x < end; x += 2) row[x] = (row[x] ^ 0xFFFFFF) & 0xFFFFFF;
}

// On a scaled bitmap the dots are logical pixels, each the device pixels it covers, on the same checkerboard.
BOOL DrawScaledFocusRect(DeviceContext& dc, RECT r) {
    OffsetRect(&r, dc.origin.x, dc.origin.y);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    // Only the part of the frame the clip can show is walked.
    RECT reach = LogicalClip(dc).Bounds();
    InflateRect(&reach, 1, 1);
    auto dots = [&](RECT side) {
        if (!IntersectRect(&side, &side, &reach)) return;
        for (LONG y = side.top; y < side.bottom; ++y)
            for (LONG x = side.left + (((side.left + y) % 2 + 2) % 2); x < side.right; x += 2)
                PatternDeviceRect(dc, BitmapToDevice(dc, RECT{x, y, x + 1, y + 1}), 0, DSTINVERT);
    };
    FrameSides(r, dots);
    return TRUE;
}

}  // namespace

// Every other pixel of the frame just inside the rectangle is inverted, on a checkerboard fixed to the
// bitmap, so a second call in the same place puts every pixel back.
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !rect) return FALSE;
    if (ScaleOf(*dc) != 1.0) return DrawScaledFocusRect(*dc, *rect);
    const RECT r = ToDevice(*dc, *rect);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    Bitmap& target = *TargetOf(*dc);
    auto invertDots = [&](const RECT& line) {
        ForEachClipBox(*dc, line, [&](const RECT& box) {
            // The dots are the pixels whose x + y is even (device coordinates are never negative); a side of
            // the frame is walked along its length, two pixels a step.
            const std::size_t stride = std::size_t(target.width);
            auto invert = [&](auto* pixels, auto flip) {
                if (box.bottom - box.top > box.right - box.left) {
                    for (LONG x = box.left; x < box.right; ++x)
                        for (LONG y = box.top + ((box.top + x) & 1); y < box.bottom; y += 2)
                            flip(pixels[std::size_t(y) * stride + std::size_t(x)]);
                } else {
                    for (LONG y = box.top; y < box.bottom; ++y)
                        for (LONG x = box.left + ((box.left + y) & 1); x < box.right; x += 2)
                            flip(pixels[std::size_t(y) * stride + std::size_t(x)]);
                }
            };
            if (target.IsMono()) invert(target.bits.data(), [](std::uint8_t& bit) { bit ^= 1; });
            else if (box.bottom - box.top == 1) InvertEveryOther(target.pixels.data() + std::size_t(box.top) * stride,
                                                                 box.left + ((box.left + box.top) & 1), box.right);
            else invert(target.pixels.data(), [](std::uint32_t& p) { p = (p ^ 0xFFFFFF) & 0xFFFFFF; });
        });
    };
    FrameSides(r, invertDots);
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
    DeviceContext* dc = DeviceContextOf(hdc);
    const gdi::IconImage* image = gdi::GetIconImage(icon);
    if (!dc || !image) return FALSE;
    const int w = width > 0 ? width : image->width, h = height > 0 ? height : image->height;
    Bitmap& target = *TargetOf(*dc);
    const RECT dest = ToDevice(*dc, RECT{x, y, x + w, y + h});
    const bool useMask = (flags & DI_MASK) || flags == 0;
    ForEachClipBox(*dc, dest, [&](const RECT& box) {
        for (LONG py = box.top; py < box.bottom; ++py)
            for (LONG px = box.left; px < box.right; ++px) {
                const int sx = int((long long)(px - dest.left) * image->width / (dest.right - dest.left));
                const int sy = int((long long)(py - dest.top) * image->height / (dest.bottom - dest.top));
                const std::uint32_t argb = image->argb[std::size_t(sy) * image->width + std::size_t(sx)];
                const int alpha = useMask ? int(argb >> 24) : 255;
                BlendPixel(target, px, py, ToColorRef(argb & 0xFFFFFF), alpha);
            }
    });
    return TRUE;
}

// The zero sizes make DrawIconEx use the image's own dimensions.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

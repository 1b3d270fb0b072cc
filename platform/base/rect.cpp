/*
 * Rectangle arithmetic on half-open RECTs, plus a rounding multiply-and-divide. The functions that
 * write a rectangle return FALSE on a null pointer and leave the output untouched. IntersectRect,
 * UnionRect and SubtractRect share IsRectEmpty as their test and store 0,0,0,0 with FALSE when
 * nothing is left. They finish reading their inputs before writing, so dst may be the same
 * rectangle as a or b.
 */
#include "platform/base/types.h"

#include <algorithm>
#include <cmath>

BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom) {
    if (!rc) return FALSE;
    *rc = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rc) { return SetRect(rc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, LPCRECT src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

// Null, zero-sized and inverted rectangles all count as empty.
BOOL IsRectEmpty(LPCRECT rc) { return !rc || rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    if (!a || !b) return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

namespace {
// Coordinates moved past the ends of an int wrap, as 32-bit arithmetic does, instead of overflowing.
LONG Moved(LONG value, long long by) { return static_cast<LONG>(static_cast<std::uint32_t>(value + by)); }
}  // namespace

BOOL OffsetRect(LPRECT rc, int dx, int dy) {
    if (!rc) return FALSE;
    rc->left = Moved(rc->left, dx);
    rc->right = Moved(rc->right, dx);
    rc->top = Moved(rc->top, dy);
    rc->bottom = Moved(rc->bottom, dy);
    return TRUE;
}

// Moves each side outwards, so the width grows by twice dx: 10..20 with dx 3 becomes 7..23.
// Negative amounts shrink and can leave right below left, which is not corrected.
BOOL InflateRect(LPRECT rc, int dx, int dy) {
    if (!rc) return FALSE;
    // Widened before negating, because the negative of the smallest int does not fit in an int.
    rc->left = Moved(rc->left, -static_cast<long long>(dx));
    rc->right = Moved(rc->right, dx);
    rc->top = Moved(rc->top, -static_cast<long long>(dy));
    rc->bottom = Moved(rc->bottom, dy);
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // Rectangles that only touch do not intersect: 0..10 and 10..20 give 10..10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // An empty rectangle is left out, so its coordinates cannot stretch the union.
    const bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
    if (emptyA && emptyB) {
        SetRectEmpty(dst);
        return FALSE;
    }
    if (emptyA) {
        *dst = *b;
        return TRUE;
    }
    if (emptyB) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

// The result is `a` less `b` only where that leaves a rectangle; otherwise `a` itself.
BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    RECT r = *a;
    RECT overlap;
    if (IntersectRect(&overlap, a, b)) {
        // A side can be trimmed only if the overlap spans the full width or height and reaches an
        // edge. From 0,0,10,10, taking 0,0,10,4 leaves 0,4,10,10, while a hole or a band across
        // the middle leaves a whole. Full cover moves top down to bottom, and the result is empty.
        const bool fullWidth = overlap.left <= a->left && overlap.right >= a->right;
        const bool fullHeight = overlap.top <= a->top && overlap.bottom >= a->bottom;
        if (fullWidth && overlap.top <= a->top) r.top = overlap.bottom;
        else if (fullWidth && overlap.bottom >= a->bottom) r.bottom = overlap.top;
        else if (fullHeight && overlap.left <= a->left) r.left = overlap.right;
        else if (fullHeight && overlap.right >= a->right) r.right = overlap.left;
    }
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL PtInRect(LPCRECT rc, POINT pt) {
    return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

// Multiplies in 64 bits so that the product cannot overflow. A zero denominator gives -1, which
// can also be a genuine result.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const long long product = static_cast<long long>(number) * numerator;
    // Rounds half away from zero.
    const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
    // Works on magnitudes and restores the sign afterwards: 7 * 1 / 2 is (7 + 1) / 2 = 4, and -7
    // gives -4.
    long long q = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
    if ((product < 0) != (denominator < 0)) q = -q;
    return static_cast<int>(q);
}

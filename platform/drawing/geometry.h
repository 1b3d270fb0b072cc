// CPoint, CSize and CRect: the framework's value types over POINT, SIZE and RECT. Rectangles are half-open
// (right and bottom exclusive) and are never normalised behind the caller's back.
#pragma once

#include "platform/base/types.h"

// Declared ahead because the operators of CPoint return these types; the bodies that need them
// complete follow CRect.
class CSize;
class CRect;

// Adds no data to POINT, which CRect::TopLeft and BottomRight rely on when they view two edges as
// a CPoint.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT pt) : POINT(pt) {}
    CPoint(SIZE size) : POINT{size.cx, size.cy} {}
    // The low word is x and the high word y, as in a mouse message's lParam.
    explicit CPoint(DWORD packed) : POINT{SHORT(LOWORD(packed)), SHORT(HIWORD(packed))} {}

    void Offset(int dx, int dy) { x += dx, y += dy; }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int x0, int y0) { x = x0, y = y0; }

    // Two of a kind compare by the exact overload, so that C++20's reversed candidates do not tie with it; != is
    // derived from ==.
    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator==(const CPoint& pt) const { return x == pt.x && y == pt.y; }
    void operator+=(SIZE size) { Offset(size); }
    // Subtraction is an offset by the negated amounts, so the moving is done in one place.
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT pt) { Offset(pt); }
    void operator-=(POINT pt) { Offset(-pt.x, -pt.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // The difference of two points is a distance, hence a CSize; taking a SIZE from a point gives
    // another point.
    CSize operator-(POINT pt) const;
    CRect operator+(const RECT* rect) const;
    CRect operator-(const RECT* rect) const;
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
    CSize(SIZE size) : SIZE(size) {}
    CSize(POINT pt) : SIZE{pt.x, pt.y} {}
    // The words are read as signed: 0x0002FFFF gives cx = -1 and cy = 2.
    explicit CSize(DWORD packed) : SIZE{SHORT(LOWORD(packed)), SHORT(HIWORD(packed))} {}

    void SetSize(int cx0, int cy0) { cx = cx0, cy = cy0; }
    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator==(const CSize& size) const { return cx == size.cx && cy == size.cy; }
    void operator+=(SIZE size) { cx += size.cx, cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx, cy -= size.cy; }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CPoint operator+(POINT pt) const { return CPoint(pt.x + cx, pt.y + cy); }
    // The point is what moves, by the negated size: CSize(3, 4) - POINT{10, 10} is (7, 6), not
    // (-7, -6).
    CPoint operator-(POINT pt) const { return CPoint(pt.x - cx, pt.y - cy); }
    CRect operator+(const RECT* rect) const;
    CRect operator-(const RECT* rect) const;
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    // A null pointer gives the all-zero rectangle, so the operators that build a CRect from a
    // pointer accept null too.
    CRect(const RECT* rc) : RECT(rc ? *rc : RECT{0, 0, 0, 0}) {}
    // The second argument is an extent here and a corner in the next constructor, so the
    // argument's type decides the result: (10, 10) with 5, 5 ends at 15 as a SIZE and at 5 as a
    // POINT.
    CRect(POINT pt, SIZE size) : RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // A rectangle may span more than an int holds (INT_MIN to INT_MAX): the extent wraps as 32-bit arithmetic
    // does, instead of overflowing.
    int Width() const { return int(std::uint32_t(right) - std::uint32_t(left)); }
    // Wraps like Width: from INT_MIN to INT_MAX the result is -1.
    int Height() const { return int(std::uint32_t(bottom) - std::uint32_t(top)); }
    CSize Size() const { return CSize(Width(), Height()); }
    // Works because left and top lie side by side in the order of x and y. The reference points
    // into this rectangle, so writing through it moves the edges, and it must not outlive the
    // rectangle.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Halves are truncated toward zero.
    CPoint CenterPoint() const {
        // The sum is taken in 64 bits because two edges can exceed an int together: 2000000000 and
        // 2100000000 have the centre 2050000000. Edges -3 and 0 give -1.
        return CPoint(int((std::int64_t(left) + right) / 2), int((std::int64_t(top) + bottom) / 2));
    }

    // Lets a CRect be passed straight to functions that take a rectangle pointer; they then work
    // on this object, not on a copy.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than empty: {5, 5, 5, 9} has no width and so is empty, but it is not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With half-open edges, {0, 0, 10, 10} contains (9, 9) but not (10, 10).
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT src) { ::CopyRect(this, src); }
    BOOL EqualRect(LPCRECT other) const { return ::EqualRect(this, other); }

    // Moves both opposite edges, so the width grows by twice x and the height by twice y.
    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The argument holds four amounts, one for each side, and not a place: {10, 10, 20, 20}
    // inflated by {1, 2, 3, 4} becomes {9, 8, 23, 24}.
    void InflateRect(LPCRECT rc) { left -= rc->left, top -= rc->top, right += rc->right, bottom += rc->bottom; }
    void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(LPCRECT rc) { left += rc->left, top += rc->top, right -= rc->right, bottom -= rc->bottom; }
    // Nothing stops the edges from crossing: {0, 0, 10, 10} deflated by 6 on each side becomes {6,
    // 6, 4, 4}.
    void DeflateRect(int l, int t, int r, int b) { left += l, top += t, right -= r, bottom -= b; }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // The right edge must be set first, while the old left still gives the width: 10 to 30 moved
    // to 5 gives right = 20 + 5 = 25, then left = 5.
    void MoveToX(int x) { right = Width() + x, left = x; }
    void MoveToY(int y) { bottom = Height() + y, top = y; }
    void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
    void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }
    void NormalizeRect();
    // Without an overlap this rectangle becomes empty and the result is FALSE.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    // The result has to be a rectangle, so a is trimmed only where b spans it fully in one
    // direction: {0, 0, 10, 10} less {0, 0, 4, 10} is {4, 0, 10, 10}, while a b that covers just a
    // corner leaves a whole.
    BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

    CRect& operator=(const RECT& rc) {
        RECT::operator=(rc);
        return *this;
    }
    // Compares the four edges, so two empty rectangles at different places are not equal.
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator==(const CRect& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    void operator+=(POINT pt) { OffsetRect(pt); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // With a point or a size, += moves the rectangle; with a rectangle pointer it grows each side
    // instead.
    void operator+=(LPCRECT rc) { InflateRect(rc); }
    void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT rc) { DeflateRect(rc); }
    void operator&=(const RECT& rc) { ::IntersectRect(this, this, &rc); }
    // The result is the bounding box, which may cover ground that neither has: {0, 0, 2, 2} with
    // {8, 8, 9, 9} gives {0, 0, 9, 9}.
    void operator|=(const RECT& rc) { ::UnionRect(this, this, &rc); }
    CRect operator+(POINT pt) const {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    CRect operator+(SIZE size) const {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    CRect operator+(LPCRECT rc) const {
        CRect r(*this);
        r.InflateRect(rc);
        return r;
    }
    CRect operator-(LPCRECT rc) const {
        CRect r(*this);
        r.DeflateRect(rc);
        return r;
    }
    CRect operator&(const RECT& rc) const {
        CRect r;
        ::IntersectRect(&r, this, &rc);
        return r;
    }
    CRect operator|(const RECT& rc) const {
        CRect r;
        ::UnionRect(&r, this, &rc);
        return r;
    }
};

inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
inline CRect CPoint::operator+(const RECT* rect) const {
    CRect r(rect);
    r.OffsetRect(*this);
    return r;
}
// Moves a copy of the rectangle by the negated point: edges 10 and 30 less 5 become 5 and 25. The
// caller's rectangle is unchanged.
inline CRect CPoint::operator-(const RECT* rect) const {
    CRect r(rect);
    r.OffsetRect(-x, -y);
    return r;
}
inline CRect CSize::operator+(const RECT* rect) const {
    CRect r(rect);
    r.OffsetRect(*this);
    return r;
}
inline CRect CSize::operator-(const RECT* rect) const {
    CRect r(rect);
    r.OffsetRect(-cx, -cy);
    return r;
}
// Swaps each axis on its own, so {30, 5, 10, 20} becomes {10, 5, 30, 20}. Use it on a rectangle
// dragged out leftward or upward before testing points against it, since crossed edges contain
// none.
inline void CRect::NormalizeRect() {
    if (left > right) {
        const LONG t = left;
        left = right;
        right = t;
    }
    if (top > bottom) {
        const LONG t = top;
        top = bottom;
        bottom = t;
    }
}

// A value-type region for the window manager's own bookkeeping (update areas, visible areas, shapes), on
// pixman's y-x banded rectangle sets. HRGNs appear only at the edges: shapes handed in and DC clip areas.
#pragma once

#include <pixman.h>

#include <vector>

#include "platform/base/types.h"

namespace user::detail {

// Wraps one pixman region that the object initializes, owns and frees, so regions copy, assign and
// return like plain values. The compound operators rewrite the left side in place; the binary ones
// take it by value, run the compound operator on that copy and leave both operands alone. The
// casts drop const because the pixman calls take plain pointers, even for operands they just read.
class Region {
public:
    Region() { pixman_region32_init(&r_); }
    // An empty or inverted rectangle becomes the empty region. Without the test, a width of 4 - 10
    // = -6 would turn into 4294967290 as unsigned.
    explicit Region(const RECT& rc) {
        if (rc.right > rc.left && rc.bottom > rc.top)
            pixman_region32_init_rect(&r_, rc.left, rc.top, unsigned(rc.right - rc.left), unsigned(rc.bottom - rc.top));
        else
            pixman_region32_init(&r_);
    }
    Region(const Region& o) {
        // The copy looks at what the destination already holds, so the destination must be
        // initialized first.
        pixman_region32_init(&r_);
        pixman_region32_copy(&r_, const_cast<pixman_region32_t*>(&o.r_));
    }
    Region& operator=(const Region& o) {
        if (this != &o) pixman_region32_copy(&r_, const_cast<pixman_region32_t*>(&o.r_));
        return *this;
    }
    ~Region() { pixman_region32_fini(&r_); }

    static Region FromHrgn(HRGN rgn);  // empty for a bad handle
    HRGN ToHrgn() const;               // a new region the caller deletes

    bool Empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&r_)); }
    RECT Bounds() const {
        const pixman_box32_t* b = pixman_region32_extents(const_cast<pixman_region32_t*>(&r_));
        // The extents of an empty region can keep a leftover position, so callers get zeros
        // instead.
        if (Empty()) return RECT{0, 0, 0, 0};
        return RECT{b->x1, b->y1, b->x2, b->y2};
    }
    // Right and bottom edges lie outside: a region from 0 to 10 holds 9 but not 10.
    bool Contains(POINT p) const {
        return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&r_), p.x, p.y, nullptr);
    }
    std::vector<RECT> Rects() const;

    Region& operator&=(const Region& o) {
        pixman_region32_intersect(&r_, &r_, const_cast<pixman_region32_t*>(&o.r_));
        return *this;
    }
    Region& operator|=(const Region& o) {
        pixman_region32_union(&r_, &r_, const_cast<pixman_region32_t*>(&o.r_));
        return *this;
    }
    Region& operator-=(const Region& o) {
        pixman_region32_subtract(&r_, &r_, const_cast<pixman_region32_t*>(&o.r_));
        return *this;
    }
    friend Region operator&(Region a, const Region& b) { return a &= b; }
    friend Region operator|(Region a, const Region& b) { return a |= b; }
    friend Region operator-(Region a, const Region& b) { return a -= b; }
    bool operator==(const Region& o) const {
        return pixman_region32_equal(const_cast<pixman_region32_t*>(&r_), const_cast<pixman_region32_t*>(&o.r_));
    }
    Region Offset(int dx, int dy) const {
        Region c(*this);
        pixman_region32_translate(&c.r_, dx, dy);
        return c;
    }
    void Clear() { pixman_region32_clear(&r_); }

private:
    pixman_region32_t r_;
};

}  // namespace user::detail

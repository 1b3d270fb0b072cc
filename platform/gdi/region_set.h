// A value type over pixman's 32-bit region: sorted, non-overlapping, half-open boxes in y-x bands, the same
// sets of pixels as classic regions.
#pragma once

#include <pixman.h>

#include <cstring>
#include <span>

#include "platform/base/types.h"

namespace gdi::detail {

class RegionSet {
public:
    RegionSet() { pixman_region32_init(&r_); }
    // Coordinates are limited to +-2^30 so that no width overflows.
    explicit RegionSet(const RECT& rc) {
        const long long l = Limit(rc.left), t = Limit(rc.top), r = Limit(rc.right), b = Limit(rc.bottom);
        if (r > l && b > t)
            pixman_region32_init_rect(&r_, int(l), int(t), unsigned(r - l), unsigned(b - t));
        else
            pixman_region32_init(&r_);
    }
    RegionSet(const RegionSet& o) {
        pixman_region32_init(&r_);
        pixman_region32_copy(&r_, &o.r_);
    }
    RegionSet& operator=(const RegionSet& o) {
        if (this != &o) pixman_region32_copy(&r_, &o.r_);
        return *this;
    }
    ~RegionSet() { pixman_region32_fini(&r_); }

    pixman_region32_t* get() { return &r_; }
    const pixman_region32_t* get() const { return &r_; }

    bool Empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&r_)); }
    std::span<const pixman_box32_t> Boxes() const {
        int n = 0;
        const pixman_box32_t* b = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&r_), &n);
        return {b, std::size_t(n)};
    }
    RECT Bounds() const {
        const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(&r_));
        if (Empty()) return RECT{0, 0, 0, 0};
        return RECT{e->x1, e->y1, e->x2, e->y2};
    }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const {
        const int n = int(Boxes().size());
        return n == 0 ? 1 : n == 1 ? 2 : 3;
    }
    void Translate(int dx, int dy) { pixman_region32_translate(&r_, dx, dy); }
    void Intersect(const RegionSet& o) { pixman_region32_intersect(&r_, &r_, const_cast<pixman_region32_t*>(&o.r_)); }
    void Intersect(const RECT& rc) { Intersect(RegionSet(rc)); }
    void Union(const RegionSet& o) { pixman_region32_union(&r_, &r_, const_cast<pixman_region32_t*>(&o.r_)); }
    void Subtract(const RegionSet& o) { pixman_region32_subtract(&r_, &r_, const_cast<pixman_region32_t*>(&o.r_)); }
    bool Contains(int x, int y) const {
        return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&r_), x, y, nullptr);
    }
    // Both are in pixman's one banded form, so equal sets have equal box lists; comparing them as bytes is
    // the same test as pixman_region32_equal, several times quicker on regions of many boxes.
    bool operator==(const RegionSet& o) const {
        if (Empty() || o.Empty()) return Empty() && o.Empty();
        const std::span<const pixman_box32_t> a = Boxes(), b = o.Boxes();
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
    }

private:
    static long long Limit(long long v) {
        constexpr long long kLimit = 1LL << 30;
        return v < -kLimit ? -kLimit : v > kLimit ? kLimit : v;
    }
    pixman_region32_t r_;
};

}  // namespace gdi::detail

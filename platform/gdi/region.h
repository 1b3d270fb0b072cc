// The one region type of every floor: a value type over pixman's 32-bit region, sorted, non-overlapping,
// half-open boxes in y-x bands, the same sets of pixels as classic regions. HRGNs hold one each; the window
// manager keeps its update areas, visible areas and shapes in them. Copies copy the boxes; moves hand them
// over. Conversion to and from region handles is in device.h (RegionOf, CreateRegionHandle).
#pragma once

#include <pixman.h>

#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/types.h"

namespace gdi {

class Region {
public:
    Region() { pixman_region32_init(&r_); }
    // Coordinates are limited to +-2^30 so that no width overflows; an empty or inverted rectangle gives
    // the empty region.
    explicit Region(const RECT& rc) {
        const long long l = Limit(rc.left), t = Limit(rc.top), r = Limit(rc.right), b = Limit(rc.bottom);
        if (r > l && b > t) pixman_region32_init_rect(&r_, int(l), int(t), unsigned(r - l), unsigned(b - t));
        else pixman_region32_init(&r_);
    }
    Region(const Region& o) {
        pixman_region32_init(&r_);
        pixman_region32_copy(&r_, o.raw());
    }
    Region(Region&& o) noexcept : r_(o.r_) { pixman_region32_init(&o.r_); }
    Region& operator=(const Region& o) {
        if (this != &o) pixman_region32_copy(&r_, o.raw());
        return *this;
    }
    Region& operator=(Region&& o) noexcept {
        if (this != &o) {
            pixman_region32_fini(&r_);
            r_ = o.r_;
            pixman_region32_init(&o.r_);
        }
        return *this;
    }
    ~Region() { pixman_region32_fini(&r_); }

    pixman_region32_t* get() { return &r_; }
    const pixman_region32_t* get() const { return &r_; }

    // Read in place, as pixman's own macros read its layout (pixman.h): without a data block the region is the
    // one box of its extents, with one it is the data block's boxes. Every drawing call asks these.
    bool Empty() const { return r_.data != nullptr && r_.data->numRects == 0; }
    std::span<const pixman_box32_t> Boxes() const {
        if (r_.data == nullptr) return {&r_.extents, 1};
        return {reinterpret_cast<const pixman_box32_t*>(r_.data + 1), std::size_t(r_.data->numRects)};
    }
    std::vector<RECT> Rects() const {
        std::vector<RECT> out;
        out.reserve(Boxes().size());
        for (const pixman_box32_t& b : Boxes()) out.push_back(RECT{b.x1, b.y1, b.x2, b.y2});
        return out;
    }
    RECT Bounds() const {
        if (Empty()) return RECT{0, 0, 0, 0};
        const pixman_box32_t& e = r_.extents;
        return RECT{e.x1, e.y1, e.x2, e.y2};
    }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const {
        const std::size_t n = Boxes().size();
        return n == 0 ? 1 : n == 1 ? 2 : 3;
    }
    // Whether the region is one rectangle holding every pixel of `rc`.
    bool IsRectangleAround(const RECT& rc) const {
        if (Boxes().size() != 1) return false;
        const pixman_box32_t& e = r_.extents;
        return e.x1 <= rc.left && e.y1 <= rc.top && e.x2 >= rc.right && e.y2 >= rc.bottom;
    }
    bool Contains(int x, int y) const { return pixman_region32_contains_point(raw(), x, y, nullptr); }
    bool Contains(POINT p) const { return Contains(p.x, p.y); }
    // Whether every pixel of `o` is in this region: one walk over the bands of both, making no region.
    bool Covers(const Region& o) const;

    // What changes when an area `before` becomes `after`, both cut to `within`: the part given up and the
    // part taken on. One walk over the bands of both, passing quickly over the bands they share.
    struct Change;
    static Change Between(const Region& before, const Region& after, const RECT& within);

    // The set operations. Equal operands (a window's shape against its own visible area, say) are answered
    // from the comparison, which is far quicker than pixman's band walk over regions of many boxes.
    // A single rectangle around the other operand (a window's visible area around a clip region inside it) is
    // answered without a band walk too.
    Region& operator&=(const Region& o) {
        if (o.RectAround(*this)) return *this;
        if (RectAround(o)) return *this = o;
        if (!(*this == o)) pixman_region32_intersect(&r_, &r_, o.raw());
        return *this;
    }
    Region& operator&=(const RECT& rc) { return *this &= Region(rc); }
    Region& operator|=(const Region& o) {
        // A single rectangle around the other operand (a window's dirty area around each paint inside it) is the
        // union already.
        if (RectAround(o)) return *this;
        if (!(*this == o)) pixman_region32_union(&r_, &r_, o.raw());
        return *this;
    }
    Region& operator-=(const Region& o) {
        if (*this == o) Clear();
        else pixman_region32_subtract(&r_, &r_, o.raw());
        return *this;
    }
    friend Region operator&(const Region& a, const Region& b) {
        if (a == b || b.RectAround(a)) return a;
        if (a.RectAround(b)) return b;
        Region r;
        pixman_region32_intersect(&r.r_, a.raw(), b.raw());
        return r;
    }
    friend Region operator&(const Region& a, const RECT& rc) { return a & Region(rc); }
    friend Region operator|(const Region& a, const Region& b) {
        if (a == b) return a;
        Region r;
        pixman_region32_union(&r.r_, a.raw(), b.raw());
        return r;
    }
    friend Region operator-(const Region& a, const Region& b) {
        Region r;
        if (!(a == b)) pixman_region32_subtract(&r.r_, a.raw(), b.raw());
        return r;
    }

    // An operand that is a temporary lends its boxes to the result, which saves a copy.
    friend Region operator&(Region&& a, const Region& b) { return std::move(a &= b); }
    friend Region operator&(const Region& a, Region&& b) { return std::move(b &= a); }
    friend Region operator&(Region&& a, Region&& b) { return std::move(a &= b); }
    friend Region operator&(Region&& a, const RECT& rc) { return std::move(a &= rc); }
    friend Region operator|(Region&& a, const Region& b) { return std::move(a |= b); }
    friend Region operator|(const Region& a, Region&& b) { return std::move(b |= a); }
    friend Region operator|(Region&& a, Region&& b) { return std::move(a |= b); }
    friend Region operator-(Region&& a, const Region& b) { return std::move(a -= b); }

    void Translate(int dx, int dy) { pixman_region32_translate(&r_, dx, dy); }
    Region Offset(int dx, int dy) const& {
        Region c(*this);
        c.Translate(dx, dy);
        return c;
    }
    Region Offset(int dx, int dy) && {
        Translate(dx, dy);
        return std::move(*this);
    }
    void Clear() { pixman_region32_clear(&r_); }

    // Both are in pixman's one banded form, so equal sets have equal box lists; comparing them as bytes is
    // the same test as pixman_region32_equal, several times quicker on regions of many boxes.
    bool operator==(const Region& o) const {
        if (Empty() || o.Empty()) return Empty() && o.Empty();
        const std::span<const pixman_box32_t> a = Boxes(), b = o.Boxes();
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
    }

private:
    // Whether this region is one rectangle that holds every pixel of `o` (an empty `o` included).
    bool RectAround(const Region& o) const {
        if (Boxes().size() != 1) return false;
        if (o.Empty()) return true;
        const pixman_box32_t& a = r_.extents;
        const pixman_box32_t& b = o.r_.extents;
        return a.x1 <= b.x1 && a.y1 <= b.y1 && a.x2 >= b.x2 && a.y2 >= b.y2;
    }
    static long long Limit(long long v) {
        constexpr long long kLimit = 1LL << 30;
        return v < -kLimit ? -kLimit : v > kLimit ? kLimit : v;
    }
    // pixman's read-only calls are declared without const.
    pixman_region32_t* raw() const { return const_cast<pixman_region32_t*>(&r_); }

    pixman_region32_t r_;
};

struct Region::Change {
    Region lost;    // (before - after) & within
    Region gained;  // (after - before) & within
};

}  // namespace gdi

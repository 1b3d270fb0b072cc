// Set computations that walk the bands of two regions directly rather than through pixman's general band
// walk: whether one region covers another, and the change between two areas. They read pixman's banded form
// and write it: bands top to bottom, each band's boxes left to right and apart, a band merged into the one
// above it when the two touch and have the same spans. So their results compare equal, box for box, to what
// pixman's own set operations give.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/gdi/region.h"

namespace gdi {

namespace {

// The boxes [first, last) of one band: they share y1 and y2.
struct Band {
    const pixman_box32_t* first = nullptr;
    const pixman_box32_t* last = nullptr;
    int y1() const { return first->y1; }
    int y2() const { return first->y2; }
    std::size_t size() const { return std::size_t(last - first); }
};

// The bands of a region, from the top.
class Bands {
public:
    explicit Bands(std::span<const pixman_box32_t> boxes) : end_(boxes.data() + boxes.size()) {
        band_.last = boxes.data();
        Advance();
    }
    bool Done() const { return band_.first == end_; }
    const Band& operator*() const { return band_; }
    const Band* operator->() const { return &band_; }
    void Advance() {
        const pixman_box32_t* p = band_.last;
        band_ = Band{p, p == end_ ? p : BandEnd(p)};
    }
    // Passes the bands that end at or above y.
    void SkipTo(int y) {
        while (!Done() && band_.y2() <= y) Advance();
    }

private:
    // One past the last box of the band that starts at p: found by doubling steps and then halving them,
    // since bands often hold many boxes.
    const pixman_box32_t* BandEnd(const pixman_box32_t* p) const {
        const int y1 = p->y1;
        const std::size_t size = std::size_t(end_ - p);
        std::size_t known = 1, step = 1;  // p[0, known) are in the band
        while (known + step <= size && p[known + step - 1].y1 == y1) {
            known += step;
            step *= 2;
        }
        return std::partition_point(p + known, p + std::min(size, known + step),
                                    [y1](const pixman_box32_t& b) { return b.y1 == y1; });
    }

    const pixman_box32_t* end_;
    Band band_;
};

bool SameSpans(const Band& a, const Band& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.first[i].x1 != b.first[i].x1 || a.first[i].x2 != b.first[i].x2) return false;
    return true;
}

// Whether every span of `inner` lies in a span of `outer`. A band's spans are apart, so a span covered by
// the band lies in one of its spans.
bool SpansWithin(const Band& inner, const Band& outer) {
    // Past the outer band's last span nothing is covered; short of it, a span ending beyond x is always found.
    if (outer.last[-1].x2 < inner.last[-1].x2) return false;
    const pixman_box32_t* q = outer.first;
    for (const pixman_box32_t* p = inner.first; p != inner.last; ++p) {
        while (q->x2 <= p->x1) ++q;
        if (q->x1 > p->x1 || q->x2 < p->x2) return false;
    }
    return true;
}

// Writes a region band by band, straight into the block that pixman keeps after a region's header (and
// frees with free()). pixman's header declares that block (pixman_region32_data_t: size, numRects, then the
// boxes) but documents no call that hands one over, so this relies on that layout and on pixman freeing the
// block with free(), as pixman 0.3x does. The regions built here pass pixman_region32_selfcheck in the tests
// (tests/gdi/region_walks_test.cpp), and the sanitizer build would report a free that did not match.
class BandWriter {
public:
    explicit BandWriter(std::size_t expected) { Resize(std::max<std::size_t>(expected, 16)); }
    BandWriter(const BandWriter&) = delete;
    BandWriter& operator=(const BandWriter&) = delete;
    ~BandWriter() { std::free(block_); }

    // Starts the band [y1, y2) of at most `most` boxes, to be written from the pointer returned.
    pixman_box32_t* StartBand(std::size_t most) {
        if (count_ + most > capacity_) Resize(std::max(count_ + most, capacity_ * 2));
        bandStart_ = count_;
        return Boxes() + count_;
    }
    // Ends the band at `end`, one past its last box. An empty band leaves nothing; one that touches the band
    // above and has its spans lengthens that band.
    void EndBand(const pixman_box32_t* end) {
        pixman_box32_t* boxes = Boxes();
        count_ = std::size_t(end - boxes);
        const std::size_t n = count_ - bandStart_;
        if (n == 0) return;
        if (n == lastCount_ && boxes[lastStart_].y2 == boxes[bandStart_].y1 &&
            std::equal(boxes + bandStart_, boxes + count_, boxes + lastStart_,
                       [](const pixman_box32_t& a, const pixman_box32_t& b) { return a.x1 == b.x1 && a.x2 == b.x2; })) {
            const int y2 = boxes[bandStart_].y2;
            for (std::size_t k = 0; k < n; ++k) boxes[lastStart_ + k].y2 = y2;
            count_ = bandStart_;
            return;
        }
        lastStart_ = bandStart_;
        lastCount_ = n;
        left_ = std::min(left_, boxes[bandStart_].x1);
        right_ = std::max(right_, boxes[count_ - 1].x2);
    }
    Region Finish() {
        Region result;
        pixman_region32_t* r = result.get();
        if (count_ == 0) return result;
        if (count_ == 1) {
            pixman_region32_init_with_extents(r, Boxes());  // the empty region it replaces holds nothing to free
            return result;
        }
        if (count_ + count_ / 4 < capacity_) Resize(count_);  // the region keeps no large unused block
        block_->size = long(capacity_);
        block_->numRects = long(count_);
        r->data = block_;
        r->extents = pixman_box32_t{left_, Boxes()[0].y1, right_, Boxes()[count_ - 1].y2};
        block_ = nullptr;
        return result;
    }

private:
    pixman_box32_t* Boxes() { return reinterpret_cast<pixman_box32_t*>(block_ + 1); }
    void Resize(std::size_t capacity) {
        void* grown = std::realloc(block_, sizeof(pixman_region32_data_t) + capacity * sizeof(pixman_box32_t));
        if (!grown) throw std::bad_alloc();
        block_ = static_cast<pixman_region32_data_t*>(grown);
        capacity_ = capacity;
    }

    pixman_region32_data_t* block_ = nullptr;
    std::size_t capacity_ = 0, count_ = 0;
    std::size_t bandStart_ = 0, lastStart_ = 0, lastCount_ = 0;
    int left_ = 1 << 30, right_ = -(1 << 30);
};

// Whether the band's spans all lie in the columns [left, right).
bool Within(const Band& band, int left, int right) {
    return band.size() == 0 || (band.first->x1 >= left && band.last[-1].x2 <= right);
}

// Writes the band [y1, y2) of (p - q) to `lost` and of (q - p) to `gained`, both cut to the columns
// [left, right) (kCut false: both bands lie within them): one sweep along the two bands' spans.
template <bool kCut>
void WriteChange(const Band& p, const Band& q, int left, int right, int y1, int y2, BandWriter& lost,
                 BandWriter& gained) {
    // Every piece ends where a span of p or q ends or starts.
    const std::size_t most = p.size() + q.size();
    pixman_box32_t* outLost = lost.StartBand(most);
    pixman_box32_t* outGained = gained.StartBand(most);
    auto write = [&](pixman_box32_t*& out, int x1, int x2) {
        if constexpr (kCut) {
            x1 = std::max(x1, left);
            x2 = std::min(x2, right);
            if (x1 >= x2) return;
        }
        *out++ = pixman_box32_t{x1, y1, x2, y2};  // every piece is at least one pixel wide
    };
    const pixman_box32_t *a = p.first, *b = q.first;
    int xa = a != p.last ? a->x1 : 0, xb = b != q.last ? b->x1 : 0;  // where what is left of *a and *b starts
    while (a != p.last && b != q.last) {
        if (xa < xb) {  // *a alone, up to its end or the start of *b
            const int end = std::min(a->x2, xb);
            write(outLost, xa, end);
            xa = end;
        } else if (xb < xa) {
            const int end = std::min(b->x2, xa);
            write(outGained, xb, end);
            xb = end;
        } else {  // both, up to the first end
            xa = xb = std::min(a->x2, b->x2);
        }
        if (xa == a->x2 && ++a != p.last) xa = a->x1;
        if (xb == b->x2 && ++b != q.last) xb = b->x1;
    }
    for (; a != p.last; ++a, xa = a != p.last ? a->x1 : 0) write(outLost, xa, a->x2);
    for (; b != q.last; ++b, xb = b != q.last ? b->x1 : 0) write(outGained, xb, b->x2);
    lost.EndBand(outLost);
    gained.EndBand(outGained);
}

}  // namespace

bool Region::Covers(const Region& o) const {
    if (o.Empty()) return true;
    if (Empty()) return false;
    const pixman_box32_t* mine = pixman_region32_extents(raw());
    const pixman_box32_t* theirs = pixman_region32_extents(o.raw());
    if (theirs->x1 < mine->x1 || theirs->y1 < mine->y1 || theirs->x2 > mine->x2 || theirs->y2 > mine->y2) return false;
    if (Boxes().size() == 1) return true;

    Bands outer(Boxes());
    for (Bands inner(o.Boxes()); !inner.Done(); inner.Advance()) {
        // The rows of the inner band must be covered, without a gap, by the outer bands beside them.
        for (int y = inner->y1(); y < inner->y2(); y = outer->y2()) {
            outer.SkipTo(y);
            if (outer.Done() || outer->y1() > y || !SpansWithin(*inner, *outer)) return false;
        }
    }
    return true;
}

Region::Change Region::Between(const Region& before, const Region& after, const RECT& within) {
    Change change;
    if (within.right <= within.left || within.bottom <= within.top) return change;
    // Either result has at most about as many boxes as the two areas together.
    const std::size_t expected = before.Boxes().size() + after.Boxes().size();
    BandWriter lost(expected), gained(expected);

    // y runs down the rows of `within`, from one band edge of either region to the next.
    Bands a(before.Boxes()), b(after.Boxes());
    int y = within.top;
    a.SkipTo(y);
    b.SkipTo(y);
    while (y < within.bottom) {
        const bool inA = !a.Done() && a->y1() <= y;
        const bool inB = !b.Done() && b->y1() <= y;
        int end = within.bottom;
        if (!a.Done()) end = std::min(end, inA ? a->y2() : a->y1());
        if (!b.Done()) end = std::min(end, inB ? b->y2() : b->y1());
        if ((inA || inB) && !(inA && inB && SameSpans(*a, *b))) {
            const Band none;
            const Band &p = inA ? *a : none, &q = inB ? *b : none;
            if (Within(p, within.left, within.right) && Within(q, within.left, within.right))
                WriteChange<false>(p, q, within.left, within.right, y, end, lost, gained);
            else WriteChange<true>(p, q, within.left, within.right, y, end, lost, gained);
        }
        y = end;
        a.SkipTo(y);
        b.SkipTo(y);
    }
    change.lost = lost.Finish();
    change.gained = gained.Finish();
    return change;
}

}  // namespace gdi

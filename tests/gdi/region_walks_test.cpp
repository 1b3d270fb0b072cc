// The region computations that walk two regions' bands themselves: each must give exactly what pixman's own
// set operations give, box for box (equal regions have equal box lists only in pixman's banded form).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/gdi/region.h"

namespace {

using gdi::Region;

// The boxes are united one by one, so they may be listed in any order and may overlap or touch; an
// empty list gives the empty region.
Region Rects(std::initializer_list<RECT> rects) {
    Region r;
    for (const RECT& rc : rects) r |= Region(rc);
    return r;
}

// Rows that alternate opaque and cut every three pixels, shifted by dx: the shape of a clipped sample.
Region ManyRuns(int side, int dx) {
    // Row 0 has runs at x 3 to 5, 9 to 11 and so on, row 1 at 2 to 4, 8 to 10. Each row steps one
    // pixel left, so neighbouring rows never have equal spans and cannot merge: 40 rows give 40
    // bands. dx moves the boxes but takes no part in choosing the pixels.
    Region r;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (((x + y) / 3) % 2 != 0) r |= Region(RECT{x + dx, y, x + dx + 1, y + 1});
    return r;
}

Region Random(std::mt19937& rng, int count, int span) {
    // Sizes start at 1, so no box is empty. With span 40 a box can start at -2 or reach 53, which
    // leaves something to cut on both sides of a 0 to 40 rectangle.
    std::uniform_int_distribution<int> pos(-2, span), size(1, span / 3);
    Region r;
    for (int i = 0; i < count; ++i) {
        const int x = pos(rng), y = pos(rng);
        r |= Region(RECT{x, y, x + size(rng), y + size(rng)});
    }
    return r;
}

std::string Describe(const Region& r) {
    std::string s;
    for (const RECT& rc : r.Rects())
        s += "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
             std::to_string(rc.bottom) + ")";
    // A region without boxes is spelled out, so that a failure message never has a blank where a
    // region should be.
    return s.empty() ? "empty" : s;
}

void ExpectChangeAsSetOperations(const Region& before, const Region& after, const RECT& within) {
    const Region::Change change = Region::Between(before, after, within);
    // The expected values take the long way, two full subtractions and then the cut, while Between
    // gets both answers from one call.
    const Region lost = (before - after) & within, gained = (after - before) & within;
    EXPECT_EQ(change.lost, lost) << Describe(change.lost) << " instead of " << Describe(lost);
    EXPECT_EQ(change.gained, gained) << Describe(change.gained) << " instead of " << Describe(gained);
    // Beyond equality, pixman checks the order of the boxes and that the stored extents fit them.
    // It takes a non-const pointer, hence the cast.
    EXPECT_TRUE(pixman_region32_selfcheck(const_cast<pixman_region32_t*>(change.lost.get())));
    EXPECT_TRUE(pixman_region32_selfcheck(const_cast<pixman_region32_t*>(change.gained.get())));
}

TEST(RegionWalks, TheChangeBetweenTwoAreasIsBothDifferencesCutToTheRectangle) {
    const RECT client{0, 0, 40, 40};
    struct Case {
        const char* name;
        Region before, after;
        RECT within;
    };
    // Some expected results: with spans 0 to 4 and 6 to 10 against 2 to 8, the lost parts are 0 to
    // 2 and 8 to 10 and the gained part is 4 to 6. Where only the lowest band differs, nothing is
    // lost and x 20 to 25 in rows 10 and 11 is gained. Joining the rows that were apart gains just
    // rows 3 to 5.
    const Case cases[] = {
        {"the same shape", ManyRuns(40, 0), ManyRuns(40, 0), client},
        {"moved one pixel sideways, past the edge", ManyRuns(40, 0), ManyRuns(40, 1), client},
        {"moved back", ManyRuns(40, 1), ManyRuns(40, 0), client},
        {"from no shape (the whole rectangle)", Region(client), ManyRuns(40, 0), client},
        {"to no shape", ManyRuns(40, 0), Region(client), client},
        {"from nothing", Region(), Rects({{5, 5, 10, 10}}), client},
        {"to nothing", Rects({{5, 5, 10, 10}, {20, 5, 30, 12}}), Region(), client},
        {"both empty", Region(), Region(), client},
        {"cut by the rectangle in both directions", ManyRuns(40, 0), ManyRuns(40, 2), RECT{7, 3, 31, 29}},
        {"the rectangle misses both", ManyRuns(40, 0), ManyRuns(40, 1), RECT{100, 100, 120, 120}},
        {"an empty rectangle", ManyRuns(40, 0), ManyRuns(40, 1), RECT{10, 10, 10, 30}},
        {"bands split differently but the change is one box", Rects({{0, 0, 20, 10}}),
         Rects({{0, 0, 10, 5}, {0, 5, 10, 10}, {12, 2, 14, 4}}), client},
        {"rows apart in one, joined in the other", Rects({{0, 0, 10, 3}, {0, 6, 10, 9}}), Rects({{0, 0, 10, 9}}),
         client},
        {"only the lowest band differs", Rects({{0, 0, 10, 10}, {0, 10, 20, 12}}),
         Rects({{0, 0, 10, 10}, {0, 10, 25, 12}}), client},
        {"spans that touch after the cut", Rects({{0, 0, 4, 4}, {6, 0, 10, 4}}), Rects({{2, 0, 8, 4}}), client},
        {"negative coordinates", Rects({{-30, -30, -10, -10}}), Rects({{-20, -20, 0, 0}}), RECT{-25, -25, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectChangeAsSetOperations(c.before, c.after, c.within);
    }

    std::mt19937 rng(20);
    std::uniform_int_distribution<int> edge(-5, 45);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE("random pair " + std::to_string(i));
        const Region before = Random(rng, 1 + i % 12, 40);
        // Every third pair is one region and its own copy shifted by -2 to 2 across and 0 or 1
        // down, so most edges nearly coincide. The shift can be zero, as at i = 12, and then no
        // change may be reported.
        const Region after = i % 3 == 0 ? before.Offset(i % 5 - 2, i % 2) : Random(rng, 1 + i % 9, 40);
        const int l = edge(rng), t = edge(rng);
        // The last two values are a width and a height drawn from -5 to 45, so the rectangle may
        // be empty or inverted; both differences must then be empty. Every fourth round uses the
        // client rectangle instead.
        ExpectChangeAsSetOperations(before, after, i % 4 == 0 ? client : RECT{l, t, l + edge(rng), t + edge(rng)});
    }
}

TEST(RegionWalks, CoversIsWhetherNothingOfTheOtherIsLeftOutside) {
    const Region runs = ManyRuns(40, 0);
    struct Case {
        const char* name;
        Region outer, inner;
        bool covers;
    };
    // The inner box 2 to 8 crosses from one outer band to the next: it is covered when the bands
    // meet at y 5, but not when row 4 is missing. In the last case row 4 lies within the span 20
    // to 30, while row 5 has only 0 to 10 left, so a match in the first band must not settle the
    // answer.
    const Case cases[] = {
        {"anything covers nothing", Region(), Region(), true},
        {"nothing covers something", Region(), Rects({{0, 0, 1, 1}}), false},
        {"itself", runs, runs, true},
        {"a part of itself", runs, runs & RECT{5, 5, 30, 17}, true},
        {"itself moved", runs, runs.Offset(1, 0), false},
        {"a rectangle its inside", Rects({{0, 0, 10, 10}}), Rects({{2, 2, 5, 5}, {6, 1, 9, 9}}), true},
        {"two bands without a gap", Rects({{0, 0, 10, 5}, {0, 5, 20, 10}}), Rects({{2, 2, 8, 8}}), true},
        {"two bands with a gap", Rects({{0, 0, 10, 4}, {0, 5, 20, 10}}), Rects({{2, 2, 8, 8}}), false},
        {"between two spans", Rects({{0, 0, 4, 10}, {6, 0, 10, 10}}), Rects({{3, 2, 7, 3}}), false},
        {"beyond the last band", Rects({{0, 0, 10, 10}, {20, 0, 30, 5}}), Rects({{21, 4, 22, 6}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outer.Covers(c.inner), c.covers);
        EXPECT_EQ((c.inner - c.outer).Empty(), c.covers);  // the case itself is right
    }

    std::mt19937 rng(7);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE("random pair " + std::to_string(i));
        const Region outer = Random(rng, 2 + i % 15, 40);
        // Odd rounds cut the inner region out of the outer one, so the answer there must be true.
        // Independent even rounds supply pairs that may stick out; without the odd ones, true
        // answers would depend on luck.
        const Region inner = i % 2 ? outer & Random(rng, 1 + i % 6, 40) : Random(rng, 1 + i % 3, 40);
        EXPECT_EQ(outer.Covers(inner), (inner - outer).Empty());
    }
}

}  // namespace

// What giving a window a new shape leaves to be painted: the part of its old area that the new shape gives
// up, in the windows beneath it, and the part that the new shape takes on, in the window itself and in the
// siblings painted over it. Each case is checked against the plain set operations on the two areas.
#include <optional>

#include "platform/gdi/device.h"
#include "platform/gdi/region.h"
#include "test_windows.h"

using namespace usertest;

namespace {

using gdi::Region;

Region UpdateOf(HWND hwnd) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, rgn, FALSE);
    Region r = gdi::RegionOf(rgn);
    DeleteObject(rgn);
    return r;
}

// Rows that alternate opaque and cut every three pixels, moved dx to the right: a clipped picture's shape.
Region Runs(int width, int height, int dx) {
    Region r;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (((x + y) / 3) % 2 != 0) r |= Region(RECT{x + dx, y, x + dx + 1, y + 1});
    return r;
}

HRGN Handle(const std::optional<Region>& shape) { return shape ? gdi::CreateRegionHandle(*shape) : nullptr; }

Region InParent(Region r, const RECT& place) { return std::move(r).Offset(place.left, place.top); }
Region InChild(const Region& r, const RECT& place) { return (r & place).Offset(-place.left, -place.top); }

class WindowShapeTest : public UserTest {};

TEST_F(WindowShapeTest, ANewShapeLeavesWhatItGivesUpToTheWindowsBeneathAndWhatItTakesOnToItself) {
    const RECT client{0, 0, 60, 40};
    struct Case {
        const char* name;
        std::optional<Region> before, after;  // no value: no shape
        DWORD style;
    };
    const Case cases[] = {
        {"no shape to many runs", std::nullopt, Runs(60, 40, 0), 0},
        {"many runs to no shape", Runs(60, 40, 0), std::nullopt, 0},
        {"moved one pixel sideways, past the right edge", Runs(60, 40, 0), Runs(60, 40, 1), 0},
        {"moved back", Runs(60, 40, 1), Runs(60, 40, 0), 0},
        {"from beyond the window on every side to inside it", Region(RECT{-10, -10, 70, 50}),
         Region(RECT{5, 5, 30, 30}), 0},
        {"grown", Region(RECT{5, 5, 30, 30}), Region(RECT{0, 0, 50, 40}), 0},
        {"from an empty shape", Region(), Region(RECT{10, 0, 60, 20}), 0},
        {"to an empty shape", Region(RECT{10, 0, 60, 20}), Region(), 0},
        {"only the lowest rows change", Region(RECT{0, 0, 60, 40}), Region(RECT{0, 0, 60, 35}), 0},
        {"clipping its siblings", Runs(60, 40, 0), Runs(60, 40, 2), WS_CLIPSIBLINGS},
        {"clipping its siblings, no shape to a rectangle", std::nullopt, Region(RECT{0, 0, 20, 40}), WS_CLIPSIBLINGS},
    };
    const RECT abovePlace{50, 20, 90, 45}, shapedPlace{20, 10, 80, 50}, belowPlace{0, 30, 40, 70};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = TopLevel(kGrey, {100, 100, 300, 250});
        HWND above = Child(top, kBlue, abovePlace);
        HWND shaped = Child(top, kRed, shapedPlace, 0, "TestPlain", WS_CHILD | WS_VISIBLE | c.style);
        HWND below = Child(top, kGreen, belowPlace);
        SetWindowRgn(shaped, Handle(c.before), FALSE);
        PumpUntilIdle();
        ASSERT_TRUE(UpdateOf(top).Empty() && UpdateOf(shaped).Empty());

        ASSERT_TRUE(SetWindowRgn(shaped, Handle(c.after), FALSE));
        const Region oldArea = c.before ? *c.before & client : Region(client);
        const Region newArea = c.after ? *c.after & client : Region(client);
        // A window that clips its siblings never showed where the one above it lies.
        Region uncovered = InParent(oldArea - newArea, shapedPlace);
        if (c.style & WS_CLIPSIBLINGS) uncovered -= Region(abovePlace);
        const Region takenOn = InParent(newArea - oldArea, shapedPlace);

        EXPECT_EQ(UpdateOf(shaped), newArea - oldArea);
        EXPECT_EQ(UpdateOf(top), uncovered);
        EXPECT_EQ(UpdateOf(below), InChild(uncovered, belowPlace));
        // The sibling above paints over what shows of it; it is painted again after the window that does not
        // clip it.
        EXPECT_EQ(UpdateOf(above), InChild(c.style & WS_CLIPSIBLINGS ? uncovered : uncovered | takenOn, abovePlace));
        DestroyWindow(top);
        PumpUntilIdle();
    }
}

}  // namespace

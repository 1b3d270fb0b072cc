// Regions scanned from bitmaps, the per-state bitmap and shape regions, their sharing, and window shapes.
#include <algorithm>

#include "button_fixture.h"

namespace control_test {
namespace {

constexpr COLORREF kT = RGB(255, 0, 255);  // transparent
constexpr COLORREF kO = RGB(0, 128, 0);    // opaque
constexpr COLORREF kClip = RGB(0, 255, 255);

std::vector<RECT> RectsOf(CRgn& rgn) { return gdi::RegionRects(HRGN(rgn.GetSafeHandle())); }

bool SameRects(const std::vector<RECT>& a, const std::vector<CRect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!::EqualRect(&a[i], &b[i])) return false;
    return true;
}

// The region of a bitmap, scanned from a memory DC holding it.
std::vector<RECT> Scan(int w, int h, const std::vector<COLORREF>& pixels, COLORREF cr1, COLORREF cr2) {
    HBITMAP bitmap = MakeBitmap(w, h, pixels);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), bitmap);
    CRgn rgn;
    SIZE size{w, h};
    COrvelButton::RegionFromBitmap(&dc, &rgn, &size, cr1, cr2);
    std::vector<RECT> rects = RectsOf(rgn);
    ::SelectObject(dc.GetSafeHdc(), old);
    dc.DeleteDC();
    ::DeleteObject(bitmap);
    return rects;
}

TEST(RegionFromBitmap, EveryMaximalRunOfOpaquePixelsBecomesAOneRowRectangle) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<COLORREF> pixels;
        std::vector<CRect> expected;
        COLORREF second = kT;
    };
    const Case cases[] = {
        {"the 4 by 2 example", 4, 2, {kT, kT, kT, kT, kO, kO, kT, kO}, {CRect(0, 1, 2, 2), CRect(3, 1, 4, 2)}},
        {"a run that reaches the last column includes it", 3, 2, {kT, kT, kT, kT, kT, kO}, {CRect(2, 1, 3, 2)}},
        {"a trailing transparent pixel ends the run", 3, 1, {kO, kO, kT}, {CRect(0, 0, 2, 1)}},
        {"runs never continue into the next row", 2, 2, {kT, kO, kO, kT}, {CRect(1, 0, 2, 1), CRect(0, 1, 1, 2)}},
        {"all transparent", 2, 2, {kT, kT, kT, kT}, {}},
        {"both colours cut", 3, 1, {kO, kClip, kT}, {CRect(0, 0, 1, 1)}, kClip},
    };
    for (const Case& c : cases) {
        const std::vector<RECT> got = Scan(c.w, c.h, c.pixels, kT, c.second);
        EXPECT_TRUE(SameRects(got, c.expected)) << c.name << ": " << got.size() << " rectangles";
    }
}

TEST(RegionFromBitmap, ReplacesTheOldRegionAndSurvivesBadArguments) {
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 100, 100);
    const std::vector<RECT> got = Scan(1, 1, {kO}, kT, kT);
    EXPECT_EQ(got.size(), 1u);
    SIZE none{0, 0};
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    COrvelButton::RegionFromBitmap(&dc, &rgn, &none, kT, kT);
    EXPECT_TRUE(RectsOf(rgn).empty());
    COrvelButton::RegionFromBitmap(nullptr, &rgn, &none, kT, kT);
    COrvelButton::RegionFromBitmap(&dc, nullptr, &none, kT, kT);
    SIZE negative{-5, -5};
    COrvelButton::RegionFromBitmap(&dc, &rgn, &negative, kT, kT);
    EXPECT_TRUE(RectsOf(rgn).empty());
}

class ShapeTest : public ButtonTest {
public:
    // A 4 by 2 bitmap (the example above) on every state, stretched to 8 by 4 at (10,10).
    COrvelButton& ShapedButton() {
        COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
        b.m_bitmap[0].Attach(MakeBitmap(4, 2, {kT, kT, kT, kT, kO, kO, kT, kO}));
        b.SetBitmapRects(CRect(10, 10, 18, 14), TRUE);
        for (int i = 0; i < 4; ++i) {
            b.m_crTransparent1[i] = b.m_crTransparent2[i] = kT;
            b.m_crClip1[i] = b.m_crClip2[i] = kT;
            b.m_n3DEffect[i] = EFFECT_FLAT;  // the picture and its shape stay where the bitmap rectangle is
        }
        return b;
    }
    static void ShareNormalBitmap(COrvelButton& b) {
        for (int i = 1; i < 4; ++i) {
            b.m_pBitmap[i] = &b.m_bitmap[0];
            b.m_pBitmapDC[i] = &b.m_dcBitmap[0];
            b.m_sizeBitmap[i] = b.m_sizeBitmap[0];
        }
    }
};

TEST_F(ShapeTest, BitmapRegionIsTheOpaquePixelsAsDrawnInClientCoordinates) {
    COrvelButton& b = ShapedButton();
    b.SetTransparentModes(TRUE, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    ASSERT_TRUE(b.m_bBitmapRgnValid[0]);
    ASSERT_EQ(b.m_pBitmapRgn[0], &b.m_rgnBitmap[0]);
    EXPECT_TRUE(SameRects(RectsOf(b.m_rgnBitmap[0]), {CRect(10, 12, 14, 14), CRect(16, 12, 18, 14)}));

    // Drawn in transparent mode, the transparent pixels leave the fill showing.
    b.m_n3DEffect[0] = EFFECT_FLAT;
    b.m_bDrawBorder = 0;
    auto picture = Render(b);
    EXPECT_EQ(picture->At(11, 13), kO);
    EXPECT_EQ(picture->At(11, 11), kFace);
    EXPECT_EQ(picture->At(15, 13), kFace);
}

TEST_F(ShapeTest, DisabledSilhouetteInTransparentModeFollowsTheOpaquePixels) {
    COrvelButton& b = ShapedButton();
    b.SetTransparentModes(TRUE, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    ShareNormalBitmap(b);
    b.m_n3DEffect[3] = EFFECT_FLAT;
    b.m_bDrawBorder = 0;
    b.ApplySettings(nullptr, -1, FALSE);
    auto picture = Render(b, ODS_DISABLED);
    // The dark fill is clipped one pixel up and left, so the light one shows along the bottom and right edges
    // of the opaque pixels (10,12)-(14,14).
    EXPECT_EQ(picture->At(11, 12), RGB(134, 134, 134));
    EXPECT_EQ(picture->At(12, 12), RGB(134, 134, 134));
    EXPECT_EQ(picture->At(13, 12), kWhite);
    EXPECT_EQ(picture->At(11, 13), kWhite);
    EXPECT_EQ(picture->At(11, 11), kFace);  // transparent pixels stay untouched
    EXPECT_EQ(picture->At(15, 13), kFace);
    EXPECT_EQ(picture->Count(kO), 0);
}

TEST_F(ShapeTest, StatesWithEqualRegionsShareTheNormalOneAndGiveUpTheirOwn) {
    COrvelButton& b = ShapedButton();
    b.SetTransparentModes(TRUE, TRUE);
    b.SetClipping(TRUE, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    ShareNormalBitmap(b);
    b.ApplySettings(nullptr, -1, FALSE);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(b.m_pBitmapRgn[i], &b.m_rgnBitmap[0]) << i;
        EXPECT_EQ(b.m_rgnBitmap[i].GetSafeHandle(), nullptr) << i;
        EXPECT_EQ(b.m_pShapeRgn[i], &b.m_rgnShape[0]) << i;
        EXPECT_EQ(b.m_rgnShape[i].GetSafeHandle(), nullptr) << i;
    }
    // A state whose region differs keeps its own.
    b.m_rcBitmap[2].SetRect(20, 10, 28, 14);
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(b.m_pBitmapRgn[2], &b.m_rgnBitmap[2]);
    EXPECT_TRUE(SameRects(RectsOf(b.m_rgnBitmap[2]), {CRect(20, 12, 24, 14), CRect(26, 12, 28, 14)}));
}

TEST_F(ShapeTest, StatesDrawingTheSamePixelsWithOtherColoursCutGetTheirOwnRegion) {
    COrvelButton& b = ShapedButton();
    b.SetTransparentModes(TRUE, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    ShareNormalBitmap(b);
    b.m_crTransparent1[2] = b.m_crTransparent2[2] = kO;  // over cuts the other colour
    b.m_crTransparent1[1] = kO;                          // pushed cuts both: nothing is left
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(b.m_pBitmapRgn[3], &b.m_rgnBitmap[0]);
    ASSERT_EQ(b.m_pBitmapRgn[2], &b.m_rgnBitmap[2]);
    EXPECT_TRUE(SameRects(RectsOf(b.m_rgnBitmap[2]), {CRect(10, 10, 18, 12), CRect(14, 12, 16, 14)}));
    ASSERT_EQ(b.m_pBitmapRgn[1], &b.m_rgnBitmap[1]);
    EXPECT_TRUE(RectsOf(b.m_rgnBitmap[1]).empty());
}

TEST_F(ShapeTest, ClipColoursEqualToTransparentOnesGiveTheirShapeEvenWithoutTransparentMode) {
    COrvelButton& b = ShapedButton();
    b.SetClipping(TRUE, TRUE);  // transparent mode stays off: no bitmap region is built
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_FALSE(b.m_bBitmapRgnValid[0]);
    ASSERT_NE(b.m_pShapeRgn[0], nullptr);
    EXPECT_TRUE(SameRects(RectsOf(*b.m_pShapeRgn[0]), {CRect(10, 12, 14, 14), CRect(16, 12, 18, 14)}));
}

TEST_F(ShapeTest, WindowTakesTheShapeOfTheStateShownAndGetsItsRectangleBack) {
    COrvelButton& b = ShapedButton();
    b.m_crClip1[0] = b.m_crClip2[0] = kClip;  // differs from the transparent colour: a scan of its own
    b.SetClipping(TRUE, FALSE, FALSE, FALSE, FALSE);
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_TRUE(SameRects(RectsOf(*b.m_pShapeRgn[0]), {CRect(10, 10, 18, 14)}));

    CRgn windowShape;
    windowShape.CreateRectRgn(0, 0, 0, 0);
    Render(b);
    ASSERT_NE(::GetWindowRgn(b.GetSafeHwnd(), HRGN(windowShape.GetSafeHandle())), ERROR);
    EXPECT_TRUE(SameRects(RectsOf(windowShape), {CRect(10, 10, 18, 14)}));
    // The pushed state has no shape: the same window gets its full rectangle back on that paint.
    Render(b, ODS_SELECTED);
    EXPECT_EQ(::GetWindowRgn(b.GetSafeHwnd(), HRGN(windowShape.GetSafeHandle())), ERROR);
}

TEST_F(ShapeTest, AnAllTransparentBitmapWithClippingLeavesAnEmptyShape) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    b.m_bitmap[0].Attach(MakeSolidBitmap(4, 4, kT));
    b.m_crClip1[0] = b.m_crClip2[0] = kT;
    b.SetClipping(TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    ASSERT_NE(b.m_pShapeRgn[0], nullptr);
    EXPECT_TRUE(RectsOf(*b.m_pShapeRgn[0]).empty());
}

TEST_F(ShapeTest, ADestinationFarLargerThanTheButtonIsScannedOnlyWhereItCanShow) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    b.m_bitmap[0].Attach(MakeSolidBitmap(2, 2, kO));
    b.m_rcBitmap[0].SetRect(-100000, -100000, 100000, 100000);
    b.SetTransparentModes(TRUE);
    b.SetClipping(TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_TRUE(SameRects(RectsOf(b.m_rgnBitmap[0]), {CRect(-1, -1, 61, 33)}));
    Render(b);  // and it paints
}

TEST_F(ShapeTest, AButtonWhoseShapeWentEmptyPaintsAgainOnceItHasAShapeOnceMore) {
    // Fault guarded: the window's empty shape swallowed every later repaint, so the button stayed invisible.
    COrvelButton& b = ShapedButton();
    b.SetClipping(TRUE, TRUE);
    for (int i = 0; i < 4; ++i) b.m_crClip2[i] = kO;  // every pixel in a clip colour: no shape at all
    b.ApplySettings(nullptr, -1, FALSE);
    b.Invalidate();
    PumpUntilIdle();

    for (int i = 0; i < 4; ++i) b.m_crClip2[i] = kT;
    b.ApplySettings(nullptr, -1, FALSE);
    b.Invalidate();
    PumpUntilIdle();
    CRgn windowShape;
    windowShape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(b.GetSafeHwnd(), HRGN(windowShape.GetSafeHandle())), ERROR);
    EXPECT_TRUE(SameRects(RectsOf(windowShape), {CRect(10, 12, 14, 14), CRect(16, 12, 18, 14)}));
}

// The parts of a client area that lie inside a region, as the pixels of a picture.
std::vector<COLORREF> PixelsInside(const Picture& picture, CRgn& rgn) {
    std::vector<COLORREF> pixels;
    for (const RECT& r : RectsOf(rgn))
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) pixels.push_back(picture.At(x, y));
    return pixels;
}

TEST_F(ShapeTest, TheWindowShapeMovesWithABitmapThatFollowsTheEffect) {
    // Fault guarded: the shape was cut where the bitmap lies unmoved while the picture was drawn one pixel
    // up-left (raised) or down-right (sunken), so a line of clip colour showed along two edges of the shape.
    const std::vector<COLORREF> framed = {
        kClip, kClip, kClip, kClip, kClip, kClip, kClip, kClip,  //
        kClip, kO,    kO,    kO,    kO,    kO,    kO,    kClip,  //
        kClip, kO,    kO,    kO,    kO,    kO,    kO,    kClip,  //
        kClip, kClip, kClip, kClip, kClip, kClip, kClip, kClip,
    };
    struct Case {
        const char* name;
        int effect;
        UINT itemState;
        BYTE follow;
    };
    const Case cases[] = {
        {"raised", EFFECT_UP, 0, 1},
        {"sunken", EFFECT_DOWN, ODS_SELECTED, 1},
        {"flat", EFFECT_FLAT, 0, 1},
        {"raised, not following", EFFECT_UP, 0, 0},
    };
    for (const Case& c : cases) {
        COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
        b.m_bitmap[0].Attach(MakeBitmap(8, 4, framed));
        b.SetBitmapRects(CRect(18, 12, 42, 20), TRUE);  // three times as wide, twice as high
        b.SetClipping(TRUE, TRUE);
        for (int i = 0; i < 4; ++i) {
            b.m_crClip1[i] = b.m_crClip2[i] = kClip;
            b.m_n3DEffect[i] = c.effect;
            b.m_bBitmapFollow[i] = c.follow;
        }
        b.ApplySettings(nullptr, -1, FALSE);
        ShareNormalBitmap(b);
        b.ApplySettings(nullptr, -1, FALSE);

        auto picture = Render(b, c.itemState);
        CRgn windowShape;
        windowShape.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(b.GetSafeHwnd(), HRGN(windowShape.GetSafeHandle())), ERROR) << c.name;
        const std::vector<COLORREF> shown = PixelsInside(*picture, windowShape);
        EXPECT_EQ(shown.size(), 18u * 4u) << c.name;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), kO), std::ptrdiff_t(shown.size())) << c.name;
        Destroy(b);
    }
}

// Counts its paints; a press that keeps it painting past any sane number is let go, so that a fault ends.
class PaintCountingButton : public COrvelButton {
public:
    int paints = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
        if (++paints > 200 && ::GetCapture() == m_hWnd) ::ReleaseCapture();
        COrvelButton::DrawItem(lpDrawItemStruct);
    }
};

TEST_F(ShapeTest, AHeldPressOverStatesOfDifferentShapesSettlesAtOnce) {
    // Fault guarded: the paint decided the pushed bit by the window under a cursor that did not move. With
    // the pushed state's shape apart from the normal one, each answer gave the window the other shape and so
    // the other answer: the button flipped between the two on every paint for as long as it was held.
    PaintCountingButton& b = AddButtonOf<PaintCountingButton>(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    b.m_bitmap[0].Attach(MakeBitmap(4, 2, {kT, kT, kT, kT, kO, kO, kT, kO}));
    b.SetBitmapRects(CRect(10, 10, 18, 14), TRUE);
    for (int i = 0; i < 4; ++i) {
        b.m_crTransparent1[i] = b.m_crTransparent2[i] = kT;
        b.m_crClip1[i] = b.m_crClip2[i] = kT;
        b.m_n3DEffect[i] = EFFECT_FLAT;
    }
    b.SetClipping(TRUE, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    ShareNormalBitmap(b);
    b.m_rcBitmap[STATE_PUSHED - STATE_NORMAL].SetRect(20, 10, 28, 14);  // pushed: (20,12)-(24,14), (26,12)-(28,14)
    b.ApplySettings(nullptr, -1, FALSE);
    b.Invalidate();
    PumpUntilIdle();
    const HWND hwnd = b.GetSafeHwnd();
    const auto pushed = [&] { return (b.SendMessage(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; };

    struct Step {
        const char* name;
        POINT at;  // client point of the button
        bool pushed;
    };
    const Step steps[] = {
        {"pressed where only the normal shape reaches", {11, 13}, false},
        {"moved into the pushed shape", {21, 13}, true},
        {"moved back out of it", {11, 13}, false},
    };
    b.paints = 0;
    Press(hwnd, steps[0].at.x, steps[0].at.y);
    for (const Step& step : steps) {
        if (&step != &steps[0]) {
            b.paints = 0;
            MoveTo(hwnd, step.at.x, step.at.y);
        }
        // The press takes the focus too: a handful of paints, not one per turn of the loop.
        EXPECT_LE(b.paints, 6) << step.name;
        EXPECT_EQ(::GetCapture(), hwnd) << step.name;
        EXPECT_EQ(pushed(), step.pushed) << step.name;
        // Whatever else repaints it, the button stays as it was while the cursor stays.
        b.paints = 0;
        b.Invalidate();
        PumpUntilIdle();
        EXPECT_EQ(b.paints, 1) << step.name;
        EXPECT_EQ(pushed(), step.pushed) << step.name;
    }
    Release(hwnd, steps[2].at.x, steps[2].at.y);
    EXPECT_EQ(Clicks(b), 0);
}

TEST_F(ShapeTest, WhenThePaintedOutlineShrinksTheParentShowsAgainWhereTheButtonWas) {
    // Fault guarded: a button that took rounded corners after a square paint left its old square corners on
    // the screen until its parent happened to repaint there.
    struct Case {
        const char* name;
        int cornersBefore, cornersAfter;
        bool withBitmap;
    };
    const Case cases[] = {
        {"square to rounded", 0, 20, false},
        {"rounder", 10, 30, false},
        {"square to rounded, with a bitmap", 0, 20, true},
    };
    constexpr COLORREF kFill = RGB(200, 0, 0);
    for (const Case& c : cases) {
        COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(20, 20, 80, 52), "");
        b.SetBackgroundColor(kFill, TRUE);
        b.m_bDrawBorder = 0;
        if (c.withBitmap) {
            b.m_bitmap[0].Attach(MakeSolidBitmap(4, 4, kO));
            b.SetBitmapRects(CRect(20, 10, 40, 20), TRUE);
        }
        b.m_nCornerWidth = b.m_nCornerHeight = c.cornersBefore;
        b.ApplySettings(nullptr, -1, FALSE);
        b.Invalidate();
        PumpUntilIdle();
        ASSERT_EQ(ClientPixel(b.GetSafeHwnd(), 59, 0), c.cornersBefore ? kFace : kFill) << c.name;

        // Only the button is repainted.
        b.m_nCornerWidth = b.m_nCornerHeight = c.cornersAfter;
        b.ApplySettings(nullptr, -1, FALSE);
        b.Invalidate();
        PumpUntilIdle();
        CRgn outline;
        outline.CreateRoundRectRgn(0, 0, 60, 32, c.cornersAfter, c.cornersAfter);
        int stale = 0, outside = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 60; ++x) {
                if (outline.PtInRegion(x, y)) continue;
                ++outside;
                stale += ClientPixel(b.GetSafeHwnd(), x, y) != kFace;
            }
        EXPECT_GT(outside, 0) << c.name;
        EXPECT_EQ(stale, 0) << c.name << ": of " << outside << " pixels outside the outline";
        Destroy(b);
    }
}

}  // namespace
}  // namespace control_test

// Objects behind checked handles: defaults of a new DC, compatible depths, selection and deletion, counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "canvas.h"

namespace {

// Checks the lifetime rules of GDI objects through their handles: what a fresh DC holds, when a
// deleted object is really freed, and what calls return for handles that are no longer valid.
// GetObjectType tells whether one handle is still alive, and live-object counts taken before and
// after show leaks. Selection ties the tests together: a selected pen or brush survives its
// deletion until the DC lets go, and a bitmap can sit in only one DC at a time.
TEST(NewMemoryDC, HoldsTheClassicDefaults) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    DeleteDC(dc);
}

TEST(CompatibleBitmap, TakesTheDepthOfWhatTheDCDrawsOn) {
    HDC mem = CreateCompatibleDC(nullptr);
    BITMAP bm{};
    HBITMAP mono = CreateCompatibleBitmap(mem, 8, 4);
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory DC holds a 1-bit bitmap";

    // With no DC given the bitmap is 32-bit. Selecting it changes what mem draws on, so the same
    // call on mem now gives 32 bits where it gave 1 before.
    HBITMAP colour = CreateCompatibleBitmap(nullptr, 8, 4);
    HGDIOBJ old = SelectObject(mem, colour);
    HBITMAP second = CreateCompatibleBitmap(mem, 8, 4);
    GetObject(second, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);

    HBITMAP surface = gdi::CreateSurface(20, 20);
    HDC surfaceDC = gdi::CreateSurfaceDC(surface, POINT{0, 0}, nullptr);
    HBITMAP fromSurface = CreateCompatibleBitmap(surfaceDC, 3, 3);
    GetObject(fromSurface, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);

    // This takes the colour bitmap out of mem before the loop deletes it.
    SelectObject(mem, old);
    for (HGDIOBJ o : {HGDIOBJ(mono), HGDIOBJ(colour), HGDIOBJ(second), HGDIOBJ(fromSurface), HGDIOBJ(surface)})
        EXPECT_TRUE(DeleteObject(o));
    DeleteDC(surfaceDC);
    DeleteDC(mem);
}

TEST(BitmapBits, GiveBackWhatCreateBitmapTookAndNoMoreThanAsked) {
    const std::uint32_t colour[6] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203};
    HBITMAP c = CreateBitmap(3, 2, 1, 32, colour);
    std::uint32_t back[6] = {};
    EXPECT_EQ(GetBitmapBits(c, sizeof back, back), LONG(sizeof back));
    EXPECT_EQ(std::memcmp(back, colour, sizeof back), 0);
    std::uint32_t first[2] = {0, 0xFFFFFFFF};
    // Four bytes are one 32-bit pixel, so the second entry must keep its marker value.
    EXPECT_EQ(GetBitmapBits(c, 4, first), 4);
    EXPECT_EQ(first[0], 0x112233u);
    EXPECT_EQ(first[1], 0xFFFFFFFFu);  // untouched past the count
    DeleteObject(c);

    // 1-bit rows are 16-bit words, most significant bit first: 10 pixels take two bytes of each word.
    const std::uint8_t mono[4] = {0xA5, 0xC0, 0x3C, 0x40};
    HBITMAP m = CreateBitmap(10, 2, 1, 1, mono);
    std::uint8_t monoBack[4] = {};
    EXPECT_EQ(GetBitmapBits(m, sizeof monoBack, monoBack), 4);
    EXPECT_EQ(std::memcmp(monoBack, mono, sizeof mono), 0);
    DeleteObject(m);

    EXPECT_EQ(GetBitmapBits(nullptr, 4, back), 0);
    EXPECT_EQ(GetBitmapBits(c, 4, back), 0);  // deleted
}

TEST(Handles, NullStaleAndForeignHandlesFailQuietly) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HRGN rgn = CreateRectRgn(0, 0, 4, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteObject(brush);
    DeleteObject(rgn);
    DeleteDC(dc);
    const RECT r{0, 0, 2, 2};
    HDC staleDC = dc;
    HDC foreignDC = reinterpret_cast<HDC>(brush);  // a brush handle passed as a DC
    // Failure shows in the return value, whose form depends on the call: CLR_INVALID for colours,
    // false for drawing and deleting, null for a selection. Region calls report ERROR or false
    // further down.
    for (HDC bad : {HDC(nullptr), staleDC, foreignDC}) {
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_FALSE(FillRect(bad, &r, HBRUSH(GetStockObject(BLACK_BRUSH))));
        EXPECT_FALSE(BitBlt(bad, 0, 0, 1, 1, bad, 0, 0, SRCCOPY));
        EXPECT_EQ(SelectObject(bad, GetStockObject(BLACK_PEN)), nullptr);
        EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
        EXPECT_FALSE(DrawText(bad, "x", 1, const_cast<RECT*>(&r), 0));
        EXPECT_FALSE(DeleteDC(bad));
    }
    EXPECT_FALSE(DeleteObject(brush)) << "a second delete is refused";
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_EQ(CombineRgn(rgn, rgn, nullptr, RGN_COPY), ERROR);
    EXPECT_FALSE(PtInRegion(rgn, 1, 1));
    // A null buffer asks how large the object's data is; a dead handle answers 0.
    EXPECT_EQ(GetObject(brush, 0, nullptr), 0);
}

TEST(Deletion, AnObjectSelectedIntoADCIsFreedWhenTheDCLetsGo) {
    // Taken before the canvas exists, so the end of the test compares pens alone: the canvas's DC
    // and bitmap are still alive there.
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    Canvas canvas(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    // The delete reports success although the pen is only marked and goes on drawing the line
    // below.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN)) << "still usable while selected";
    MoveToEx(canvas.dc, 0, 1, nullptr);
    LineTo(canvas.dc, 3, 1);
    EXPECT_EQ(canvas.At(0, 1), RGB(255, 0, 0));
    // Selecting another pen drops the DC's hold, and that is the moment the deleted pen is freed.
    SelectObject(canvas.dc, old);
    EXPECT_EQ(GetObjectType(pen), 0u) << "freed once deselected";
    EXPECT_EQ(gdi::LiveObjectCount(gdi::ObjectKind::Pen), before.pen);
}

TEST(Deletion, DeletingADCLeavesItsBitmapAlive) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    SelectObject(dc, bitmap);
    // The bitmap is still selected here; deleting the DC releases it without destroying it.
    DeleteDC(dc);
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_NE(SelectObject(other, bitmap), nullptr) << "free to be selected elsewhere";
    DeleteDC(other);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Selection, ABitmapLivesInOneDCAtATime) {
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HGDIOBJ oldA = SelectObject(a, bitmap);
    // The second DC refuses with null while the first still holds the bitmap, and accepts it once
    // the first has selected its old one back.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    SelectObject(a, oldA);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    DeleteDC(a);
    // This DC still holds the bitmap, so it is deleted first to let the bitmap go.
    DeleteDC(b);
    DeleteObject(bitmap);
}

TEST(StockObjects, AreNeitherCountedNorDeleted) {
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    // Deleting a stock object reports success but has no effect, and system colour brushes behave
    // alike, so callers needn't tell shared brushes from their own.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), DWORD(OBJ_BRUSH));
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), DWORD(OBJ_BRUSH));
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
    // An index outside the stock range gives null on either side.
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(1000), nullptr);
}

TEST(SaveDC, RestoresAttributesObjectsAndClip) {
    Canvas canvas(8, 8);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    const int level = SaveDC(canvas.dc);
    SelectObject(canvas.dc, brush);
    SetTextColor(canvas.dc, RGB(1, 2, 3));
    IntersectClipRect(canvas.dc, 0, 0, 2, 2);
    DeleteObject(brush);  // deferred: the current state holds it
    // Restoring replaces the whole current state at once. That drops the last hold on the deleted
    // brush, so its handle is dead two lines below.
    EXPECT_TRUE(RestoreDC(canvas.dc, level));
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_NE(canvas.At(5, 5), CLR_INVALID) << "clip restored";
    // The first SaveDC on a DC gives level 1, and that level was used up by the restore above.
    EXPECT_FALSE(RestoreDC(canvas.dc, 1)) << "nothing left to restore";
}

TEST(ObjectCounts, TenThousandPaintCyclesLeaveEveryCountWhereItStarted) {
    Canvas canvas(16, 16);
    // Taken after the canvas is made, so its DC and bitmap count on both sides of the comparison.
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    for (int i = 0; i < 10000; ++i) {
        HDC mem = CreateCompatibleDC(canvas.dc);
        // The bitmap is made for the canvas's DC, not for mem, whose default 1-bit bitmap would
        // make it monochrome.
        HBITMAP bm = CreateCompatibleBitmap(canvas.dc, 4, 4);
        HGDIOBJ oldBm = SelectObject(mem, bm);
        HPEN pen = CreatePen(PS_SOLID, 1 + i % 3, RGB(i % 256, 0, 0));
        HBRUSH brush = CreateSolidBrush(RGB(0, i % 256, 0));
        LOGFONT lf{};
        lf.lfHeight = -11;
        HFONT font = CreateFontIndirect(&lf);
        HRGN rgn = CreateRectRgn(0, 0, 3, 3);
        HGDIOBJ oldPen = SelectObject(mem, pen);
        HGDIOBJ oldBrush = SelectObject(mem, brush);
        HGDIOBJ oldFont = SelectObject(mem, font);
        SelectClipRgn(mem, rgn);
        Rectangle(mem, 0, 0, 4, 4);
        // Text is drawn in 10 of the 10000 rounds, at i = 0, 1000 and so on up to 9000.
        if (i % 1000 == 0) {
            RECT r{0, 0, 4, 4};
            DrawText(mem, "Ab", 2, &r, DT_SINGLELINE);
        }
        // The target column runs from 0 to 11, so the 4-pixel copy ends at column 14 at most,
        // inside the 16-pixel canvas.
        BitBlt(canvas.dc, i % 12, 0, 4, 4, mem, 0, 0, SRCCOPY);
        // Everything is selected back before the deletes below, so each one frees its object at
        // once.
        SelectObject(mem, oldPen);
        SelectObject(mem, oldBrush);
        SelectObject(mem, oldFont);
        SelectObject(mem, oldBm);
        DeleteObject(rgn);
        DeleteObject(font);
        DeleteObject(brush);
        DeleteObject(pen);
        DeleteObject(bm);
        DeleteDC(mem);
    }
    // An object leaked once per cycle would put its count 10000 too high; comparing all counts
    // also catches a single stray one.
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

}  // namespace

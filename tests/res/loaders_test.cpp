// LoadBitmap, LoadImage, LoadIcon and LoadCursor: the handles they make, share and refuse.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/res/decoders.h"
#include "platform/res/resources.h"
#include "resources/resource.h"

namespace {

// A null name gives the handle of the running program, whose resources these tests load.
HINSTANCE Module() { return GetModuleHandle(nullptr); }

// Reads one pixel through a temporary memory DC. The caller keeps ownership of the bitmap.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    // The old bitmap goes back in before the DC is deleted; GDI does not delete a bitmap that is
    // still selected, and callers delete theirs soon afterwards.
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST(LoadBitmap, ColourPicturesBecome32BitWithTheirOwnPixels) {
    // This snapshot is compared again after DeleteObject, so an object left over from loading or
    // from PixelOf shows up as a difference.
    const auto before = gdi::LiveObjectCounts();
    HBITMAP bitmap = LoadBitmap(Module(), MAKEINTRESOURCE(IDB_BACKGROUND));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    // GetObject returns the number of bytes it filled in, so a full BITMAP structure is expected.
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 500);
    EXPECT_EQ(bm.bmHeight, 394);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // The expected pixels come straight from the decoder, independently of the handle that
    // LoadBitmap made.
    auto decoded = res::DecodeBmp(res::FindData(res::Type::Bitmap, IDB_BACKGROUND));
    ASSERT_TRUE(decoded);
    // Top row and bottom row: a picture turned upside down would swap them.
    EXPECT_EQ(PixelOf(bitmap, 3, 0), decoded->colors[3]);
    // Colours are stored row by row from the top: the last of 394 rows is row 393, so pixel 7 in
    // it has index 393 * 500 + 7 = 196507.
    EXPECT_EQ(PixelOf(bitmap, 7, 393), decoded->colors[393 * 500 + 7]);
    DeleteObject(bitmap);
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST(LoadBitmap, MonoPicturesStayOneBit) {
    HBITMAP none = LoadBitmap(Module(), MAKEINTRESOURCE(IDB_NONE));
    ASSERT_NE(none, nullptr);
    BITMAP bm{};
    GetObject(none, sizeof bm, &bm);
    // The depth matters when drawing: GDI paints a 1-bit bitmap in the text and background colours
    // of the target DC, which a 32-bit copy would lose.
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidth, 33);
    EXPECT_EQ(bm.bmHeight, 17);
    DeleteObject(none);
}

TEST(LoadBitmap, NamesAndModulesThatNameNoBitmapGiveNullAndMakeNothing) {
    const auto before = gdi::LiveObjectCounts();
    // A '#' followed by decimal digits is the text form of a numeric id.
    HBITMAP byString = LoadBitmap(Module(), "#190");
    EXPECT_NE(byString, nullptr) << "\"#190\" names bitmap 190";
    DeleteObject(byString);
    EXPECT_EQ(LoadBitmap(Module(), MAKEINTRESOURCE(164)), nullptr) << "absent id";
    // The id exists, but under another type; type and id together select a resource.
    EXPECT_EQ(LoadBitmap(Module(), MAKEINTRESOURCE(IDR_WAVE_BLOP)), nullptr) << "a wave is no bitmap";
    EXPECT_EQ(LoadBitmap(Module(), "BACKGROUND"), nullptr) << "no named resources";
    // The whole string has to be a number. It must not be read as 19 with the rest ignored.
    EXPECT_EQ(LoadBitmap(Module(), "#19x"), nullptr);
    EXPECT_EQ(LoadBitmap(Module(), nullptr), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_BACKGROUND)), nullptr) << "no system bitmaps";
    EXPECT_EQ(LoadBitmap(reinterpret_cast<HINSTANCE>(0x1234), MAKEINTRESOURCE(IDB_BACKGROUND)), nullptr)
        << "a foreign module";
    EXPECT_EQ(GetModuleHandle("other.dll"), nullptr);
    // One bitmap was made and deleted above, so equal counts mean that the refused calls left
    // nothing behind.
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST(LoadImage, CursorsKeepTheirHotSpotAndAreNewHandlesUnlessShared) {
    // With 0 for both sizes and no default-size flag, the image keeps its own size, which is
    // checked as 32 below.
    HANDLE a = LoadImage(Module(), MAKEINTRESOURCE(IDC_CURSOR_HAND), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR);
    HANDLE b = LoadImage(Module(), MAKEINTRESOURCE(IDC_CURSOR_HAND), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b) << "each call without LR_SHARED is the caller's own";
    const gdi::IconImage* image = gdi::GetIconImage(static_cast<HICON>(a));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isCursor);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->hotSpot.x, 12);
    EXPECT_EQ(image->hotSpot.y, 1);
    // Handles loaded without LR_SHARED are the caller's to destroy. The shared pair below is left
    // alone.
    gdi::DestroyIconObject(static_cast<HICON>(a));
    gdi::DestroyIconObject(static_cast<HICON>(b));

    HANDLE s1 = LoadImage(Module(), MAKEINTRESOURCE(IDC_CURSOR_ARROW), IMAGE_CURSOR, 0, 0, LR_SHARED);
    HANDLE s2 = LoadImage(Module(), MAKEINTRESOURCE(IDC_CURSOR_ARROW), IMAGE_CURSOR, 0, 0, LR_SHARED);
    EXPECT_EQ(s1, s2);
}

TEST(LoadImage, RefusesWhatItCannotHonour) {
    const auto before = gdi::LiveObjectCounts();
    const UINT kNone = 0;
    // MAKEINTRESOURCE(0) is the same as a null name.
    EXPECT_EQ(LoadImage(Module(), MAKEINTRESOURCE(kNone), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR), nullptr)
        << "id 0 names no cursor, so the class cursor stays";
    // The id belongs to a bitmap, and asking for it as a cursor must not find it.
    EXPECT_EQ(LoadImage(Module(), MAKEINTRESOURCE(IDB_BACKGROUND), IMAGE_CURSOR, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImage(Module(), "orvel.cur", IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE), nullptr)
        << "the program opens no file";
    // 7 is none of IMAGE_BITMAP (0), IMAGE_ICON (1) and IMAGE_CURSOR (2).
    EXPECT_EQ(LoadImage(Module(), MAKEINTRESOURCE(IDC_CURSOR_HAND), 7, 0, 0, 0), nullptr) << "unknown type";
    EXPECT_EQ(LoadImage(Module(), MAKEINTRESOURCE(IDC_CURSOR_HAND), IMAGE_CURSOR, -1, 40000, 0), nullptr);
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST(LoadImage, AskedSizesPickOrScaleTheImage) {
    // The program icon holds a 16-pixel entry, so this size is picked and not scaled.
    HANDLE small = LoadImage(Module(), MAKEINTRESOURCE(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(gdi::GetIconImage(static_cast<HICON>(small))->width, 16);
    HANDLE scaled = LoadImage(Module(), MAKEINTRESOURCE(IDC_CURSOR_ARROW), IMAGE_CURSOR, 64, 64, 0);
    ASSERT_NE(scaled, nullptr);
    const gdi::IconImage* image = gdi::GetIconImage(static_cast<HICON>(scaled));
    EXPECT_EQ(image->width, 64);
    // The hot spot has to grow with the picture: 13, 19 at 32 pixels becomes 26, 38 at 64. Left
    // unscaled, it would point at another part of the shape.
    EXPECT_EQ(image->hotSpot.x, 26);
    EXPECT_EQ(image->hotSpot.y, 38);
    HANDLE bitmap = LoadImage(Module(), MAKEINTRESOURCE(IDB_NONE), IMAGE_BITMAP, 0, 0, 0);
    EXPECT_NE(bitmap, nullptr);
    gdi::DestroyIconObject(static_cast<HICON>(small));
    gdi::DestroyIconObject(static_cast<HICON>(scaled));
    DeleteObject(bitmap);
}

TEST(LoadIconAndCursor, ProgramResourcesAreSharedHandles) {
    HICON icon = LoadIcon(Module(), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    // The same handle again, because LoadIcon shares what it loads; callers need not destroy it.
    EXPECT_EQ(LoadIcon(Module(), MAKEINTRESOURCE(IDR_MAINFRAME)), icon);
    EXPECT_EQ(gdi::GetIconImage(icon)->width, 32) << "the system icon size";
    HCURSOR arrow = LoadCursor(Module(), MAKEINTRESOURCE(IDC_CURSOR_ARROW));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(gdi::GetIconImage(arrow)->hotSpot.y, 19);

    // A caller that destroys a shared handle anyway does not leave the next caller a dead one.
    gdi::DestroyIconObject(icon);
    HICON again = LoadIcon(Module(), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(again, nullptr);
    // A handle that is not null proves little, since a stale one would pass too. It must still
    // lead to an image.
    EXPECT_NE(gdi::GetIconImage(again), nullptr);
    // The id is a bitmap's, so no icon is found.
    EXPECT_EQ(LoadIcon(Module(), MAKEINTRESOURCE(IDB_BACKGROUND)), nullptr);
}

TEST(LoadIconAndCursor, SystemCursorsAndIconsComeFromNoModule) {
    // `id` is the number behind the system name, as the loaded image should report it.
    struct Case {
        LPCTSTR name;
        UINT id;
    };
    for (const Case& c : {Case{IDC_ARROW, 32512}, Case{IDC_IBEAM, 32513}, Case{IDC_HAND, 32649},
                          Case{IDC_SIZEWE, 32644}, Case{IDC_NO, 32648}}) {
        HCURSOR cursor = LoadCursor(nullptr, c.name);
        ASSERT_NE(cursor, nullptr) << c.id;
        // Being shared, these handles are not destroyed by the loop.
        EXPECT_EQ(LoadCursor(nullptr, c.name), cursor) << "shared";
        const gdi::IconImage* image = gdi::GetIconImage(cursor);
        EXPECT_TRUE(image->isCursor);
        // A system cursor is recognised by this id, where one decoded from a file holds 0.
        EXPECT_EQ(image->systemCursor, c.id);
    }
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CURSOR_HAND)), nullptr) << "the system has no cursor 188";
    HICON app = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(gdi::GetIconImage(app)->width, 32);
    // A null module means the system's resources only; the lookup must not fall back to the
    // program's own icon.
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME)), nullptr);
}

}  // namespace

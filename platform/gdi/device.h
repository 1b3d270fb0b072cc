// What the graphics floor offers the floors above it beyond the classic drawing calls: screen surfaces,
// DCs that draw onto part of a surface for a window, pixel access for presenting, bitmaps made from decoded
// pixels, icons and cursors, and the live object counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/region.h"

namespace gdi {

// Whether some installed font can stand in for the dialog face: fontconfig finds one, FreeType opens it, and it
// (with its fallbacks) has the Latin letters and digits. Without one every text would be drawn empty. When it
// answers false, `why` (if given) says what is missing, naming the fonts.
bool HasUsableFont(std::string* why = nullptr);
// Sets up the dialog face's shaping and renders its printable ASCII glyphs, so that the first paint finds them
// ready. It may run on a thread of its own while nothing else uses gdi (see the program's entry).
void PrepareDialogFace();
// Fixes the language text is shaped in when a caller gives none. Called on the starting thread before any other
// thread runs (the display's set-up changes the locale it is read from, and reading it elsewhere would race).
void SettleShapingLanguage();

// A 32-bit colour surface that a top-level window is composed on. It is an ordinary bitmap handle
// (DeleteObject frees it); its pixels are x8r8g8b8 (0x00RRGGBB), as SDL and PNG writers expect.
//
// At a `scale` other than 1 (from 1 to 4; anything else is taken as 1) the surface is `width` x `height` logical
// pixels made of DeviceEdge(width) x DeviceEdge(height) device pixels (platform/base/device_scale.h). Every call
// on it and on its DCs takes and gives logical pixels, and draws at device resolution: text from glyphs rendered
// at the scaled size, fills and lines on the device pixels their logical pixels cover, pictures resampled.
// Bitmaps made compatible with its DCs, and DCs made compatible with those, have the same scale.
HBITMAP CreateSurface(int width, int height, double scale = 1.0);
// The scale of a bitmap: 1 for every bitmap but those of scaled surfaces and their compatible bitmaps.
double BitmapScale(HBITMAP bitmap);
// A region in logical pixels, in the device pixels of a bitmap at `scale`.
Region DeviceRegionOf(const Region& logical, double scale);

struct PixelView {
    std::uint32_t* pixels = nullptr;  // x8r8g8b8, row after row
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
};
// The pixels of a 32-bit bitmap, in device pixels; an empty view for a 1-bit bitmap or a bad handle.
PixelView SurfacePixels(HBITMAP surface);

// A DC that draws onto `surface` for one window: client point (0,0) lands on `origin` of the surface, and
// nothing is drawn outside `visible` (surface coordinates; copied; nullptr = the whole surface). The DC starts
// with the default objects of a fresh DC. SelectClipRgn on it takes regions in client coordinates and
// intersects them with the visible area. DeleteDC frees it (the surface stays).
HDC CreateSurfaceDC(HBITMAP surface, POINT origin, const Region* visible);
// The same, taking the visible area over.
HDC CreateSurfaceDC(HBITMAP surface, POINT origin, Region&& visible);
// Moves or re-clips a surface DC in place (for a window DC that is kept while the window moves).
BOOL SetSurfaceDCArea(HDC dc, POINT origin, const Region* visible);

// Whether a surface DC's drawing hides all of a rectangle (DC coordinates): from WatchCover on, the DC notes
// whether one opaque fill (FillRect, an opaque ExtTextOut, a frame control's face...) took in every pixel of it
// while no clip region of the caller's was selected, so that nothing that lay there before still shows. A
// window's paint uses it to learn whether the window covers its whole client area. FALSE for a memory DC.
BOOL WatchCover(HDC dc, const RECT& rect);
bool Covered(HDC dc);

// Solid fills of several rectangles (logical coordinates, each clipped as FillRect clips) in one call, in
// order: a 3D frame's four sides cost one look-up of the DC instead of four. The DC's colours stay as they were.
struct SolidBox {
    RECT rect;
    COLORREF color;
};
BOOL FillSolidBoxes(HDC dc, std::span<const SolidBox> boxes);

// Regions and their handles, converted whole: a copy of a handle's region (empty for a bad handle), and a
// new handle (DeleteObject frees it) that takes the region over.
Region RegionOf(HRGN rgn);
HRGN CreateRegionHandle(Region region);
// The region a handle holds, read in place (an empty region for a bad handle): valid until the handle's
// region changes or the handle is deleted.
const Region& RegionIn(HRGN rgn);
// The rectangles of a region, top to bottom, left to right (y-x banded, half-open).
std::vector<RECT> RegionRects(HRGN rgn);

// Bitmaps from decoded pixels, top row first. Colour bitmaps are 32-bit; mono bitmaps stay 1-bit
// (one byte per pixel here, 0 or 1).
HBITMAP CreateColorBitmap(int width, int height, std::span<const COLORREF> pixels);
// The same, taking the colours' buffer over for the bitmap's pixels instead of copying it.
HBITMAP CreateColorBitmap(int width, int height, std::vector<COLORREF>&& pixels);
HBITMAP CreateMonoBitmap(int width, int height, std::span<const std::uint8_t> bits);
// A colour bitmap with an opacity per pixel (colours and alpha apart, not premultiplied), drawn with its alpha by
// AlphaBlend with AC_SRC_ALPHA and as its premultiplied colours by everything else.
HBITMAP CreateAlphaBitmap(int width, int height, std::span<const COLORREF> colors, std::span<const std::uint8_t> alpha);
// Whether a bitmap carries an opacity per pixel.
bool BitmapHasAlpha(HBITMAP bitmap);

// Icons and cursors: premultiplied-free ARGB pixels (0xAARRGGBB, alpha 0 or 255 for classic masks),
// top row first. `systemCursor` is non-zero for a cursor that the host draws itself (the IDC_ value).
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    POINT hotSpot{0, 0};
    bool isCursor = false;
    UINT systemCursor = 0;
    // The same icon at every size its file holds, this one among them (empty for an icon of one picture):
    // what a window manager chooses from for title bars, task lists and switchers at any screen scale. Only
    // the window manager wants them, once per window, and the largest take long to decode and much memory to
    // keep: an icon may instead say how to decode them, which IconSizes does each time they are asked for.
    std::vector<IconImage> sizes;
    std::function<std::vector<IconImage>()> decodeSizes;
};
HICON CreateIconFromImage(IconImage image);
const IconImage* GetIconImage(HICON icon);  // nullptr for a bad handle
std::vector<IconImage> IconSizes(HICON icon);  // empty for a bad handle
BOOL DestroyIconObject(HICON icon);

// Live objects per kind, for tests that check that nothing leaks.
enum class ObjectKind { DC, Bitmap, Region, Pen, Brush, Font, Icon };
std::size_t LiveObjectCount(ObjectKind kind);

struct ObjectCounts {
    std::size_t dc = 0, bitmap = 0, region = 0, pen = 0, brush = 0, font = 0, icon = 0;
    bool operator==(const ObjectCounts&) const = default;
};
ObjectCounts LiveObjectCounts();

// Writes a 32-bit bitmap (or the pixels of a mono one) as PNG. FALSE when it cannot.
BOOL WriteBitmapPng(HBITMAP bitmap, const char* path);

}  // namespace gdi

/*
 * Keeps the drawing objects behind the GDI-style handles, and the DCs that select them. Objects
 * live in tables by kind, and a handle's tag leads to the right table. Each DC state counts as a
 * holder of its pen, brush, font and bitmap, so deleting a held object only marks it, and the last
 * Release frees it. Bitmaps may carry a scale: callers are told logical sizes, while storage and
 * drawing use device pixels. A DC caches its target, grid and clip, so code here that changes the
 * bitmap, origin, visible area or restored state also invalidates that cache.
 */
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/device_scale.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/raster.h"

namespace gdi::detail {

// A 1-bit bitmap keeps one byte per pixel in bits and gets no pixman image; other depths keep
// 32-bit pixels. The logical size starts equal to the device size, and NewBitmap overwrites it for
// a scaled bitmap.
Bitmap::Bitmap(int w, int h, int bpp) : width(w), height(h), logicalWidth(w), logicalHeight(h), bitsPerPixel(bpp) {
    if (bpp == 1) {
        bits.assign(std::size_t(w) * std::size_t(h), 0);
    } else {
        pixels.assign(std::size_t(w) * std::size_t(h), 0);
        // pixman draws straight into the vector's memory and makes no copy, so pixels must not be
        // resized or reassigned while the image exists. The stride is in bytes, hence w * 4.
        image = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, pixels.data(), w * 4);
    }
}
// Takes over a ready pixel buffer. It must hold at least w * h entries, as the image is laid over
// it without a check here.
Bitmap::Bitmap(int w, int h, std::vector<std::uint32_t> ownPixels)
    : width(w), height(h), logicalWidth(w), logicalHeight(h), bitsPerPixel(32), pixels(std::move(ownPixels)) {
    image = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, pixels.data(), w * 4);
}
Bitmap::~Bitmap() {
    // Drops the image's reference; a monochrome bitmap never made an image.
    if (image) pixman_image_unref(image);
}


namespace {

// Calls f with the table of the object kinds that DeleteObject and the DC's holds know, named by the handle's
// kind tag: one look-up, not one per table. nullptr for any other handle.
template <class F>
ObjectBase* WithObjectTable(std::uintptr_t h, F&& f) {
    switch (orvel::HandleCodec::Kind(h)) {
        case kTagBitmap:
            return f(Bitmaps());
        case kTagPen:
            return f(Pens());
        case kTagBrush:
            return f(Brushes());
        case kTagFont:
            return f(Fonts());
        case kTagRegion:
            return f(Regions());
    }
    return nullptr;
}

// Looks up an object of any selectable kind as its common base, which is enough for counting
// holders. The result is null when the tag or the handle is unknown.
ObjectBase* FindObject(std::uintptr_t h) {
    return WithObjectTable(h, [h](auto& table) -> ObjectBase* { return table.Get(h); });
}

// Takes the object out of its table whatever its holder count, so callers first make sure that
// nobody holds it.
void Free(std::uintptr_t h) {
    WithObjectTable(h, [h](auto& table) -> ObjectBase* {
        table.Remove(h);
        return nullptr;
    });
}

// The handles made once by Stock, indexed by the classic stock constants. A slot that Stock does
// not fill stays 0.
struct StockObjects {
    std::uintptr_t objects[18] = {};
    std::uintptr_t monoBitmap = 0;
    // How many objects Stock adds to each table, which LiveObjectCount subtracts. These count
    // objects, not slots: seven font slots share two fonts. Adding a stock object means raising
    // its count too.
    std::size_t bitmaps = 0, pens = 0, brushes = 0, fonts = 0;
};

std::uintptr_t AddStockBrush(UINT style, COLORREF color) {
    auto b = std::make_unique<Brush>();
    b->style = style;
    b->color = color;
    // The stock mark makes DeleteObject report success and leave the object alone.
    b->stock = true;
    return Brushes().Add(std::move(b));
}
std::uintptr_t AddStockPen(int style, COLORREF color) {
    auto p = std::make_unique<Pen>();
    p->style = style;
    p->color = color;
    p->stock = true;
    return Pens().Add(std::move(p));
}
std::uintptr_t AddStockFont(LONG height, const char* face) {
    auto f = std::make_unique<Font>();
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = FW_NORMAL;
    f->logFont.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters, so a long name cannot overwrite the last one,
    // which is kept for the terminator.
    std::strncpy(f->logFont.lfFaceName, face, LF_FACESIZE - 1);
    f->stock = true;
    return Fonts().Add(std::move(f));
}

// Builds the stock objects on the first call and returns the same set from then on. Because that
// first call adds to the tables, code that compares table counts must call it before counting.
StockObjects& Stock() {
    static StockObjects stock = [] {
        StockObjects s;
        s.objects[WHITE_BRUSH] = AddStockBrush(BS_SOLID, RGB(255, 255, 255));
        s.objects[LTGRAY_BRUSH] = AddStockBrush(BS_SOLID, RGB(192, 192, 192));
        s.objects[GRAY_BRUSH] = AddStockBrush(BS_SOLID, RGB(128, 128, 128));
        s.objects[DKGRAY_BRUSH] = AddStockBrush(BS_SOLID, RGB(64, 64, 64));
        s.objects[BLACK_BRUSH] = AddStockBrush(BS_SOLID, RGB(0, 0, 0));
        s.objects[NULL_BRUSH] = AddStockBrush(BS_NULL, 0);
        s.objects[WHITE_PEN] = AddStockPen(PS_SOLID, RGB(255, 255, 255));
        s.objects[BLACK_PEN] = AddStockPen(PS_SOLID, RGB(0, 0, 0));
        s.objects[NULL_PEN] = AddStockPen(PS_NULL, 0);
        // The dialog font doubles as the default font, so text drawn without a font of its own matches
        // the dialogs around it.
        const std::uintptr_t gui = AddStockFont(-11, "MS Sans Serif");
        s.objects[SYSTEM_FONT] = gui;
        s.objects[DEFAULT_GUI_FONT] = gui;
        s.objects[ANSI_VAR_FONT] = gui;
        s.objects[DEVICE_DEFAULT_FONT] = gui;
        const std::uintptr_t fixed = AddStockFont(-12, "Courier New");
        s.objects[OEM_FIXED_FONT] = fixed;
        s.objects[ANSI_FIXED_FONT] = fixed;
        s.objects[SYSTEM_FIXED_FONT] = fixed;
        // The 1 x 1 monochrome bitmap that a new memory DC starts with, and that FindTarget falls
        // back to. Being stock, it may sit in many DCs at once.
        auto mono = std::make_unique<Bitmap>(1, 1, 1);
        mono->stock = true;
        s.monoBitmap = Bitmaps().Add(std::move(mono));
        s.bitmaps = 1;
        s.pens = 3;
        s.brushes = 6;
        s.fonts = 2;
        return s;
    }();
    return stock;
}

}  // namespace

std::size_t& SysColorBrushCount();  // syscolors.cpp

// Adds one holder. A zero or unknown handle is ignored, so a surface DC, whose state has no
// bitmap, goes through the same code as a memory DC.
void Hold(std::uintptr_t h) {
    if (ObjectBase* o = FindObject(h)) ++o->holders;
}

// Undoes one Hold and finishes a deletion that DeleteObject had to put off. Each call must pair
// with an earlier Hold, or an object still in use elsewhere could be freed.
void Release(std::uintptr_t h) {
    ObjectBase* o = FindObject(h);
    if (!o) return;
    if (o->holders > 0) --o->holders;
    if (o->holders == 0) {
        // With no holder left, the bitmap may be selected into another DC. This comes before Free,
        // after which o no longer points to a live object.
        if (orvel::HandleCodec::Kind(h) == kTagBitmap) static_cast<Bitmap*>(o)->selectedBy = 0;
        if (o->pendingDelete) Free(h);
    }
}

std::uintptr_t StockFont() { return Stock().objects[SYSTEM_FONT]; }

// A memory DC draws on its selected bitmap, a surface DC on the surface it was made for. If that
// handle no longer resolves, the stock bitmap stands in, which is why ComputeEffectiveClip can
// dereference the result unchecked.
Bitmap* FindTarget(const DeviceContext& dc) {
    Bitmap* b = GetBitmap(dc.memory ? dc.state.bitmap : dc.surface);
    return b ? b : GetBitmap(Stock().monoBitmap);
}

// Maps box edges rather than sizes. Two boxes that share the logical edge x = 3 both get
// grid.X(3), so no gap or overlap opens between them, whatever the rounding.
Region DeviceRegion(const Region& logical, const orvel::DeviceGrid& grid) {
    if (grid.Unit()) return logical;
    const std::span<const pixman_box32_t> boxes = logical.Boxes();
    std::vector<pixman_box32_t> scaled(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        scaled[i] = pixman_box32_t{grid.X(boxes[i].x1), grid.Y(boxes[i].y1), grid.X(boxes[i].x2), grid.Y(boxes[i].y2)};
    Region out;
    // The Region is already initialised by its constructor, so that state is released before
    // init_rects sets it up anew.
    pixman_region32_fini(out.get());
    pixman_region32_init_rects(out.get(), scaled.data(), int(scaled.size()));
    return out;
}

namespace {

// The effective clip in the bitmap's logical pixels: into dc.effectiveClip, or dc.effectiveIn where one region
// alone bounds drawing.
void ComputeClip(DeviceContext& dc, const Bitmap& target) {
    const RECT bitmap{0, 0, target.logicalWidth, target.logicalHeight};
    dc.effectiveIn = nullptr;
    // A clip region that lies inside the bitmap and inside a visible area of one rectangle (or a DC with no
    // visible area), or a visible area with no clip region, that lies inside the bitmap is its own effective
    // clip: no copy is made.
    const Region* alone = nullptr;
    // SetSurfaceDCArea moves a clip by adding to clipShift alone, so this must run before the
    // first look at state.clip.
    SettledClip(dc.state);
    if (dc.state.clip) {
        const RECT b = dc.state.clip->Bounds();
        if (!dc.visible || dc.visible->IsRectangleAround(b)) alone = &*dc.state.clip;
    } else if (dc.visible) {
        alone = &*dc.visible;
    }
    if (alone) {
        const RECT b = alone->Bounds();
        // In a 100 x 80 bitmap, a clip of 10,10 to 50,40 passes and is used in place; one reaching
        // x = 120 fails and goes on to be cut at 100.
        if (b.left >= 0 && b.top >= 0 && b.right <= bitmap.right && b.bottom <= bitmap.bottom) {
            // This points into the DC's own clip or visible area, so changing either one must be
            // followed by InvalidateClip.
            dc.effectiveIn = alone;
            dc.effectiveClip.Clear();
            return;
        }
    }
    // One copy of the largest operand at most; the others cut it in place.
    Region clip = dc.state.clip ? *dc.state.clip : dc.visible ? *dc.visible : Region(bitmap);
    clip &= bitmap;
    // Without a clip region the copy already started from the visible area, so this cut is needed
    // only when both exist.
    if (dc.visible && dc.state.clip) clip &= *dc.visible;
    dc.effectiveClip = std::move(clip);
}

}  // namespace

// Refreshes all that the DC derives from its target: the target pointer, its grid and the clip.
// For a scaled target the clip is first worked out in logical pixels and then converted.
void ComputeEffectiveClip(DeviceContext& dc) {
    Bitmap& target = *FindTarget(dc);
    dc.clipDirty = false;
    dc.target = &target;
    dc.grid = target.grid;
    ComputeClip(dc, target);
    if (target.Scaled()) {
        // Kept in both units: the classic calls answer in logical pixels, the pixel engine draws in device ones.
        dc.logicalClip = dc.effectiveIn ? *dc.effectiveIn : std::move(dc.effectiveClip);
        // effectiveIn would still name a region in logical pixels. Clearing it makes drawing use
        // the device copy set next.
        dc.effectiveIn = nullptr;
        dc.effectiveClip = DeviceRegion(dc.logicalClip, target.grid);
    }
}

// Asks for the effective clip first, since dc.grid and logicalClip are only as fresh as the last
// ComputeEffectiveClip. On a unit grid both units are the same and one region serves for both.
const Region& LogicalClip(DeviceContext& dc) {
    const Region& device = EffectiveClip(dc);
    return dc.grid.Unit() ? device : dc.logicalClip;
}

}  // namespace gdi::detail

using namespace gdi::detail;

namespace {

// A state owns one hold on each of its four objects. Every copy of a state that is kept, such as
// one pushed by SaveDC, needs its own HoldState and one matching ReleaseState.
void HoldState(const DCState& s) {
    Hold(s.pen);
    Hold(s.brush);
    Hold(s.font);
    Hold(s.bitmap);
}
void ReleaseState(const DCState& s) {
    Release(s.pen);
    Release(s.brush);
    Release(s.font);
    Release(s.bitmap);
}

// Gives the DC its default objects and takes their holds before it enters the table. A surface DC
// leaves state.bitmap unset, as its target is dc.surface.
HDC NewDC(std::unique_ptr<DeviceContext> dc) {
    StockObjects& stock = Stock();
    dc->state.pen = stock.objects[BLACK_PEN];
    dc->state.brush = stock.objects[WHITE_BRUSH];
    dc->state.font = stock.objects[SYSTEM_FONT];
    if (dc->memory) {
        dc->state.bitmap = stock.monoBitmap;
    }
    HoldState(dc->state);
    return ToHandle<HDC>(DCs().Add(std::move(dc)));
}

constexpr int kMaxSide = 16384;
// 2^26 pixels, or 256 MiB at four bytes each. 16384 x 4096 just fits; 16384 x 4097 does not,
// though both sides are within kMaxSide.
constexpr std::size_t kMaxPixels = std::size_t(1) << 26;

bool SizeAllowed(int width, int height) {
    // The signs are tested first, because a negative side converted to size_t would become a huge
    // number.
    return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           std::size_t(width) * std::size_t(height) <= kMaxPixels;
}

HBITMAP NewBitmap(int width, int height, int bpp, orvel::DeviceGrid grid = {}) {
    if (!SizeAllowed(width, height)) return nullptr;
    // A zero-sized bitmap comes out as a 1 x 1 monochrome one, as callers of the classic call expect.
    if (width == 0 || height == 0) width = height = 1, bpp = 1, grid = {};
    if (grid.Unit()) return ToHandle<HBITMAP>(Bitmaps().Add(std::make_unique<Bitmap>(width, height, bpp)));
    const int deviceWidth = grid.X(width), deviceHeight = grid.Y(height);
    // The limits apply again after scaling: 10000 x 6000 is 60 million pixels and passes, but at
    // scale 1.5 it would need 15000 x 9000, 135 million, and is refused.
    if (!SizeAllowed(deviceWidth, deviceHeight)) return nullptr;
    auto b = std::make_unique<Bitmap>(deviceWidth, deviceHeight, bpp);
    b->grid = grid;
    b->logicalWidth = width;
    b->logicalHeight = height;
    return ToHandle<HBITMAP>(Bitmaps().Add(std::move(b)));
}

// The grid a bitmap made compatible with a DC gets: that of the scaled bitmap the DC holds, else the DC's own,
// seen from the DC's origin. A picture made compatible with a window's DC is then made on the device pixels the
// window has on its surface.
orvel::DeviceGrid CompatibleGrid(DeviceContext& dc) {
    const Bitmap& target = *TargetOf(dc);
    return (target.Scaled() ? target.grid : dc.compatibleGrid).Shifted(dc.origin);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// DCs

HDC CreateCompatibleDC(HDC hdc) {
    // No DC at all is a valid request and gives a plain memory DC; a handle that names no DC is an
    // error.
    DeviceContext* like = hdc ? DeviceContextOf(hdc) : nullptr;
    if (hdc && !like) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    // The new DC starts on the unscaled stock bitmap, so the grid is remembered in the DC itself
    // for bitmaps later made compatible with it.
    if (like) dc->compatibleGrid = CompatibleGrid(*like);
    return NewDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    // Taking the DC out of the table first makes its handle invalid, while owned keeps the states
    // alive until their holds are given back.
    std::unique_ptr<DeviceContext> owned = DCs().Remove(FromHandle(hdc));
    for (const DCState& s : owned->saved) ReleaseState(s);
    ReleaseState(owned->state);
    // Only a surface DC took this extra hold, in NewSurfaceDC.
    if (!owned->memory) Release(owned->surface);
    return TRUE;
}

namespace gdi {

namespace {

// Makes a DC that draws on an existing colour bitmap, offset by origin. A monochrome bitmap is
// refused.
HDC NewSurfaceDC(HBITMAP surface, POINT origin, std::optional<Region> visible) {
    Bitmap* b = GetBitmap(surface);
    if (!b || b->IsMono()) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = false;
    dc->surface = FromHandle(surface);
    dc->origin = origin;
    dc->visible = std::move(visible);
    // Keeps the surface alive for the DC's lifetime: a DeleteObject on it in the meantime is only
    // carried out when the DC goes.
    Hold(dc->surface);
    return NewDC(std::move(dc));
}

}  // namespace

HDC CreateSurfaceDC(HBITMAP surface, POINT origin, const Region* visible) {
    return NewSurfaceDC(surface, origin, visible ? std::optional<Region>(*visible) : std::nullopt);
}

HDC CreateSurfaceDC(HBITMAP surface, POINT origin, Region&& visible) {
    return NewSurfaceDC(surface, origin, std::move(visible));
}

// Moves a surface DC and replaces its visible area; null means no visible area, leaving the clip
// region and the bitmap as the bounds. Memory DCs are refused.
BOOL SetSurfaceDCArea(HDC hdc, POINT origin, const Region* visible) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || dc->memory) return FALSE;
    // The clip regions, current and saved, are kept on the bitmap: they move with the origin.
    const int dx = origin.x - dc->origin.x, dy = origin.y - dc->origin.y;
    if (dx != 0 || dy != 0) {
        // Only the shift is added up here; the region itself stays untouched. Moving the origin
        // from 10,10 to 30,15 adds 20,5 to the current state and to each saved one.
        dc->state.clipShift.x += dx, dc->state.clipShift.y += dy;
        for (DCState& saved : dc->saved) saved.clipShift.x += dx, saved.clipShift.y += dy;
    }
    dc->origin = origin;
    if (visible) dc->visible = *visible;
    else dc->visible.reset();
    InvalidateClip(*dc);
    return TRUE;
}

BOOL WatchCover(HDC hdc, const RECT& rect) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || dc->memory) return FALSE;
    // The rectangle is converted once, with the origin of this moment; a later SetSurfaceDCArea
    // does not move it.
    dc->coverTarget = ToDevice(*dc, rect);
    dc->covered = false;
    return TRUE;
}

bool Covered(HDC hdc) {
    const DeviceContext* dc = DeviceContextOf(hdc);
    return dc && dc->covered;
}

// Unlike CreateBitmap, this refuses empty sizes: NewBitmap would turn them into a monochrome
// bitmap, which no surface DC can be made on.
HBITMAP CreateSurface(int width, int height, double scale) {
    if (width <= 0 || height <= 0) return nullptr;
    // Written as a negated range test so that NaN, which fails both comparisons, also falls back
    // to 1.0.
    if (!(scale >= orvel::kSmallestScale && scale <= orvel::kLargestScale)) scale = 1.0;
    return NewBitmap(width, height, 32, orvel::DeviceGrid{scale, POINT{0, 0}});
}

Region DeviceRegionOf(const Region& logical, double scale) {
    return DeviceRegion(logical, orvel::DeviceGrid{scale, POINT{0, 0}});
}

double BitmapScale(HBITMAP bitmap) {
    const Bitmap* b = GetBitmap(bitmap);
    return b ? b->grid.scale : 1.0;
}

// Hands out a view into the bitmap's own memory, in device pixels, valid only while the bitmap
// lives. Rows are packed, so the row step equals the width.
PixelView SurfacePixels(HBITMAP surface) {
    Bitmap* b = GetBitmap(surface);
    if (!b || b->IsMono()) return {};
    return PixelView{b->pixels.data(), b->width, b->height, b->width};
}

HBITMAP CreateColorBitmap(int width, int height, std::span<const COLORREF> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height)) return nullptr;
    HBITMAP h = NewBitmap(width, height, 32);
    // The bitmap is unscaled, so it has exactly width * height pixels and the loop stays inside
    // the span checked above. If NewBitmap refused the size, the null handle is returned.
    if (Bitmap* b = GetBitmap(h))
        for (std::size_t i = 0; i < b->pixels.size(); ++i) b->pixels[i] = ToPixel(pixels[i]);
    return h;
}

// Converts the colours in place and gives the vector itself to the bitmap, which saves a second
// buffer. It does not go through NewBitmap, so it must check SizeAllowed itself.
HBITMAP CreateColorBitmap(int width, int height, std::vector<COLORREF>&& pixels) {
    if (width <= 0 || height <= 0 || !SizeAllowed(width, height) ||
        pixels.size() < std::size_t(width) * std::size_t(height))
        return nullptr;
    // Cuts off surplus entries, so that the pixel count matches the size, which loops over
    // pixels.size() rely on.
    pixels.resize(std::size_t(width) * std::size_t(height));
    for (COLORREF& p : pixels) p = ToPixel(p);
    return ToHandle<HBITMAP>(Bitmaps().Add(std::make_unique<Bitmap>(width, height, std::move(pixels))));
}

HBITMAP CreateAlphaBitmap(int width, int height, std::span<const COLORREF> colors, std::span<const std::uint8_t> alpha) {
    // Negative sides count as 0 here, so the product cannot wrap before the size test rejects
    // them.
    const std::size_t count = std::size_t(width > 0 ? width : 0) * std::size_t(height > 0 ? height : 0);
    if (width <= 0 || height <= 0 || !SizeAllowed(width, height) || colors.size() < count || alpha.size() < count)
        return nullptr;
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = alpha[i];
        // Scales a channel by its alpha, rounding to nearest: c = 100 and a = 129 give 13027 / 255
        // = 51, where plain division would give 50.
        auto premultiplied = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        pixels[i] = (a << 24) | (premultiplied(GetRValue(colors[i])) << 16) | (premultiplied(GetGValue(colors[i])) << 8) |
                    premultiplied(GetBValue(colors[i]));
    }
    HBITMAP h = ToHandle<HBITMAP>(Bitmaps().Add(std::make_unique<Bitmap>(width, height, std::move(pixels))));
    // The image format ignores the top byte, so this flag is what tells that it carries alpha and
    // that the colours are premultiplied.
    if (Bitmap* b = GetBitmap(h)) b->alpha = true;
    return h;
}

bool BitmapHasAlpha(HBITMAP bitmap) {
    const Bitmap* b = GetBitmap(bitmap);
    return b != nullptr && b->alpha;
}

// Takes one byte per pixel, any non-zero value meaning 1, unlike the packed rows of CreateBitmap.
HBITMAP CreateMonoBitmap(int width, int height, std::span<const std::uint8_t> bits) {
    if (width <= 0 || height <= 0 || bits.size() < std::size_t(width) * std::size_t(height)) return nullptr;
    HBITMAP h = NewBitmap(width, height, 1);
    if (Bitmap* b = GetBitmap(h))
        for (std::size_t i = 0; i < b->bits.size(); ++i) b->bits[i] = bits[i] ? 1 : 0;
    return h;
}

HICON CreateIconFromImage(IconImage image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() < std::size_t(image.width) * std::size_t(image.height))
        return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->image = std::move(image);
    return ToHandle<HICON>(Icons().Add(std::move(icon)));
}

// The pointer leads into the icon object and is valid until DestroyIconObject, which removes the
// icon at once, with no holder count.
const IconImage* GetIconImage(HICON icon) {
    Icon* i = Icons().Get(FromHandle(icon));
    return i ? &i->image : nullptr;
}

std::vector<IconImage> IconSizes(HICON icon) {
    const Icon* i = Icons().Get(FromHandle(icon));
    if (!i) return {};
    // When the image supplies a decodeSizes function, it is run on every call and its result is
    // not stored; otherwise the stored sizes are copied.
    return i->image.decodeSizes ? i->image.decodeSizes() : i->image.sizes;
}

BOOL DestroyIconObject(HICON icon) { return Icons().Remove(FromHandle(icon)) != nullptr; }

std::size_t LiveObjectCount(ObjectKind kind) {
    // Fetched before any table is counted: otherwise the first call could subtract stock objects
    // not yet added, and the unsigned result would wrap.
    StockObjects& stock = Stock();
    switch (kind) {
        case ObjectKind::DC:
            return DCs().LiveCount();
        case ObjectKind::Bitmap:
            return Bitmaps().LiveCount() - stock.bitmaps;
        case ObjectKind::Region:
            return Regions().LiveCount();
        case ObjectKind::Pen:
            return Pens().LiveCount() - stock.pens;
        case ObjectKind::Brush:
            // The system colour brushes sit in the same table and are likewise not the caller's,
            // so they are taken off too.
            return Brushes().LiveCount() - stock.brushes - SysColorBrushCount();
        case ObjectKind::Font:
            return Fonts().LiveCount() - stock.fonts;
        case ObjectKind::Icon:
            return Icons().LiveCount();
    }
    return 0;
}

ObjectCounts LiveObjectCounts() {
    return ObjectCounts{LiveObjectCount(ObjectKind::DC),     LiveObjectCount(ObjectKind::Bitmap),
                        LiveObjectCount(ObjectKind::Region), LiveObjectCount(ObjectKind::Pen),
                        LiveObjectCount(ObjectKind::Brush),  LiveObjectCount(ObjectKind::Font),
                        LiveObjectCount(ObjectKind::Icon)};
}

}  // namespace gdi

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    int bpp = 32;
    orvel::DeviceGrid grid;
    if (hdc) {
        DeviceContext* dc = DeviceContextOf(hdc);
        if (!dc) return nullptr;
        // The depth follows the DC's current target, so a fresh memory DC, still on the stock
        // bitmap, yields a monochrome bitmap. Without a DC the result is 32-bit and unscaled.
        bpp = TargetOf(*dc)->bitsPerPixel;
        // A 1-bit bitmap has no use for a device resolution: it holds masks, which are logical.
        if (bpp != 1) grid = CompatibleGrid(*dc);
    }
    return NewBitmap(width, height, bpp, grid);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
    HBITMAP h = NewBitmap(width, height, int(bitsPerPixel));
    Bitmap* b = GetBitmap(h);
    // Without source bits the bitmap stays zeroed, as its constructor left it.
    if (!b || !bits) return h;
    if (b->IsMono()) {
        // Rows of 16-bit words, most significant bit first.
        const int stride = ((width + 15) / 16) * 2;
        const auto* src = static_cast<const std::uint8_t*>(bits);
        // Unpacks each bit to a byte. For x = 10 the bit is in byte 1 of the row, shifted right by
        // 5. A row 17 pixels wide takes two words, 4 bytes.
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x)
                b->bits[std::size_t(y) * b->width + x] = (src[y * stride + x / 8] >> (7 - x % 8)) & 1;
    } else {
        const auto* src = static_cast<const std::uint32_t*>(bits);
        // Source rows are read as packed 32-bit pixels, and the unused top byte is cleared.
        for (std::size_t i = 0; i < b->pixels.size(); ++i) b->pixels[i] = src[i] & 0xFFFFFF;
    }
    return h;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
    Bitmap* b = GetBitmap(bitmap);
    if (!b || !bits || count <= 0) return 0;
    auto* out = static_cast<std::uint8_t*>(bits);
    if (b->Scaled()) {
        // The logical pixels: each the device pixel at its centre.
        const std::size_t bytes =
            std::min(std::size_t(count), std::size_t(b->logicalWidth) * std::size_t(b->logicalHeight) * 4);
        // The last pixel may be cut short: with room for 10 bytes, i = 0 and 1 copy four bytes
        // each and i = 2 copies two.
        for (std::size_t i = 0; i * 4 < bytes; ++i) {
            const std::uint32_t p = b->pixels[DevicePixelIndex(*b, int(i % std::size_t(b->logicalWidth)),
                                                               int(i / std::size_t(b->logicalWidth)))];
            std::memcpy(out + i * 4, &p, std::min<std::size_t>(4, bytes - i * 4));
        }
        return LONG(bytes);
    }
    if (!b->IsMono()) {
        const std::size_t bytes = std::min(std::size_t(count), b->pixels.size() * 4);
        std::memcpy(out, b->pixels.data(), bytes);
        return LONG(bytes);
    }
    // Rows of 16-bit words, most significant bit first.
    const std::size_t stride = std::size_t((b->width + 15) / 16) * 2;
    const std::size_t bytes = std::min(std::size_t(count), stride * std::size_t(b->height));
    // The loop below only sets bits, so the buffer, including the padding at the row ends, has to
    // start at zero.
    std::memset(out, 0, bytes);
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x) {
            const std::size_t at = std::size_t(y) * stride + std::size_t(x / 8);
            // The loop visits every pixel even when count is smaller than the bitmap; the test on
            // at keeps writes inside the caller's buffer.
            if (at < bytes && b->bits[std::size_t(y) * b->width + x]) out[at] |= std::uint8_t(0x80 >> (x % 8));
        }
    return LONG(bytes);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto b = std::make_unique<Brush>();
    b->color = color & 0xFFFFFF;
    return ToHandle<HBRUSH>(Brushes().Add(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    // Only solid and null brushes exist here; other styles are refused rather than approximated.
    if (!lb || (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL)) return nullptr;
    auto b = std::make_unique<Brush>();
    b->style = lb->lbStyle;
    b->color = lb->lbColor & 0xFFFFFF;
    return ToHandle<HBRUSH>(Brushes().Add(std::move(b)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto p = std::make_unique<Pen>();
    p->style = style;
    // Width 0 becomes 1, and anything above 256 is cut to 256.
    p->width = std::clamp(width, 1, 256);
    p->color = color & 0xFFFFFF;
    return ToHandle<HPEN>(Pens().Add(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
    if (!lp) return nullptr;
    return CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return nullptr;
    auto f = std::make_unique<Font>();
    f->logFont = *lf;
    // The caller's face name may fill the whole array, so its end is forced here.
    f->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    return ToHandle<HFONT>(Fonts().Add(std::move(f)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCTSTR faceName) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic);
    lf.lfUnderline = BYTE(underline);
    lf.lfStrikeOut = BYTE(strikeOut);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    // The structure was zeroed, so a name cut at LF_FACESIZE - 1 characters still ends in a zero.
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index >= int(std::size(Stock().objects))) return nullptr;
    return ToHandle<HGDIOBJ>(Stock().objects[index]);
}

namespace {

// Swaps `slot` to `h`, holding the new object and letting go of the old; returns the old handle.
std::uintptr_t Swap(std::uintptr_t& slot, std::uintptr_t h) {
    const std::uintptr_t old = slot;
    // Holding comes before releasing for the case h == old: the count goes 1, 2, 1. The other way
    // round it would touch 0, which frees an object marked for deletion and clears a bitmap's
    // selectedBy.
    Hold(h);
    slot = h;
    Release(old);
    return old;
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN rgn);

// Puts an object in the DC slot that matches its kind and returns the previous one. That handle
// may already be dead if its deletion was waiting for this DC to let go. A region is passed to
// SelectClipRgn, whose int result is returned as a handle.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return nullptr;
    const std::uintptr_t h = FromHandle(object);
    ObjectBase* o = FindObject(h);
    if (!o) return nullptr;
    const std::uint8_t kind = orvel::HandleCodec::Kind(h);
    if (kind == kTagPen) return ToHandle<HGDIOBJ>(Swap(dc->state.pen, h));
    if (kind == kTagBrush) return ToHandle<HGDIOBJ>(Swap(dc->state.brush, h));
    if (kind == kTagFont) return ToHandle<HGDIOBJ>(Swap(dc->state.font, h));
    if (kind == kTagBitmap) {
        auto* b = static_cast<Bitmap*>(o);
        if (!dc->memory) return nullptr;
        const std::uintptr_t self = FromHandle(hdc);
        // A bitmap lives in one DC at a time; stock bitmaps may be shared.
        if (!b->stock && b->selectedBy != 0 && b->selectedBy != self) return nullptr;
        if (!b->stock) b->selectedBy = self;
        // The cached target, grid and clip all come from the bitmap being replaced.
        InvalidateClip(*dc);
        return ToHandle<HGDIOBJ>(Swap(dc->state.bitmap, h));
    }
    if (kind == kTagRegion) return reinterpret_cast<HGDIOBJ>(std::intptr_t(SelectClipRgn(hdc, HRGN(object))));
    return nullptr;
}

// A held object is marked and stays usable through its handle until the last Release; the call
// already reports success. Only an unknown handle gives FALSE.
BOOL DeleteObject(HGDIOBJ object) {
    const std::uintptr_t h = FromHandle(object);
    ObjectBase* o = FindObject(h);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    if (o->holders > 0) {
        o->pendingDelete = true;
        return TRUE;
    }
    Free(h);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
    const std::uintptr_t h = FromHandle(object);
    if (Pens().Get(h)) return OBJ_PEN;
    if (Brushes().Get(h)) return OBJ_BRUSH;
    if (Fonts().Get(h)) return OBJ_FONT;
    if (Bitmaps().Get(h)) return OBJ_BITMAP;
    if (Regions().Get(h)) return OBJ_REGION;
    if (DeviceContext* dc = DCs().Get(h)) return dc->memory ? OBJ_MEMDC : OBJ_DC;
    return 0;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    const std::uintptr_t h = FromHandle(object);
    // Follows the classic contract: without a buffer it returns the size needed, otherwise it
    // copies as much of the record as fits and returns that number of bytes.
    auto give = [&](const auto& record) -> int {
        const int n = int(sizeof(record));
        if (!buffer) return n;
        const int copied = std::min(n, size);
        if (copied <= 0) return 0;
        std::memcpy(buffer, &record, std::size_t(copied));
        return copied;
    };
    if (Bitmap* b = Bitmaps().Get(h)) {
        BITMAP bm{};
        bm.bmType = 0;
        // Sizes are reported in logical pixels, so callers never see the scale; GetBitmapBits
        // returns data of the same dimensions.
        bm.bmWidth = b->logicalWidth;
        bm.bmHeight = b->logicalHeight;
        bm.bmWidthBytes = b->IsMono() ? ((b->logicalWidth + 15) / 16) * 2 : b->logicalWidth * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = WORD(b->bitsPerPixel);
        bm.bmBits = nullptr;
        return give(bm);
    }
    if (Font* f = Fonts().Get(h)) return give(f->logFont);
    if (Pen* p = Pens().Get(h)) return give(LOGPEN{UINT(p->style), POINT{p->width, 0}, p->color});
    if (Brush* b = Brushes().Get(h)) return give(LOGBRUSH{b->style, b->color, 0});
    return 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN:
            return ToHandle<HGDIOBJ>(dc->state.pen);
        case OBJ_BRUSH:
            return ToHandle<HGDIOBJ>(dc->state.brush);
        case OBJ_FONT:
            return ToHandle<HGDIOBJ>(dc->state.font);
        case OBJ_BITMAP:
            return ToHandle<HGDIOBJ>(dc->memory ? dc->state.bitmap : dc->surface);
    }
    return nullptr;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return 0;
    // The saved copy needs holds of its own, so that selecting other objects afterwards cannot
    // free the ones it names.
    HoldState(dc->state);
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    const int depth = int(dc->saved.size());
    // Levels count from 1, as SaveDC returned them; negative values count back from the top. With
    // three saved states, -1 gives 3 and -3 gives 1, while 0 and -4 are rejected.
    const int level = savedDC < 0 ? depth + 1 + savedDC : savedDC;
    if (level < 1 || level > depth) return FALSE;
    // The restored state already holds its objects; the current one lets go of its own.
    while (int(dc->saved.size()) > level) {
        // States above the wanted level are dropped unused, so their holds go too. Restoring level
        // 1 of 3 discards levels 3 and 2, then takes level 1 off the stack as well.
        ReleaseState(dc->saved.back());
        dc->saved.pop_back();
    }
    DCState restored = std::move(dc->saved.back());
    dc->saved.pop_back();
    // No HoldState follows, because the hold taken by SaveDC passes over with the moved state.
    ReleaseState(dc->state);
    dc->state = std::move(restored);
    if (Bitmap* b = GetBitmap(dc->state.bitmap); b && !b->stock) b->selectedBy = FromHandle(hdc);
    InvalidateClip(*dc);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (hdc && !dc) return 0;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            // The same answer at any scale, as callers work in logical pixels.
            return 96;
        case PLANES:
            return 1;
        case BITSPIXEL:
            // With no DC, the colour depth is 32 and the resolution queries below give 0.
            return dc ? TargetOf(*dc)->bitsPerPixel : 32;
        case HORZRES:
            return dc ? TargetOf(*dc)->logicalWidth : 0;
        case VERTRES:
            return dc ? TargetOf(*dc)->logicalHeight : 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Attributes

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return CLR_INVALID;
    // Returns the previous colour. Stored colours are cut to 24 bits, so a valid one can never be
    // mistaken for CLR_INVALID.
    return std::exchange(dc->state.textColor, color & 0xFFFFFF);
}
COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = DeviceContextOf(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return CLR_INVALID;
    return std::exchange(dc->state.bkColor, color & 0xFFFFFF);
}
COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = DeviceContextOf(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}
int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = DeviceContextOf(hdc);
    // An unknown mode leaves the old one in place and returns 0, the same answer as for a bad DC.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->state.bkMode, mode);
}
int GetBkMode(HDC hdc) {
    DeviceContext* dc = DeviceContextOf(hdc);
    return dc ? dc->state.bkMode : 0;
}
int SetStretchBltMode(HDC hdc, int mode) {
    DeviceContext* dc = DeviceContextOf(hdc);
    // Accepts the whole run of classic modes from BLACKONWHITE to HALFTONE and stores the mode in
    // the DC state, so SaveDC and RestoreDC cover it.
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(dc->state.stretchMode, mode);
}
int GetStretchBltMode(HDC hdc) {
    DeviceContext* dc = DeviceContextOf(hdc);
    return dc ? dc->state.stretchMode : 0;
}

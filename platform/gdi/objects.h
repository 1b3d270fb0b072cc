// The graphics objects behind the handles, and the tables that hold them. Internal to the graphics floor.
#pragma once

#include <pixman.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/device_scale.h"
#include "platform/base/handle_table.h"
#include "platform/gdi/device.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"

namespace gdi::detail {

using gdi::Region;
using orvel::FromHandle;
using orvel::HandleTable;
using orvel::ToHandle;

class FontFace;

// What every object shares: who still holds it, and whether it was deleted while held.
struct ObjectBase {
    int holders = 0;             // DC states (current or saved) that refer to the object
    bool pendingDelete = false;  // DeleteObject came while it was held: freed when the last holder lets go
    bool stock = false;          // stock objects are never counted nor deleted
};

struct Bitmap : ObjectBase {
    int width = 0;   // in device pixels, as the pixels are stored
    int height = 0;
    // Device pixels per logical pixel and where they lie. Callers see the logical size; drawing lands on device
    // pixels.
    orvel::DeviceGrid grid;
    int logicalWidth = 0;
    int logicalHeight = 0;
    int bitsPerPixel = 32;
    std::vector<std::uint32_t> pixels;  // 32-bit: x8r8g8b8
    // A picture with its own opacity: the high byte of each pixel is its alpha and the colour is premultiplied
    // by it. Only AlphaBlend with AC_SRC_ALPHA reads it; every other call sees the colours.
    bool alpha = false;
    std::vector<std::uint8_t> bits;     // 1-bit: one byte per pixel, 0 or 1
    pixman_image_t* image = nullptr;    // 32-bit only, over `pixels`
    std::uintptr_t selectedBy = 0;      // the memory DC that holds it, if any

    Bitmap(int w, int h, int bpp);
    Bitmap(int w, int h, std::vector<std::uint32_t> ownPixels);  // 32-bit, over pixels already in its format
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    bool IsMono() const { return bitsPerPixel == 1; }
    bool Scaled() const { return !grid.Unit(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Pen : ObjectBase {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : ObjectBase {
    UINT style = BS_SOLID;
    COLORREF color = 0;
};

struct Font : ObjectBase {
    LOGFONT logFont{};
    std::shared_ptr<FontFace> face;  // resolved on first use
};

struct RegionObject : ObjectBase {
    Region set;
};

struct Icon {
    IconImage image;
};

// The attributes that SaveDC keeps.
struct DCState {
    std::uintptr_t pen = 0;
    std::uintptr_t brush = 0;
    std::uintptr_t font = 0;
    std::uintptr_t bitmap = 0;  // memory DCs only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    POINT position{0, 0};
    // The clip region, kept on the bitmap: the DC's region moved by the DC's origin, so that where it lies inside
    // the bitmap and the visible area it is the effective clip itself, with no copy made at each paint.
    std::optional<Region> clip;
    // How far `clip` is still to be moved: a selection and the moves after it are applied in one walk over its
    // boxes, when the clip is next needed (SettledClip).
    POINT clipShift{0, 0};
};

// The clip region on the bitmap, with the move still pending applied.
inline std::optional<Region>& SettledClip(DCState& s) {
    if (s.clipShift.x != 0 || s.clipShift.y != 0) {
        if (s.clip) s.clip->Translate(s.clipShift.x, s.clipShift.y);
        s.clipShift = POINT{0, 0};
    }
    return s.clip;
}

struct DeviceContext {
    DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;  // effectiveIn may point into the DC itself
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool memory = true;
    // The grid a bitmap made compatible with this DC gets while the DC holds no scaled bitmap of its own: a
    // memory DC made compatible with a scaled DC makes scaled bitmaps, as the screen's DCs do.
    orvel::DeviceGrid compatibleGrid;
    std::uintptr_t surface = 0;     // surface DCs: the bitmap drawn on
    POINT origin{0, 0};             // where the DC's (0,0) lands on the bitmap
    std::optional<Region> visible;  // surface DCs: the visible area, in bitmap coordinates
    DCState state;
    std::vector<DCState> saved;

    // The area drawing may touch, in bitmap coordinates; rebuilt when anything it depends on changes.
    Region effectiveClip;
    bool clipDirty = true;
    // The clip region or the visible area, when it alone bounds drawing and lies inside the bitmap: then it is
    // the effective clip itself, and effectiveClip stays empty.
    const Region* effectiveIn = nullptr;
    // On a scaled bitmap: the effective clip in logical pixels; effectiveClip then holds it in device pixels.
    Region logicalClip;
    // The device pixels of the bitmap drawn on, kept with the clip (both change when the bitmap does).
    orvel::DeviceGrid grid;
    // The bitmap drawn on, kept with the clip: valid while the clip is.
    Bitmap* target = nullptr;
    // Surface DCs watched by WatchCover: the device rectangle to cover (empty when not watched), and whether one
    // opaque fill has covered it.
    RECT coverTarget{0, 0, 0, 0};
    bool covered = false;
};

// Kind tags of the graphics floor's handles; they differ from every other floor's tags so that a handle of
// another kind is refused.
enum : std::uint8_t {
    kTagDC = 0x41,
    kTagBitmap,
    kTagRegion,
    kTagPen,
    kTagBrush,
    kTagFont,
    kTagIcon,
};

// The tables are never destroyed: wrappers with static lifetime still delete their objects while the program
// exits, after function-local statics would be gone. Inline, since every call looks its handles up here.
template <class T, std::uint8_t kTag>
HandleTable<T>& TableOf() {
    static auto* table = new HandleTable<T>(kTag);
    return *table;
}
inline HandleTable<DeviceContext>& DCs() { return TableOf<DeviceContext, kTagDC>(); }
inline HandleTable<Bitmap>& Bitmaps() { return TableOf<Bitmap, kTagBitmap>(); }
inline HandleTable<RegionObject>& Regions() { return TableOf<RegionObject, kTagRegion>(); }
inline HandleTable<Pen>& Pens() { return TableOf<Pen, kTagPen>(); }
inline HandleTable<Brush>& Brushes() { return TableOf<Brush, kTagBrush>(); }
inline HandleTable<Font>& Fonts() { return TableOf<Font, kTagFont>(); }
inline HandleTable<Icon>& Icons() { return TableOf<Icon, kTagIcon>(); }

// The device context behind a DC handle; nullptr for NULL, stale or foreign handles.
inline DeviceContext* DeviceContextOf(HDC hdc) { return DCs().Get(FromHandle(hdc)); }
inline Bitmap* GetBitmap(std::uintptr_t h) { return Bitmaps().Get(h); }
inline Bitmap* GetBitmap(HBITMAP h) { return GetBitmap(FromHandle(h)); }
inline RegionObject* GetRegion(HRGN h) { return Regions().Get(FromHandle(h)); }
inline Pen* GetPen(std::uintptr_t h) { return Pens().Get(h); }
inline Brush* GetBrush(std::uintptr_t h) { return Brushes().Get(h); }
inline Font* GetFont(std::uintptr_t h) { return Fonts().Get(h); }

// The bitmap a DC draws on (selected bitmap or surface); never null for a live DC.
Bitmap* FindTarget(const DeviceContext& dc);
inline Bitmap* TargetOf(DeviceContext& dc) { return !dc.clipDirty && dc.target ? dc.target : FindTarget(dc); }
// The DC's effective clip, in the device pixels of its bitmap: worked out again only after a change.
void ComputeEffectiveClip(DeviceContext& dc);
inline const Region& EffectiveClip(DeviceContext& dc) {
    if (dc.clipDirty) ComputeEffectiveClip(dc);
    return dc.effectiveIn ? *dc.effectiveIn : dc.effectiveClip;
}
// The same in the bitmap's logical pixels (the same region on a bitmap of scale 1).
const Region& LogicalClip(DeviceContext& dc);
// The DC's device pixels: its bitmap's.
inline const orvel::DeviceGrid& GridOf(DeviceContext& dc) {
    if (dc.clipDirty) EffectiveClip(dc);
    return dc.grid;
}
inline double ScaleOf(DeviceContext& dc) { return GridOf(dc).scale; }
// The index of the device pixel at the centre of logical pixel (x, y), which must lie inside the bitmap.
inline std::size_t DevicePixelIndex(const Bitmap& b, int x, int y) {
    const int dx = std::min(b.width - 1, int((b.grid.X(x) + b.grid.X(x + 1)) / 2));
    const int dy = std::min(b.height - 1, int((b.grid.Y(y) + b.grid.Y(y + 1)) / 2));
    return std::size_t(dy) * std::size_t(b.width) + std::size_t(dx);
}
// A region in a bitmap's logical pixels, in its device pixels.
Region DeviceRegion(const Region& logical, const orvel::DeviceGrid& grid);
inline void InvalidateClip(DeviceContext& dc) { dc.clipDirty = true; }

// Reference counting for DC states.
void Hold(std::uintptr_t object);
void Release(std::uintptr_t object);

// Solid colour of a brush handle (also a system colour index + 1); nullopt for a null brush or bad handle.
std::optional<COLORREF> BrushColor(HBRUSH brush);

// Colour conversions.
inline std::uint32_t ToPixel(COLORREF c) {
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ToColorRef(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
// The bit a colour takes on a 1-bit bitmap: the nearer of black and white.
inline std::uint8_t ToMonoBit(COLORREF c) {
    return (int(GetRValue(c)) + GetGValue(c) + GetBValue(c)) >= 3 * 128 ? 1 : 0;
}

std::uintptr_t StockFont();  // the default font of a new DC

}  // namespace gdi::detail

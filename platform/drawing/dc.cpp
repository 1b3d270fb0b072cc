/*
 * Connects device context handles with CDC objects and carries out the drawing that needs more
 * than one forwarded call. Attach records an owning CDC in the permanent map, and FromHandle looks
 * there before it finds, recycles or creates a temporary wrapper. Detach undoes the registration
 * and comes before each DeleteDC, so the map does not keep a pointer for a deleted DC. The
 * SelectObject overloads wrap the handle GDI returns, and the solid fills do their edge arithmetic
 * in 64 bits.
 */
#include "platform/drawing/dc.h"

#include "platform/drawing/temp_maps.h"
#include "platform/gdi/device.h"

#include <cstdint>

using namespace framework_detail;

namespace framework_detail {

// Holds plain pointers and owns nothing; each CDC owns itself. The map is allocated once and not
// freed, so a static CDC destroyed at exit can still unregister.
std::unordered_map<void*, CDC*>& PermanentDCs() {
    static auto* map = new std::unordered_map<void*, CDC*>;
    return *map;
}
// Owns its wrappers: removing an entry destroys the CDC, whose temporary_ flag keeps the DC itself
// alive.
std::unordered_map<void*, std::unique_ptr<CDC>>& TemporaryDCs() {
    static auto* map = new std::unordered_map<void*, std::unique_ptr<CDC>>;
    return *map;
}
// Detached map nodes, each with its wrapper, that FromHandle can use again without allocating.
std::vector<TemporaryDCNode>& SpareTemporaryDCs() {
    static auto* spares = new std::vector<TemporaryDCNode>;
    return *spares;
}

}  // namespace framework_detail

CDC::~CDC() {
    if (m_hDC && !temporary_) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hdc) {
    if (!hdc) return nullptr;
    // The permanent map comes first, so a handle with an owner leads back to that very object and
    // not to a second wrapper.
    if (auto it = PermanentDCs().find(hdc); it != PermanentDCs().end()) return it->second;
    auto& temporaries = TemporaryDCs();
    if (auto it = temporaries.find(hdc); it != temporaries.end()) return it->second.get();
    if (auto& spares = SpareTemporaryDCs(); !spares.empty()) {
        TemporaryDCNode node = std::move(spares.back());
        spares.pop_back();
        // A key may be changed only while its node is outside the map. This path leaves temporary_
        // alone, so a spare must already hold a wrapper with that flag set.
        node.key() = hdc;
        CDC* raw = node.mapped().get();
        raw->m_hDC = raw->m_hAttribDC = hdc;
        temporaries.insert(std::move(node));
        return raw;
    }
    auto wrapper = std::make_unique<CDC>();
    wrapper->m_hDC = wrapper->m_hAttribDC = hdc;
    wrapper->temporary_ = true;
    // The plain pointer is taken before the move, which leaves `wrapper` empty.
    CDC* raw = wrapper.get();
    temporaries.emplace(hdc, std::move(wrapper));
    return raw;
}

BOOL CDC::Attach(HDC hdc) {
    if (!hdc) return FALSE;
    // A different DC still held is deleted first. Attaching the handle already held skips this, as
    // it would destroy the DC being attached.
    if (m_hDC && m_hDC != hdc) ::DeleteDC(Detach());
    m_hDC = m_hAttribDC = hdc;
    if (!temporary_) PermanentDCs()[hdc] = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hdc = m_hDC;
    if (hdc) {
        auto it = PermanentDCs().find(hdc);
        // Another CDC may have attached the same handle since and taken over the entry, so only an
        // entry pointing to this object is removed.
        if (it != PermanentDCs().end() && it->second == this) PermanentDCs().erase(it);
    }
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

HDC CDC::GetSafeHdc() const { return IsNull(this) ? nullptr : m_hDC; }

// If creation fails, Attach receives null, returns FALSE and leaves the DC held so far in place.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(SafeHdc(dc))); }

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Detach clears the members, so a second call returns FALSE and the destructor has nothing
    // left to delete.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int savedDC) { return ::RestoreDC(m_hDC, savedDC); }

CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, SafeHandle(pen))));
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, SafeHandle(brush))));
}
CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, SafeHandle(font))));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, SafeHandle(bitmap))));
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    const HGDIOBJ handle = SafeHandle(object);
    // Selecting a region sets the clipping and yields a region code, not a previous object, so
    // there is nothing to wrap and the result is null.
    if (::GetObjectType(handle) == OBJ_REGION) {
        ::SelectClipRgn(m_hDC, static_cast<HRGN>(handle));
        return nullptr;
    }
    return CGdiObject::FromHandle(::SelectObject(m_hDC, handle));
}
int CDC::SelectObject(CRgn* rgn) { return ::SelectClipRgn(m_hDC, HRGN(SafeHandle(rgn))); }

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// An opaque ExtTextOut without text paints just the rectangle in the background colour, so no
// brush is needed.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    if (!rect) return;
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

namespace {
// Coordinates past the ends of an int wrap, as 32-bit arithmetic does, instead of overflowing.
int Wrapped(long long value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }
}  // namespace

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // The sum is formed in 64 bits and then cut to 32: x = 2147483647 with cx = 1 gives a right
    // edge of -2147483648.
    const RECT rc{x, y, Wrapped(x + (long long)cx), Wrapped(y + (long long)cy)};
    FillSolidRect(&rc, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    if (!rect) return;
    // A width too large for an int wraps here and wraps back when the edge is rebuilt. Left
    // -2000000000 and right 2000000000 give a width of -294967296, and adding the left edge yields
    // 2000000000 again.
    Draw3dRect(rect->left, rect->top, Wrapped((long long)rect->right - rect->left),
               Wrapped((long long)rect->bottom - rect->top), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    const int l = x, t = y, r = Wrapped(x + (long long)cx), b = Wrapped(y + (long long)cy);
    // Top row without its last pixel and left column without its last pixel first, so the top-right and
    // bottom-left corners end up in the bottom-right colour. Each side is the rectangle FillSolidRect would fill.
    auto box = [](int x0, int y0, int w, int h, COLORREF colour) {
        return gdi::SolidBox{RECT{x0, y0, Wrapped(x0 + (long long)w), Wrapped(y0 + (long long)h)}, colour};
    };
    // For a 10 by 5 frame at (0, 0) the boxes are (0,0)-(9,1), (0,0)-(1,4), (9,0)-(10,5) and
    // (0,4)-(10,5), with right and bottom edges exclusive.
    const gdi::SolidBox sides[4] = {box(l, t, Wrapped(cx - 1LL), 1, topLeft), box(l, t, 1, Wrapped(cy - 1LL), topLeft),
                                    box(Wrapped(r - 1LL), t, 1, cy, bottomRight),
                                    box(l, Wrapped(b - 1LL), cx, 1, bottomRight)};
    gdi::FillSolidBoxes(m_hDC, sides);
    // As four FillSolidRect calls would, the DC keeps the last colour as its background colour.
    ::SetBkColor(m_hDC, bottomRight);
}

CPoint CDC::MoveTo(int x, int y) {
    // Starting from zero gives a defined result even if the call writes nothing.
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetCurrentPosition() const {
    POINT p{0, 0};
    ::GetCurrentPositionEx(m_hDC, &p);
    return CPoint(p);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, count, &size);
    return CSize(size);
}

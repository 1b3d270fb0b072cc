/*
 * Ties graphics handles to wrapper objects and settles which wrapper deletes a handle. The create
 * functions end in Attach, which records an owning wrapper in the permanent map; Detach takes it
 * out again. FromHandle searches that map first, then the temporaries, and makes a temporary
 * wrapper when both miss. DeleteTempDrawingObjects empties the temporary maps, so a pointer to a
 * temporary must not be kept past that call.
 */
#include "platform/drawing/gdiobj.h"

#include <cstdlib>
#include <cstring>

#include "platform/drawing/dc.h"
#include "platform/drawing/temp_maps.h"
#include "platform/gdi/device.h"

using namespace framework_detail;

namespace framework_detail {

std::unordered_map<void*, CGdiObject*>& PermanentObjects() {
    static auto* map = new std::unordered_map<void*, CGdiObject*>;
    return *map;
}
std::unordered_map<void*, std::unique_ptr<CGdiObject>>& TemporaryObjects() {
    static auto* map = new std::unordered_map<void*, std::unique_ptr<CGdiObject>>;
    return *map;
}

}  // namespace framework_detail

// DeleteObject goes through Detach, so the map entry leaves with the handle; otherwise FromHandle
// could return a pointer to a destroyed wrapper.
CGdiObject::~CGdiObject() {
    if (m_hObject && !temporary_) DeleteObject();
}

HGDIOBJ CGdiObject::GetSafeHandle() const { return IsNull(this) ? nullptr : m_hObject; }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
    if (!handle) return nullptr;
    // The owner wins over a temporary made earlier for the same handle.
    if (auto it = PermanentObjects().find(handle); it != PermanentObjects().end()) return it->second;
    auto& temporaries = TemporaryObjects();
    if (auto it = temporaries.find(handle); it != temporaries.end()) return it->second.get();
    std::unique_ptr<CGdiObject> wrapper;
    // The typed FromHandle functions downcast the result with static_cast, so the class made here
    // must match the kind of the handle.
    switch (::GetObjectType(handle)) {
        case OBJ_PEN:
            wrapper = std::make_unique<CPen>();
            break;
        case OBJ_BRUSH:
            wrapper = std::make_unique<CBrush>();
            break;
        case OBJ_FONT:
            wrapper = std::make_unique<CFont>();
            break;
        case OBJ_BITMAP:
            wrapper = std::make_unique<CBitmap>();
            break;
        case OBJ_REGION:
            wrapper = std::make_unique<CRgn>();
            break;
        default:
            wrapper = std::make_unique<CGdiObject>();
            break;
    }
    wrapper->m_hObject = handle;
    wrapper->temporary_ = true;
    // Taken before the move below, which leaves the unique_ptr empty.
    CGdiObject* raw = wrapper.get();
    temporaries.emplace(handle, std::move(wrapper));
    return raw;
}

// A wrapper that is given a second handle lets go of the first, so re-creating never leaks.
BOOL CGdiObject::Attach(HGDIOBJ handle) {
    // A failed create call arrives here as null and leaves the object already held in place.
    if (!handle) return FALSE;
    if (m_hObject && m_hObject != handle) DeleteObject();
    m_hObject = handle;
    // A temporary wrapper stays out of this map, since an entry here stands for ownership.
    if (!temporary_) PermanentObjects()[handle] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    if (handle) {
        auto it = PermanentObjects().find(handle);
        // Another wrapper may have attached the same handle later and replaced the entry; that
        // entry is not ours to erase.
        if (it != PermanentObjects().end() && it->second == this) PermanentObjects().erase(it);
    }
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    if (IsNull(this) || !m_hObject) return FALSE;
    // Detach runs first, so the wrapper and the permanent map have forgotten the handle before it
    // is freed.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
    if (IsNull(this) || !m_hObject) return 0;
    return ::GetObject(m_hObject, size, buffer);
}

UINT CGdiObject::GetObjectType() const {
    if (IsNull(this) || !m_hObject) return 0;
    return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCTSTR faceName) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    LOGFONT lf{};
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The structure starts zeroed and the last character is not written, so a name that is too
    // long is cut and still terminated.
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
    if (!font) return FALSE;
    LOGFONT lf = *font;
    // Without a DC, or with one that reports no positive resolution, 96 pixels per inch is used.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // The height is given in tenths of a point.
    lf.lfHeight = -MulDiv(std::abs(int(font->lfHeight)), dpi > 0 ? dpi : 96, 720);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::HasAlpha() const { return gdi::BitmapHasAlpha(static_cast<HBITMAP>(GetSafeHandle())) ? TRUE : FALSE; }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(CDC::SafeHdc(dc), width, height));
}

namespace {

// Empties a table and gives up its buckets: clear() keeps them all and writes every one of them on each call, which
// on every idle turn after one long stretch of temporaries is most of the time the program spends.
template <class Map>
void EmptyAndShrink(Map& map) {
    // A few buckets are kept: each paint's temporaries would otherwise grow them again from nothing.
    constexpr std::size_t kBucketsKept = 256;
    // Otherwise a fresh map takes over the large table and frees it at the end of the statement.
    if (map.bucket_count() <= kBucketsKept) map.clear();
    else Map().swap(map);
}

}  // namespace

void DeleteTempDrawingObjects() {
    auto& objects = TemporaryObjects();
    // The handles belong to others, so the wrappers forget them before they are destroyed.
    for (auto& [handle, wrapper] : objects) wrapper->m_hObject = nullptr;
    EmptyAndShrink(objects);
    auto& dcs = TemporaryDCs();
    for (auto& [handle, wrapper] : dcs) wrapper->m_hDC = wrapper->m_hAttribDC = nullptr;
    constexpr std::size_t kMostSpares = 128;
    // Moves whole map nodes to the spares until there are 128; with none spare and 200
    // temporaries, 128 are kept and 72 are destroyed below.
    for (auto& spares = SpareTemporaryDCs(); !dcs.empty() && spares.size() < kMostSpares;)
        spares.push_back(dcs.extract(dcs.begin()));
    EmptyAndShrink(dcs);
}

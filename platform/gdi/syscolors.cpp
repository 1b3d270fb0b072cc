// The system colours: the classic grey scheme. They live with the graphics calls because the system
// glyphs (DrawFrameControl, DrawEdge) are drawn in them.
#include <array>

#include "platform/gdi/objects.h"

namespace gdi::detail {

namespace {

// Colours and brushes share one index. A brush entry is 0 until GetSysColorBrush first makes that
// brush.
struct SysColors {
    std::array<COLORREF, SYSTEM_COLOR_COUNT> colors{};
    std::array<std::uintptr_t, SYSTEM_COLOR_COUNT> brushes{};
    std::size_t brushCount = 0;
};

// Built on first use, so the colours are ready even for a caller that runs during static
// initialisation.
SysColors& Scheme() {
    static SysColors s = [] {
        SysColors c;
        auto set = [&](int i, COLORREF v) { c.colors[std::size_t(i)] = v; };
        set(COLOR_SCROLLBAR, RGB(192, 192, 192));
        set(COLOR_BACKGROUND, RGB(0, 128, 128));
        set(COLOR_ACTIVECAPTION, RGB(0, 0, 128));
        set(COLOR_INACTIVECAPTION, RGB(128, 128, 128));
        set(COLOR_MENU, RGB(192, 192, 192));
        set(COLOR_WINDOW, RGB(255, 255, 255));
        set(COLOR_WINDOWFRAME, RGB(0, 0, 0));
        set(COLOR_MENUTEXT, RGB(0, 0, 0));
        set(COLOR_WINDOWTEXT, RGB(0, 0, 0));
        set(COLOR_CAPTIONTEXT, RGB(255, 255, 255));
        set(COLOR_ACTIVEBORDER, RGB(192, 192, 192));
        set(COLOR_INACTIVEBORDER, RGB(192, 192, 192));
        set(COLOR_APPWORKSPACE, RGB(128, 128, 128));
        set(COLOR_HIGHLIGHT, RGB(0, 0, 128));
        set(COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255));
        set(COLOR_BTNFACE, RGB(192, 192, 192));
        set(COLOR_BTNSHADOW, RGB(128, 128, 128));
        set(COLOR_GRAYTEXT, RGB(128, 128, 128));
        set(COLOR_BTNTEXT, RGB(0, 0, 0));
        set(COLOR_INACTIVECAPTIONTEXT, RGB(192, 192, 192));
        set(COLOR_BTNHIGHLIGHT, RGB(255, 255, 255));
        set(COLOR_3DDKSHADOW, RGB(0, 0, 0));
        set(COLOR_3DLIGHT, RGB(223, 223, 223));
        set(COLOR_INFOTEXT, RGB(0, 0, 0));
        set(COLOR_INFOBK, RGB(255, 255, 225));
        set(25, RGB(192, 192, 192));
        set(COLOR_HOTLIGHT, RGB(0, 0, 255));
        set(COLOR_GRADIENTACTIVECAPTION, RGB(16, 132, 208));
        set(COLOR_GRADIENTINACTIVECAPTION, RGB(181, 181, 181));
        set(COLOR_MENUHILIGHT, RGB(0, 0, 128));
        set(COLOR_MENUBAR, RGB(192, 192, 192));
        return c;
    }();
    return s;
}

}  // namespace

std::size_t& SysColorBrushCount() { return Scheme().brushCount; }

}  // namespace gdi::detail

using namespace gdi::detail;

// An index out of range gives 0, which is also black, so the result alone does not reveal a bad
// index.
DWORD GetSysColor(int index) {
    if (index < 0 || index >= SYSTEM_COLOR_COUNT) return 0;
    return Scheme().colors[std::size_t(index)];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= SYSTEM_COLOR_COUNT) return nullptr;
    SysColors& s = Scheme();
    std::uintptr_t& slot = s.brushes[std::size_t(index)];
    // Asks the brush table instead of testing the slot for 0, so a brush that is no longer in the
    // table is made again, and counted again.
    if (!Brushes().Get(slot)) {
        auto b = std::make_unique<Brush>();
        b->color = s.colors[std::size_t(index)];
        b->stock = true;
        // slot refers into the scheme's array, so the next call finds this handle and returns the
        // same brush.
        slot = Brushes().Add(std::move(b));
        ++s.brushCount;
    }
    return ToHandle<HBRUSH>(slot);
}

// The arrays may be null only when count is 0. Bad indexes are skipped, and the remaining pairs
// still take effect.
BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors) {
    if (count < 0 || (count > 0 && (!indexes || !colors))) return FALSE;
    SysColors& s = Scheme();
    for (int i = 0; i < count; ++i) {
        const int index = indexes[i];
        if (index < 0 || index >= SYSTEM_COLOR_COUNT) continue;
        // Keeps the three colour bytes and drops the top one: 0x01FF8040 is stored as 0xFF8040.
        s.colors[std::size_t(index)] = colors[i] & 0xFFFFFF;
        // An existing brush is recoloured in place, so handles given out earlier stay valid and
        // paint in the new colour. A brush not made yet picks the colour up when it is created.
        if (Brush* b = Brushes().Get(s.brushes[std::size_t(index)])) b->color = s.colors[std::size_t(index)];
    }
    return TRUE;
}

namespace gdi::detail {

std::optional<COLORREF> BrushColor(HBRUSH brush) {
    const std::uintptr_t h = FromHandle(brush);
    // Window class backgrounds name a system colour as its index plus one.
    if (h >= 1 && h <= std::uintptr_t(SYSTEM_COLOR_COUNT)) return GetSysColor(int(h) - 1);
    Brush* b = GetBrush(h);
    // No value means there is nothing to paint with, either because the handle names no brush or
    // because the brush is a null one.
    if (!b || b->style == BS_NULL) return std::nullopt;
    return b->color;
}

}  // namespace gdi::detail

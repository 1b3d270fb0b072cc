// The style table and the defaults a button takes at attachment.
#include "control/OrvelButtonStyle.h"

#include <cstring>
#include <type_traits>

namespace {

// The index, in a four-value member, of the state whose caption takes the grey text colour by
// default.
constexpr int kDisabled = STATE_DISABLED - STATE_NORMAL;

// Packs a member's value into the variant. Numbers widen to long long, so a COLORREF stays
// non-negative and a negative font height keeps its sign.
template <class T>
StyleValue ToValue(const T& v) {
    // The test has to be made at compile time: the cast in the other branch would not compile for
    // a string or a rectangle.
    if constexpr (std::is_same_v<T, CString> || std::is_same_v<T, CRect>) return v;
    else return static_cast<long long>(v);
}

// Unpacks a variant into a member. A value of the wrong kind, such as text for a number, is
// ignored without a report and leaves the member as it was.
template <class T>
void FromValue(T& to, const StyleValue& v) {
    if constexpr (std::is_same_v<T, CString> || std::is_same_v<T, CRect>) {
        if (const T* p = std::get_if<T>(&v)) to = *p;
    } else {
        // The cast narrows to the member's own type with no look at the row's nLow and nHigh: 256
        // written to a BYTE becomes 0. Keeping to the range is up to the caller.
        if (const long long* p = std::get_if<long long>(&v)) to = static_cast<T>(*p);
    }
}

// A member's value for one state index; a member of one value ignores the index.
template <auto Member, class Button>
auto& Slot(Button& b, int i) {
    // Button is deduced as const from Get and as non-const from Set, so one template serves
    // reading and writing.
    auto& m = b.*Member;
    // m is a reference, which is never an array type, so the reference is stripped before the
    // test. The index is not checked; for an array it must be a state minus STATE_NORMAL.
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(m)>>) return m[i];
    else return m;
}

// Each instantiation is a plain function with the signature of StyleMember::Get, so a row can hold
// its address.
template <auto Member>
StyleValue Get(const COrvelButton& b, int i) {
    return ToValue(Slot<Member>(b, i));
}

// Assigns the member and nothing more. Regions, border shading and layout that depend on it follow
// at the next ApplySettings.
template <auto Member>
void Set(COrvelButton& b, int i, const StyleValue& v) {
    FromValue(Slot<Member>(b, i), v);
}

template <auto Member>
constexpr bool PerState() {
    // Works on the declared type alone and needs no button, so a row's bPerState follows when a
    // member changes between one value and an array.
    return std::is_array_v<std::remove_reference_t<decltype(std::declval<COrvelButton&>().*Member)>>;
}

// ---- Defaults

template <long long N>
StyleValue Fixed(const StyleDefaults&, int) {
    return N;
}
StyleValue Face(const StyleDefaults& d, int) { return (long long)d.crFace; }
// An empty caption rectangle stands for "not chosen": on a push look LayoutTextAndGlyph replaces
// it with the client rectangle.
StyleValue NoRect(const StyleDefaults&, int) { return CRect(0, 0, 0, 0); }
// On a push look the pushed state is sunken and the others are raised; on a check look all are
// flat.
StyleValue Effect3D(const StyleDefaults& d, int i) {
    if (!d.bPushLook) return (long long)EFFECT_FLAT;
    return (long long)(i == STATE_PUSHED - STATE_NORMAL ? EFFECT_DOWN : EFFECT_UP);
}
StyleValue NoText(const StyleDefaults&, int) { return CString(); }
StyleValue Caption(const StyleDefaults& d, int) { return d.strCaption; }
StyleValue FaceName(const StyleDefaults& d, int) { return d.strFaceName; }
StyleValue FontHeight(const StyleDefaults& d, int) { return (long long)d.nFontHeight; }
StyleValue TextColour(const StyleDefaults& d, int i) { return (long long)(i == kDisabled ? d.crGrayText : d.crText); }
// On a check look the caption starts beside the glyph, hence left instead of centred.
StyleValue TextPosition(const StyleDefaults& d, int) {
    return (long long)(d.bPushLook ? POS_MIDDLE_CENTER : POS_MIDDLE_LEFT);
}
// Starts at the origin because LayoutTextAndGlyph adds the glyph's offset to whatever is here. In
// a client area 21 pixels high the top moves from 0 to 4.
StyleValue CheckRect(const StyleDefaults&, int) { return CRect(0, 0, 13, 13); }
// Lies three pixels inside each edge: a client area of 100 by 30 gives (3, 3, 97, 27).
StyleValue FocusRect(const StyleDefaults& d, int) {
    CRect rc = d.rcClient;
    rc.DeflateRect(3, 3);
    return rc;
}

// The largest COLORREF with eight bits for each of red, green and blue and the top byte clear.
constexpr long long kAnyColour = 0xFFFFFF;
constexpr long long kShift = 400;  // focus colour shifts, in per cent either way

}  // namespace

// clang-format off
#define ORVEL_STYLE_ROW(member, type, code, exportAs, low, high, deflt, ...)                                  \
    StyleMember{#member, type, PerState<&COrvelButton::member>(), StyleCode::code, StyleExport::exportAs, low, \
                high, &Get<&COrvelButton::member>, &Set<&COrvelButton::member>, deflt, __VA_ARGS__}

// In a row the member's name supplies the name string, the accessors and the per-state flag, while
// the type string is typed by hand and must be kept in step with the declaration. Arguments after
// the default fill nDisableBit and then pszSetter, which is why the accessible name's row passes a
// 0 before its setter.
std::span<const StyleMember> StyleMembers() {
    // Built once, at the first call. Being static, it outlives the call, so the returned span and
    // pointers to its rows stay valid.
    static const StyleMember kRows[] = {
        // Background and borders.
        ORVEL_STYLE_ROW(m_crBackground, "COLORREF", Colour, AsItDiffers, 0, kAnyColour, Face),
        ORVEL_STYLE_ROW(m_bDrawBackground, "BYTE", Flag, AsItDiffers, 0, 1, Fixed<1>),
        ORVEL_STYLE_ROW(m_nBorderSize, "int", Number, AsItDiffers, 0, 2, Fixed<2>),
        ORVEL_STYLE_ROW(m_n3DEffect, "int", Effect, AsItDiffers, EFFECT_FLAT, EFFECT_DOWN, Effect3D),
        ORVEL_STYLE_ROW(m_bFollowBackground, "BYTE", Flag, AsItDiffers, 0, 1, Fixed<1>),
        ORVEL_STYLE_ROW(m_bDrawBorder, "BYTE", Flag, DisableMask, 0, 1, Fixed<1>, DISABLE_BORDER),
        // Text.
        ORVEL_STYLE_ROW(m_strText, "CString", Text, AsItDiffers, 0, 0, Caption),
        ORVEL_STYLE_ROW(m_strFontName, "CString", Text, AsItDiffers, 0, 0, FaceName),
        ORVEL_STYLE_ROW(m_nFontHeight, "int", Number, AsItDiffers, -48, 48, FontHeight),
        ORVEL_STYLE_ROW(m_crText, "COLORREF", Colour, AsItDiffers, 0, kAnyColour, TextColour),
        ORVEL_STYLE_ROW(m_nTextStyle, "UINT", TextStyle, AsItDiffers, 0, 0x1E0, Fixed<0>),
        ORVEL_STYLE_ROW(m_nTextPosition, "UINT", Position, AsItDiffers, POS_WRAP_LEFT, POS_BOTTOM_RIGHT, TextPosition),
        ORVEL_STYLE_ROW(m_rcText, "CRect", Rect, TextRect, 0, 0, NoRect),
        ORVEL_STYLE_ROW(m_bTextFollow, "BYTE", Flag, AsItDiffers, 0, 1, Fixed<1>),
        ORVEL_STYLE_ROW(m_bDrawText, "BYTE", Flag, DisableMask, 0, 1, Fixed<1>, DISABLE_TEXT),
        // Bitmaps.
        ORVEL_STYLE_ROW(m_nBitmapPosition, "UINT", Position, AsItDiffers, POS_TOP_LEFT, POS_BOTTOM_RIGHT,
                        Fixed<POS_MIDDLE_CENTER>),
        ORVEL_STYLE_ROW(m_rcBitmap, "CRect", Rect, BitmapRect, 0, 0, NoRect),
        ORVEL_STYLE_ROW(m_crTransparent1, "COLORREF", Colour, AsItDiffers, 0, kAnyColour, Face),
        ORVEL_STYLE_ROW(m_crTransparent2, "COLORREF", Colour, AsItDiffers, 0, kAnyColour, Face),
        ORVEL_STYLE_ROW(m_bTransparentMode, "BYTE", Flag, AsItDiffers, 0, 1, Fixed<0>),
        ORVEL_STYLE_ROW(m_nAlpha, "int", Number, AsItDiffers, 0, 255, Fixed<255>),
        ORVEL_STYLE_ROW(m_bBitmapFollow, "BYTE", Flag, AsItDiffers, 0, 1, Fixed<1>),
        ORVEL_STYLE_ROW(m_bDrawBitmap, "BYTE", Flag, DisableMask, 0, 1, Fixed<0>, DISABLE_BITMAP),
        // Shape.
        ORVEL_STYLE_ROW(m_nCornerWidth, "int", Number, AsItDiffers, 0, 90, Fixed<0>),
        ORVEL_STYLE_ROW(m_nCornerHeight, "int", Number, AsItDiffers, 0, 52, Fixed<0>),
        ORVEL_STYLE_ROW(m_bClipping, "BYTE", Flag, Clipping, 0, 1, Fixed<0>),
        ORVEL_STYLE_ROW(m_crClip1, "COLORREF", Colour, AsItDiffers, 0, kAnyColour, Face),
        ORVEL_STYLE_ROW(m_crClip2, "COLORREF", Colour, AsItDiffers, 0, kAnyColour, Face),
        ORVEL_STYLE_ROW(m_bBackScreenFollow, "BYTE", Flag, AsItDiffers, 0, 1, Fixed<1>),
        ORVEL_STYLE_ROW(m_rcCheck, "CRect", Rect, CheckRect, 0, 0, CheckRect),
        // Focus effect.
        ORVEL_STYLE_ROW(m_bFocusEffect, "BYTE", Flag, AsItDiffers, 0, 1, Fixed<1>),
        ORVEL_STYLE_ROW(m_nFocusBackRed, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusBackGreen, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusBackBlue, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusBorderRed, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusBorderGreen, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusBorderBlue, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusTextRed, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusTextGreen, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusTextBlue, "int", Number, AsItDiffers, -kShift, kShift, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusTextStyle, "UINT", TextStyle, AsItDiffers, 0, 0x1E0, Fixed<0>),
        ORVEL_STYLE_ROW(m_nFocusTextSize, "int", Number, AsItDiffers, -100, 100, Fixed<0>),
        ORVEL_STYLE_ROW(m_rcFocus, "CRect", Rect, AsItDiffers, 0, 0, FocusRect),
        ORVEL_STYLE_ROW(m_bDrawFocusRect, "BYTE", Flag, DisableMask, 0, 1, Fixed<1>, DISABLE_FOCUSRECT),
        // What assistive tools read for it.
        ORVEL_STYLE_ROW(m_strAccessibleName, "CString", Text, BySetter, 0, 0, NoText, 0, "SetAccessibleName"),
    };
    return kRows;
}
#undef ORVEL_STYLE_ROW
// clang-format on

const StyleMember* FindStyleMember(const char* pszName) {
    // A linear search for the exact name, case included; pszName must not be null.
    for (const StyleMember& row : StyleMembers())
        if (std::strcmp(row.pszName, pszName) == 0) return &row;
    return nullptr;
}

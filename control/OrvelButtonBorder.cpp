// The button's body: the background fill, the square border and the shading rule its colours come from.
#include "control/OrvelButton.h"

namespace {

// Single-precision factors, applied in double so that the truncation sees their exact float values.
constexpr float kHalf = 0.5f;
constexpr float kDark = 0.7f;
constexpr float kLight = 0.4f;

// The cast truncates toward zero and the float factors are not exact: 0.7f lies just under 0.7, so
// a channel of 200 becomes 139.99… and gives 139, not 140.
int Darken(int c, float f) { return int(double(c) * double(f)); }
// Moves the channel a fraction of the way to 255, so a factor from 0 to 1 cannot overflow it: 192
// with kLight is 192 + 25.2, stored as 217.
int Lighten(int c, float f) { return int(double(c) + double(255 - c) * double(f)); }

enum class Shade { Base, White, Lighten04, Darken05, Darken07 };

// Shading table: rows are the kinds 1..4 (outer top-left, inner top-left, outer bottom-right, inner
// bottom-right), columns the effects flat, up, down.
constexpr Shade kShadeTable[4][3] = {
    {Shade::Base, Shade::White, Shade::Darken05},
    {Shade::Base, Shade::Lighten04, Shade::Darken07},
    {Shade::Base, Shade::Darken05, Shade::White},
    {Shade::Base, Shade::Darken07, Shade::Lighten04},
};

int ShadeChannel(int c, Shade shade) {
    switch (shade) {
        case Shade::White:
            return 255;
        case Shade::Lighten04:
            return Lighten(c, kLight);
        case Shade::Darken05:
            return Darken(c, kHalf);
        case Shade::Darken07:
            return Darken(c, kDark);
        case Shade::Base:
            break;
    }
    return c;
}

}  // namespace

// The range test guards the table index; an unknown kind or effect returns the colour unshaded.
// DrawBitmap also borrows kinds 1 and 4 for its embossed silhouette.
COLORREF COrvelButton::ShadeColor(COLORREF cr, int nKind, int n3DEffect) {
    if (nKind < 1 || nKind > 4 || n3DEffect < EFFECT_FLAT || n3DEffect > EFFECT_DOWN) return cr;
    const Shade shade = kShadeTable[nKind - 1][n3DEffect - EFFECT_FLAT];
    return RGB(ShadeChannel(GetRValue(cr), shade), ShadeChannel(GetGValue(cr), shade),
               ShadeChannel(GetBValue(cr), shade));
}

// Overwrites the border colours of all states from the current backgrounds and effects, so it has
// to run again after either changes.
void COrvelButton::ComputeBorderColors() {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (int s = 0; s < 4; ++s) {
        const COLORREF base = m_bFollowBackground[s] ? m_crBackground[s] : face;
        for (int kind = 1; kind <= 4; ++kind) m_crBorder[kind - 1][s] = ShadeColor(base, kind, m_n3DEffect[s]);
    }
}

void COrvelButton::DrawBackground(CDC* pDC, CRect rect, int nState) {
    const int s = StateIndex(nState);
    if (s < 0 || pDC == nullptr) return;
    COLORREF colour = m_crBackground[s];
    // The disabled state keeps its plain colour even while the button has the focus.
    if (nState != STATE_DISABLED && m_bFocused && m_bFocusEffect) colour = GetFocusColor(nState, FOCUSCLR_BACKGROUND);
    pDC->FillSolidRect(&rect, colour);
}

void COrvelButton::DrawBorder(CDC* pDC, CRect rect, int nState) {
    const int s = StateIndex(nState);
    if (s < 0 || pDC == nullptr) return;
    const bool focusColours = m_bFocused && m_bFocusEffect;
    auto colour = [&](int kind) {
        return focusColours ? GetFocusColor(nState, FOCUSCLR_BORDER1 + kind - 1) : GetBorderColor(nState, kind);
    };
    const int size = m_nBorderSize[s];
    // Draw3dRect takes the top-left colour first, hence kinds 1 and 3 for the outer ring and 2 and
    // 4 for the inner. Sizes above 2 still draw two one-pixel rings.
    if (size > 0) pDC->Draw3dRect(&rect, colour(1), colour(3));
    if (size > 1) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, colour(2), colour(4));
        rect.InflateRect(1, 1);
    }
}

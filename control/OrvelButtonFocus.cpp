// The focus effect (colour shifts while focused) and the dotted focus rectangle.
#include "control/OrvelButton.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kPercent = 0.01f;  // single precision on purpose: 100 + 10 % gives 109

int ShiftChannel(int c, int percent) {
    const double v = double(c) + double(percent) * double(c) * double(kPercent);
    // Clamp in floating point: a huge percentage must not overflow the conversion.
    return int(std::clamp(v, 0.0, 255.0));
}

}  // namespace

COLORREF COrvelButton::ShiftColor(COLORREF cr, int nRedPercent, int nGreenPercent, int nBluePercent) {
    return RGB(ShiftChannel(GetRValue(cr), nRedPercent), ShiftChannel(GetGValue(cr), nGreenPercent),
               ShiftChannel(GetBValue(cr), nBluePercent));
}

COLORREF COrvelButton::GetFocusColor(int nState, int nWhat) {
    const int s = StateIndex(nState);
    if (s < 0) return 0;
    switch (nWhat) {
        case FOCUSCLR_BORDER1:
        case FOCUSCLR_BORDER2:
        case FOCUSCLR_BORDER3:
        case FOCUSCLR_BORDER4:
            return ShiftColor(GetBorderColor(nState, nWhat - FOCUSCLR_BORDER1 + 1), m_nFocusBorderRed,
                              m_nFocusBorderGreen, m_nFocusBorderBlue);
        case FOCUSCLR_BACKGROUND:
            return ShiftColor(m_crBackground[s], m_nFocusBackRed, m_nFocusBackGreen, m_nFocusBackBlue);
        case FOCUSCLR_TEXT:
            return ShiftColor(m_crText[s], m_nFocusTextRed, m_nFocusTextGreen, m_nFocusTextBlue);
        default:
            return 0;
    }
}

void COrvelButton::DrawFocus(CDC* pDC, int nState) {
    const int s = StateIndex(nState);
    if (s < 0 || pDC == nullptr) return;

    // 1. Push look: the fixed focus rectangle.
    if (m_nButtonType == TYPE_PUSH || m_bPushLike) {
        pDC->DrawFocusRect(&m_rcFocus);
        return;
    }

    // 2. Check look: around the caption, measured with the font the window's DC holds.
    const CSize extent = pDC->GetTextExtent(m_strText[s]);
    const CSize space = pDC->GetTextExtent(CString(" "));
    CRect rc(0, 0, extent.cx + space.cx, extent.cy);
    // In 64 bits: a glyph or text rectangle may span most of an int; the offset wraps as 32-bit arithmetic does.
    const int dx = m_bLeftText ? space.cx : static_cast<int>(static_cast<std::uint32_t>(
                                                std::int64_t(m_rcCheck.Width()) + 2 * std::int64_t(space.cx)));
    const int dy = static_cast<int>((std::int64_t(m_rcText[s].Height()) - extent.cy) / 2);
    rc.OffsetRect(dx, dy);
    pDC->DrawFocusRect(&rc);
}

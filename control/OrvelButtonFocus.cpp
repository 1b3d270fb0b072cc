// The focus effect (colour shifts while focused) and the dotted focus rectangle.
#include "control/OrvelButton.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kPercent = 0.01f;  // single precision on purpose: 100 + 10 % gives 109
// The same factor as a fraction: 0.01f is exactly 10737418 / 2^30.
constexpr std::int64_t kPercentNumerator = 10737418;
constexpr int kPercentShift = 30;
static_assert(double(kPercent) == double(kPercentNumerator) / double(std::int64_t(1) << kPercentShift));
// Within this range p * c * 0.01f and its sum with c are exact in double, so the truncated double result is the
// integer one below; beyond it (no page offers such percentages) the double arithmetic itself decides.
constexpr int kExactPercent = 1 << 20;

int ShiftChannel(int c, int percent) {
    if (percent >= -kExactPercent && percent <= kExactPercent) {
        // c + floor(p * c * 0.01f): the shift floors negative products as the truncation of a value that ends up
        // at or below zero, clamped to 0, would.
        const std::int64_t v = c + ((std::int64_t(percent) * c * kPercentNumerator) >> kPercentShift);
        return int(std::clamp<std::int64_t>(v, 0, 255));
    }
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

    // 2. Check look: around the caption as DrawButtonText draws it, measured in the caption's own font, one
    //    space wider on the right.
    const CString& caption = m_strText[s];
    const UINT format = m_nTextPosition[s];
    const CRect place = CaptionRect(nState);
    CRect box = place;
    CSize space;
    {
        const CaptionFont font(*this, pDC, nState);
        pDC->DrawText(caption, caption.GetLength(), &box,
                      (format & ~UINT(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
        space = pDC->GetTextExtent(CString(" "));
    }

    // Where the placement code puts a box of that size; 64 bits keep absurd rectangles from overflowing.
    const std::int64_t w = box.Width(), h = box.Height();
    std::int64_t x = place.left, y = place.top;
    if (format & DT_CENTER) x = place.left + (place.Width() - w) / 2;
    else if (format & DT_RIGHT) x = place.right - w;
    // A caption left of its glyph has its frame start one space in from the button's edge, as the classic check
    // box draws it, unless that would be right of where the caption begins (a caption font smaller than its space).
    else if (m_bLeftText) x = std::min<std::int64_t>(x, std::int64_t(m_rcClient.left) + space.cx);
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) y = place.top + (place.Height() - h) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) y = place.bottom - h;
    auto wrapped = [](std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); };
    CRect rc(wrapped(x), wrapped(y), wrapped(x + w + space.cx), wrapped(y + h));
    pDC->DrawFocusRect(&rc);
}

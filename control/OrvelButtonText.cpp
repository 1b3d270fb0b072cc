// The caption, the check or radio glyph beside it, and where the elements of the button go.
#include "control/OrvelButton.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Sizes no page offers (a client or glyph rectangle spanning most of an int) wrap as 32-bit arithmetic does
// instead of overflowing.
int Wrapped(long long value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

// Far beyond any caption a button shows; it keeps the rasteriser away from absurd sizes.
constexpr long long kMaxFontHeight = 2048;

UINT GlyphFlags(int buttonType, LRESULT check, bool& draw) {
    draw = true;
    if (buttonType == TYPE_RADIO) {
        switch (check) {
            case 0:
                return DFCS_BUTTONRADIO;
            case 1:
                return DFCS_BUTTONRADIO | DFCS_CHECKED;
            case 2:
                return DFCS_BUTTONRADIO | DFCS_INACTIVE;
        }
    } else {
        switch (check) {
            case 0:
                return DFCS_BUTTONCHECK;
            case 1:
                return DFCS_BUTTONCHECK | DFCS_CHECKED;
            case 2:
                return DFCS_BUTTONCHECK | DFCS_INACTIVE;
        }
    }
    draw = false;
    return 0;
}

}  // namespace

LOGFONT COrvelButton::CaptionLogFont(int nState) const {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    const int s = StateIndex(nState);
    if (s < 0) return lf;
    // Style and height, with the focus effect's while focused.
    UINT style = m_nTextStyle[s];
    long long height = m_nFontHeight[s];
    if (m_bFocused && m_bFocusEffect) {
        style |= m_nFocusTextStyle;
        height += m_nFocusTextSize;
    }
    lf.lfHeight = LONG(std::clamp(height, -kMaxFontHeight, kMaxFontHeight));
    lf.lfWeight = (style & TEXTSTYLE_BOLD) ? FW_BOLD : 0;
    lf.lfItalic = (style & TEXTSTYLE_ITALIC) ? 1 : 0;
    lf.lfUnderline = (style & TEXTSTYLE_UNDERLINE) ? 1 : 0;
    lf.lfStrikeOut = (style & TEXTSTYLE_STRIKEOUT) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    const CString& faceName = m_strFontName[s];
    size_t faceLength = std::min<size_t>(std::strlen(LPCTSTR(faceName)), 31);
    // Never cut a UTF-8 character in two.
    while (faceLength > 0 && faceLength < std::strlen(LPCTSTR(faceName)) &&
           (static_cast<unsigned char>(LPCTSTR(faceName)[faceLength]) & 0xC0) == 0x80)
        --faceLength;
    std::memcpy(lf.lfFaceName, LPCTSTR(faceName), faceLength);
    lf.lfFaceName[faceLength] = '\0';
    return lf;
}

COrvelButton::CaptionFont::CaptionFont(const COrvelButton& button, CDC* pDC, int nState)
    : m_hDC(pDC->GetSafeHdc()) {
    // Raw handles: the font lives for one call, and a framework wrapper would only enter it in the handle maps
    // and take it out again.
    const LOGFONT lf = button.CaptionLogFont(nState);
    m_hFont = ::CreateFontIndirect(&lf);
    m_hOld = m_hFont != nullptr ? ::SelectObject(m_hDC, m_hFont) : nullptr;
}

COrvelButton::CaptionFont::~CaptionFont() {
    if (m_hOld != nullptr) ::SelectObject(m_hDC, m_hOld);
    if (m_hFont != nullptr) ::DeleteObject(m_hFont);
}

CRect COrvelButton::CaptionRect(int nState) const {
    const int s = StateIndex(nState);
    if (s < 0) return CRect(0, 0, 0, 0);
    // The whole client area means "inside the border".
    CRect r = m_rcText[s];
    if (r == m_rcClient) r = ContentRect();
    if (m_bTextFollow[s]) {
        const int d = FollowOffset(m_n3DEffect[s]);
        r.OffsetRect(d, d);
    }
    return r;
}

void COrvelButton::DrawButtonText(CDC* pDC, CRect /*rect*/, int nState) {
    const int s = StateIndex(nState);
    if (s < 0 || pDC == nullptr) return;

    // 1. Colour, with the focus effect while focused.
    const COLORREF colour = (m_bFocused && m_bFocusEffect) ? GetFocusColor(nState, FOCUSCLR_TEXT) : m_crText[s];

    // 2. The caption font for this call, deleted at its end (8.).
    const CaptionFont font(*this, pDC, nState);
    pDC->SetTextColor(colour);

    // 3.-4. The caption's rectangle, moved with the 3D effect.
    CRect r = CaptionRect(nState);

    // 5. The caption is drawn over the layers below it, not on a box of its own.
    pDC->SetBkMode(TRANSPARENT);

    // 6. Caption: disabled captions are embossed, a white copy below and right of a darker one.
    const CString& caption = m_strText[s];
    const UINT nFormat = m_nTextPosition[s] | ((m_nHiddenCues & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    if (nState == STATE_DISABLED) {
        const COLORREF disabledBack = m_crBackground[s];
        r.OffsetRect(1, 1);
        pDC->SetTextColor(ShadeColor(disabledBack, 1, EFFECT_UP));
        pDC->DrawText(caption, caption.GetLength(), &r, nFormat);
        r.OffsetRect(-1, -1);
        pDC->SetTextColor(ShadeColor(disabledBack, 4, EFFECT_UP));
        pDC->DrawText(caption, caption.GetLength(), &r, nFormat);
        pDC->SetTextColor(colour);
    } else {
        pDC->DrawText(caption, caption.GetLength(), &r, nFormat);
    }

    // 7. Glyph of a check box or radio; a disabled one is always the unchecked inactive glyph.
    if (m_nButtonType != TYPE_PUSH && !m_bPushLike) {
        LRESULT check = m_hWnd ? SendMessage(BM_GETCHECK, 0, 0) : LRESULT(m_bChecked);
        if (m_nState == STATE_DISABLED) check = 2;
        bool draw = false;
        const UINT flags = GlyphFlags(m_nButtonType, check, draw);
        if (draw) {
            CRect glyph = m_rcCheck;
            pDC->DrawFrameControl(&glyph, DFC_BUTTON, flags);
        }
    }

}

CSize COrvelButton::GetGlyphMove() const {
    const long long W = m_rcClient.Width(), H = m_rcClient.Height();
    const long long gw = m_rcCheck.Width(), gh = m_rcCheck.Height();
    // The border is drawn after the glyph, so the glyph keeps clear of the widest one: at the left it moves in
    // by the border's width; at the right it keeps two pixels from the edge, or the border's width if more.
    const long long border = std::max(0, ContentRect().left - m_rcClient.left - 1);
    if (m_bLeftText) return CSize(Wrapped(W - gw - std::max(2LL, border)), Wrapped((H - gh) / 2));
    return CSize(Wrapped(border), Wrapped(H / 2 - gh / 2));
}

void COrvelButton::LayoutTextAndGlyph() {
    if (m_nButtonType != TYPE_PUSH && !m_bPushLike) {
        const CSize move = GetGlyphMove();
        const long long gw = m_rcCheck.Width();
        CRect t = m_rcClient;
        // The caption keeps its place while at least four pixels from the glyph.
        t.left = Wrapped(m_rcClient.left + (m_bLeftText ? 4 : std::max<long long>(gw + 6, move.cx + gw + 4)));
        m_rcCheck.OffsetRect(move.cx, move.cy);
        for (CRect& text : m_rcText) text = t;
    } else {
        for (CRect& text : m_rcText)
            if (text.IsRectEmpty()) text = m_rcClient;
    }
}

void COrvelButton::PlaceBitmapRect(CRect rcContent, int nState) {
    const int s = StateIndex(nState);
    if (s < 0) return;
    const UINT code = m_nBitmapPosition[s];
    const bool singleLine = code >= POS_TOP_LEFT && code <= POS_BOTTOM_RIGHT && (code & 3) != 3;
    if (!singleLine) return;

    CRect& r = m_rcBitmap[s];
    const int w = r.Width();
    const int h = r.Height();
    const int cx = m_rcClient.CenterPoint().x;
    const int cy = m_rcClient.CenterPoint().y;
    int dx = 0;
    switch (code & 0x3) {
        case 0:
            dx = rcContent.left;
            break;
        case 1:
            dx = Wrapped(cx - (long long)(w / 2));
            break;
        case 2:
            dx = Wrapped((long long)rcContent.right - w);
            break;
    }
    int dy = 0;
    switch (code & 0xC) {
        case 0x0:
            dy = rcContent.top;
            break;
        case 0x4:
            dy = Wrapped(cy - (long long)(h / 2));
            break;
        case 0x8:
            dy = Wrapped((long long)rcContent.bottom - h);
            break;
        default:
            return;  // 0x2C..0x2F are not placement codes
    }
    r.OffsetRect(dx, dy);
}

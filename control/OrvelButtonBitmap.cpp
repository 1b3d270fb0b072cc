// The state bitmaps: loading, who owns them, the bitmap steps of the settings pass and the bitmap layer.
#include "control/OrvelButton.h"

#include <algorithm>

namespace {

bool HasHandle(const CGdiObject& object) { return object.GetSafeHandle() != nullptr; }

constexpr int kNormal = 0;
constexpr int kDisabled = STATE_DISABLED - STATE_NORMAL;  // the disabled state's index in the per-state arrays

}  // namespace

// ---- Ownership

void COrvelButton::SelectIntoStateDC(int i, CDC* pRefDC) {
    m_dcBitmap[i].CreateCompatibleDC(pRefDC);
    m_dcBitmap[i].SelectObject(&m_bitmap[i]);
    m_hDCBitmap[i] = HBITMAP(m_bitmap[i].GetSafeHandle());
    m_hDCBitmapOwner[i] = m_dcBitmap[i].GetSafeHdc();
}

void COrvelButton::FreeOrphanedBitmaps() {
    for (int i = 0; i < 4; ++i) {
        HBITMAP held = m_hDCBitmap[i];
        if (held == nullptr || (m_hDCBitmapOwner[i] != nullptr && m_dcBitmap[i].GetSafeHdc() == m_hDCBitmapOwner[i]))
            continue;
        // The DC that held this bitmap was deleted or replaced by a user of the button.
        m_hDCBitmap[i] = nullptr;
        m_hDCBitmapOwner[i] = nullptr;
        if (HBITMAP(m_bitmap[i].GetSafeHandle()) == held) {
            // Not yet handed over to the DC: the bitmap object still owns it. A user that dropped the
            // state's bitmap has cleared its pointer; otherwise the settings pass gives it a new DC.
            if (m_pBitmap[i] == nullptr) m_bitmap[i].DeleteObject();
        } else {
            ::DeleteObject(held);
        }
    }
}

void COrvelButton::FreeStateBitmap(int i) {
    HBITMAP held = m_hDCBitmap[i];
    if (held != nullptr && HBITMAP(m_bitmap[i].GetSafeHandle()) == held) m_bitmap[i].Detach();
    m_dcBitmap[i].DeleteDC();
    if (held != nullptr) ::DeleteObject(held);
    m_hDCBitmap[i] = nullptr;
    m_hDCBitmapOwner[i] = nullptr;
    m_bitmap[i].DeleteObject();
}

// ---- Loading

void COrvelButton::LoadBitmaps(UINT idNormal, BOOL bAll, UINT idPushed, UINT idOver, UINT idDisabled) {
    FreeOrphanedBitmaps();

    // 1. The window's DC is the reference for the memory DCs.
    CDC* pWindowDC = m_hWnd ? GetDC() : nullptr;

    // 2. Each state that is given an id gets its own bitmap in its own DC.
    const UINT ids[4] = {idNormal, idPushed, idOver, idDisabled};
    for (int i = 0; i < 4; ++i) {
        if (ids[i] == 0) continue;
        m_bDrawBitmap = 1;
        FreeStateBitmap(i);
        m_pBitmap[i] = nullptr;
        m_pBitmapDC[i] = nullptr;
        if (!m_bitmap[i].LoadBitmap(UINT(LOWORD(ids[i])))) continue;  // no such bitmap: the state shows none
        BITMAP info{};
        m_bitmap[i].GetBitmap(&info);
        m_sizeBitmap[i] = CSize(info.bmWidth, info.bmHeight);
        m_pBitmap[i] = &m_bitmap[i];
        SelectIntoStateDC(i, pWindowDC);
        m_pBitmapDC[i] = &m_dcBitmap[i];
    }

    // 3. With bAll, the states given no id share the normal bitmap and its DC.
    if (bAll && m_pBitmap[0] != nullptr) {
        for (int i = 1; i < 4; ++i) {
            if (ids[i] != 0) continue;
            m_sizeBitmap[i] = m_sizeBitmap[0];
            m_pBitmap[i] = &m_bitmap[0];
            FreeStateBitmap(i);
            m_pBitmapDC[i] = &m_dcBitmap[0];
        }
    }

    // 4. Clean-up.
    if (pWindowDC != nullptr) ReleaseDC(pWindowDC);
}

// ---- Bitmap steps of the settings pass

void COrvelButton::AdoptLooseBitmaps() {
    for (int i = 0; i < 4; ++i) {
        if (!HasHandle(m_bitmap[i]) || m_pBitmap[i] != nullptr) continue;
        BITMAP info{};
        m_bitmap[i].GetBitmap(&info);
        m_sizeBitmap[i] = CSize(info.bmWidth, info.bmHeight);
        m_pBitmap[i] = &m_bitmap[i];
        // A bitmap handed to the object directly has no DC yet; without one it could not be drawn and would
        // be lost when the object gives up its handle.
        if (m_hDCBitmap[i] != HBITMAP(m_bitmap[i].GetSafeHandle())) {
            CDC* pWindowDC = m_hWnd ? GetDC() : nullptr;
            m_dcBitmap[i].DeleteDC();
            FreeOrphanedBitmaps();
            SelectIntoStateDC(i, pWindowDC);
            m_pBitmapDC[i] = &m_dcBitmap[i];
            if (pWindowDC != nullptr) ReleaseDC(pWindowDC);
        }
    }
}

void COrvelButton::PrepareBitmapRects() {
    bool autoSized[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        if (m_pBitmap[i] == nullptr) continue;
        m_bDrawBitmap = 1;
        if (m_rcBitmap[i].IsRectEmpty()) {
            m_rcBitmap[i].SetRect(0, 0, m_sizeBitmap[i].cx, m_sizeBitmap[i].cy);
            autoSized[i] = true;
        }
    }
    const CRect content = ContentRect();
    for (int i = 0; i < 4; ++i)
        if (autoSized[i] && !m_rcBitmap[i].IsRectEmpty()) PlaceBitmapRect(content, STATE_NORMAL + i);
}

void COrvelButton::ReleaseBitmapObjects() {
    for (int i = 0; i < 4; ++i) {
        HBITMAP h = HBITMAP(m_bitmap[i].GetSafeHandle());
        // Only a bitmap that sits in its state's live DC is handed over; anything else stays with its object.
        if (h != nullptr && h == m_hDCBitmap[i] && m_dcBitmap[i].GetSafeHdc() == m_hDCBitmapOwner[i])
            m_bitmap[i].Detach();
    }
}

// ---- The bitmap layer

void COrvelButton::DrawBitmap(CDC* pDC, int nState) {
    const int s = StateIndex(nState);
    if (s < 0 || pDC == nullptr) return;
    CDC* pSource = m_pBitmapDC[s];
    if (pSource == nullptr || pSource->GetSafeHdc() == nullptr) return;  // its DC was deleted: nothing to draw

    // 1.-3. Destination and clip region, moved with the 3D effect.
    CRect r = m_rcBitmap[s];
    const int d = m_bBitmapFollow[s] ? FollowOffset(m_n3DEffect[s]) : 0;
    r.OffsetRect(d, d);

    // 4. In transparent mode only the bitmap's own shape is drawn. The DC keeps its own copy of the region
    //    and moves that, so the button's region is neither copied first nor moved.
    CRgn* pRegion = m_pBitmapRgn[s];
    if (!m_bTransparentMode[s]) {
        ::SelectClipRgn(pDC->GetSafeHdc(), nullptr);
    } else if (m_bBitmapRgnValid[s] && pRegion != nullptr && HasHandle(*pRegion)) {
        ::SelectClipRgn(pDC->GetSafeHdc(), HRGN(pRegion->GetSafeHandle()));
        pDC->OffsetClipRgn(d, d);
    } else {
        CRgn client;
        client.CreateRectRgnIndirect(&m_rcClient);
        ::SelectClipRgn(pDC->GetSafeHdc(), HRGN(client.GetSafeHandle()));
        pDC->OffsetClipRgn(d, d);
        client.DeleteObject();
    }

    if (nState == STATE_DISABLED && m_pBitmapDC[kDisabled] == m_pBitmapDC[kNormal]) {
        // 5. No picture of its own: an embossed silhouette, a dark copy one pixel up and left over a light one.
        CBrush light;
        light.CreateSolidBrush(ShadeColor(m_crBackground[kDisabled], 1, EFFECT_UP));
        CBrush dark;
        dark.CreateSolidBrush(ShadeColor(m_crBackground[kDisabled], 4, EFFECT_UP));
        CRgn* pSilhouette = m_pBitmapRgn[kDisabled];
        const bool haveRegion = pSilhouette != nullptr && HasHandle(*pSilhouette);
        if (m_bTransparentMode[kDisabled]) {
            if (haveRegion) pDC->FillRgn(pSilhouette, &light);
            pDC->OffsetClipRgn(-1, -1);
            if (haveRegion) pDC->FillRgn(pSilhouette, &dark);
            pDC->OffsetClipRgn(1, 1);
        } else {
            CRect shifted = m_rcBitmap[kDisabled];
            pDC->FillRect(&shifted, &light);
            shifted.OffsetRect(-1, -1);
            pDC->FillRect(&shifted, &dark);
        }
        light.DeleteObject();
        dark.DeleteObject();
    } else {
        // 6. The picture, stretched to the destination; the opacity is bounded to what a blend can show.
        const int alpha = m_nAlpha[s];
        // A transparent picture is stretched by nearest pixels, as its region was cut: averaging would blend
        // its key colour into the pixels at the region's edge.
        pDC->SetStretchBltMode(m_bTransparentMode[s] ? COLORONCOLOR : HALFTONE);
        const CSize size = m_sizeBitmap[s];
        // A picture with an opacity of its own (PNG, 32-bit BMP with alpha) is blended by it, on top of the
        // state's constant opacity.
        const CBitmap* pPicture = pSource->GetCurrentBitmap();
        const bool ownAlpha = pPicture != nullptr && pPicture->HasAlpha();
        if (alpha >= 255 && !ownAlpha) {
            pDC->StretchBlt(r.left, r.top, r.Width(), r.Height(), pSource, 0, 0, size.cx, size.cy, SRCCOPY);
        } else if (alpha > 0) {
            BLENDFUNCTION blend{};
            blend.BlendOp = AC_SRC_OVER;
            blend.BlendFlags = 0;
            blend.SourceConstantAlpha = BYTE(std::min(alpha, 255));
            blend.AlphaFormat = ownAlpha ? AC_SRC_ALPHA : 0;
            pDC->AlphaBlend(r.left, r.top, r.Width(), r.Height(), pSource, 0, 0, size.cx, size.cy, blend);
        }
    }

    // 7. Clean-up.
    ::SelectClipRgn(pDC->GetSafeHdc(), nullptr);
}

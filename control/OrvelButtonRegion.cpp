// Shapes: regions scanned from a bitmap, the per-state bitmap and shape regions, rounded corners, the sharing
// of identical regions between states, and the rounded background and border.
#include "control/OrvelButton.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The pixels of a 32-bit bitmap at least cx by cy, row after row of `width` x8r8g8b8 values; false for any
// other bitmap.
bool ColourBitmapPixels(HBITMAP bitmap, int cx, int cy, std::vector<std::uint32_t>& pixels, int& width) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObject(bitmap, sizeof(info), &info) == 0) return false;
    if (info.bmBitsPixel != 32 || info.bmWidth < cx || info.bmHeight < cy) return false;
    pixels.resize(size_t(info.bmWidth) * size_t(info.bmHeight));
    const LONG bytes = LONG(pixels.size() * sizeof(std::uint32_t));
    if (::GetBitmapBits(bitmap, bytes, pixels.data()) != bytes) return false;
    width = info.bmWidth;
    return true;
}

// Copies the top-left cx by cy pixels of a 32-bit picture as COLORREFs.
void ConvertPixels(const std::vector<std::uint32_t>& picture, int width, int cx, int cy, std::vector<COLORREF>& out) {
    out.resize(size_t(cx) * size_t(cy));
    COLORREF* dst = out.data();
    for (int y = 0; y < cy; ++y, dst += cx) {
        const std::uint32_t* row = picture.data() + size_t(y) * size_t(width);
        // x8r8g8b8 to 0x00BBGGRR: red and blue change places. A plain loop over the row, which the compiler
        // turns into a few vector instructions per group of pixels.
        for (int x = 0; x < cx; ++x) {
            const std::uint32_t p = row[x];
            dst[x] = ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
        }
    }
}

// The pixels of a DC's area as COLORREFs, exactly as GetPixel reports them: from the bitmap of a memory DC
// that holds a 32-bit one, otherwise through a 32-bit copy, and one GetPixel at a time only when no copy
// can be made.
std::vector<COLORREF> ReadPixels(CDC* pDC, int cx, int cy) {
    std::vector<COLORREF> out;
    std::vector<std::uint32_t> picture;
    int width = 0;
    HDC source = pDC->GetSafeHdc();
    if (::GetObjectType(source) == OBJ_MEMDC &&
        ColourBitmapPixels(HBITMAP(::GetCurrentObject(source, OBJ_BITMAP)), cx, cy, picture, width)) {
        ConvertPixels(picture, width, cx, cy, out);
        return out;
    }
    CBitmap copy;
    copy.CreateBitmap(cx, cy, 1, 32, nullptr);
    CDC copyDC;
    copyDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = copyDC.SelectObject(&copy);
    copyDC.SetTextColor(RGB(0, 0, 0));  // a 1-bit source keeps black and white
    copyDC.SetBkColor(RGB(255, 255, 255));
    const BOOL copied = copyDC.BitBlt(0, 0, cx, cy, pDC, 0, 0, SRCCOPY);
    if (copied && ColourBitmapPixels(HBITMAP(copy.GetSafeHandle()), cx, cy, picture, width)) {
        ConvertPixels(picture, width, cx, cy, out);
    } else {
        out.resize(size_t(cx) * size_t(cy));
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) out[size_t(y) * size_t(cx) + size_t(x)] = pDC->GetPixel(x, y);
    }
    if (pOld != nullptr) copyDC.SelectObject(pOld);
    copyDC.DeleteDC();
    copy.DeleteObject();
    return out;
}

}  // namespace

namespace {

// 1.-2. Rows from the bottom up; every maximal run of opaque pixels becomes a one-row rectangle. The whole
// list then becomes one region in a single call, so the cost follows the number of pixels and runs. The
// rectangles are gathered right behind room for the list's header, so that the list is never copied.
HRGN RegionFromPixels(const std::vector<COLORREF>& pixels, int cx, int cy, COLORREF cr1, COLORREF cr2) {
    constexpr size_t kHeaderSlots = (sizeof(RGNDATAHEADER) + sizeof(RECT) - 1) / sizeof(RECT);
    static_assert(kHeaderSlots * sizeof(RECT) == sizeof(RGNDATAHEADER), "the header fills whole rectangles");
    std::vector<RECT> list(kHeaderSlots);
    list.reserve(kHeaderSlots + size_t(cy) * 8);
    for (int y = cy - 1; y >= 0; --y) {
        const COLORREF* line = pixels.data() + size_t(y) * size_t(cx);
        int x = 0;
        while (x < cx) {
            while (x < cx && (line[x] == cr1 || line[x] == cr2)) ++x;
            if (x >= cx) break;
            const int x0 = x;
            while (x < cx && line[x] != cr1 && line[x] != cr2) ++x;
            list.push_back(RECT{x0, y, x, y + 1});
        }
    }
    const size_t count = list.size() - kHeaderSlots;
    if (count == 0) return ::CreateRectRgn(0, 0, 0, 0);

    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = DWORD(count);
    header.nRgnSize = DWORD(count * sizeof(RECT));
    header.rcBound = RECT{0, 0, cx, cy};
    std::memcpy(list.data(), &header, sizeof header);
    const auto* data = reinterpret_cast<const RGNDATA*>(list.data());
    if (HRGN region = ::ExtCreateRegion(nullptr, DWORD(list.size() * sizeof(RECT)), data)) return region;
    return ::CreateRectRgn(0, 0, 0, 0);  // out of memory: no opaque pixels rather than no region at all
}

}  // namespace

void COrvelButton::RegionFromBitmap(CDC* pDC, CRgn* pRgn, SIZE* pSize, COLORREF cr1, COLORREF cr2) {
    if (pDC == nullptr || pRgn == nullptr || pSize == nullptr) return;
    const int cx = std::max<LONG>(pSize->cx, 0);
    const int cy = std::max<LONG>(pSize->cy, 0);
    const std::vector<COLORREF> pixels = (cx > 0 && cy > 0) ? ReadPixels(pDC, cx, cy) : std::vector<COLORREF>();
    // 3. The new region replaces the old one.
    HRGN result = RegionFromPixels(pixels, cx, cy, cr1, cr2);
    pRgn->DeleteObject();
    pRgn->Attach(result);
}

void COrvelButton::ScanInto(CRgn* pRgn, const ScannedPixels& pixels, COLORREF cr1, COLORREF cr2) {
    // The region depends only on the pixels, where they lie and which two colours are cut; a state that
    // draws exactly what an earlier state of this pass drew gets a copy of that region.
    for (const RegionScan& scan : m_bSharingScans ? m_passScans : std::vector<RegionScan>()) {
        const bool sameColours = (scan.cr1 == cr1 && scan.cr2 == cr2) || (scan.cr1 == cr2 && scan.cr2 == cr1);
        if (!sameColours || scan.result->GetSafeHandle() == nullptr || scan.pixels->origin != pixels->origin ||
            scan.pixels->size != pixels->size || scan.pixels->colours != pixels->colours)
            continue;
        pRgn->DeleteObject();
        pRgn->CreateRectRgn(0, 0, 0, 0);
        pRgn->CombineRgn(scan.result, scan.result, RGN_COPY);
        return;
    }
    HRGN result = RegionFromPixels(pixels->colours, pixels->size.cx, pixels->size.cy, cr1, cr2);
    ::OffsetRgn(result, pixels->origin.x, pixels->origin.y);
    pRgn->DeleteObject();
    pRgn->Attach(result);
    if (m_bSharingScans) m_passScans.push_back(RegionScan{pixels, cr1, cr2, pRgn});
}

void COrvelButton::BuildStateRegions(int nState) {
    const int s = StateIndex(nState);
    // 1. No bitmap, or a bitmap whose DC is gone: no regions.
    if (s < 0 || m_pBitmap[s] == nullptr) return;
    CDC* pSource = m_pBitmapDC[s];
    if (pSource == nullptr || pSource->GetSafeHdc() == nullptr) return;

    // 2. The bitmap as drawn. Only the part that can reach the window matters (one pixel more on each side
    //    for the 3D offset), so a destination far larger than the button costs no more than the button.
    const CRect& dest = m_rcBitmap[s];
    CRect reach = VisibleClient();
    reach.InflateRect(1, 1);
    CRect scanned;
    if (!scanned.IntersectRect(&dest, &reach)) scanned.SetRect(dest.left, dest.top, dest.left, dest.top);
    const int w = scanned.Width();
    const int h = scanned.Height();
    CDC dcScan;
    dcScan.CreateCompatibleDC(pSource);
    CBitmap bmpScan;
    bmpScan.CreateCompatibleBitmap(pSource, std::max(w, 1), std::max(h, 1));
    CBitmap* pOld = dcScan.SelectObject(&bmpScan);

    // 3. Stretch the whole bitmap to its destination, seen from the scanned part's corner.
    dcScan.StretchBlt(dest.left - scanned.left, dest.top - scanned.top, dest.Width(), dest.Height(), pSource, 0, 0,
                      m_sizeBitmap[s].cx, m_sizeBitmap[s].cy, SRCCOPY);
    auto pixels = std::make_shared<ScannedArea>();
    pixels->origin = scanned.TopLeft();
    pixels->size = CSize(w, h);
    if (w > 0 && h > 0) pixels->colours = ReadPixels(&dcScan, w, h);

    // 4. Bitmap region.
    bool bitmapRegionFresh = false;
    if (m_bTransparentMode[s]) {
        ScanInto(&m_rgnBitmap[s], pixels, m_crTransparent1[s], m_crTransparent2[s]);
        m_bBitmapRgnValid[s] = 1;
        bitmapRegionFresh = true;
    }

    // 5. Shape region (rounded corners take the place of bitmap shapes).
    if (m_nCornerWidth == 0 && m_nCornerHeight == 0 && m_bClipping[s]) {
        const bool sameColours = (m_crTransparent1[s] == m_crClip1[s] && m_crTransparent2[s] == m_crClip2[s]) ||
                                 (m_crTransparent1[s] == m_crClip2[s] && m_crTransparent2[s] == m_crClip1[s]);
        if (sameColours && bitmapRegionFresh) {
            // The bitmap region just built is exactly the shape asked for.
            m_rgnShape[s].DeleteObject();
            m_rgnShape[s].CreateRectRgn(0, 0, 0, 0);
            m_rgnShape[s].CombineRgn(&m_rgnShape[s], &m_rgnBitmap[s], RGN_OR);
        } else {
            // Without a fresh bitmap region, scan for the clip colours themselves; an old region could be
            // of another bitmap or another size.
            ScanInto(&m_rgnShape[s], pixels, m_crClip1[s], m_crClip2[s]);
        }
        m_bShapeRgnValid[s] = 1;
    }

    // 6. Clean-up.
    if (pOld != nullptr) dcScan.SelectObject(pOld);
    dcScan.DeleteDC();
    bmpScan.DeleteObject();
}

void COrvelButton::ApplyRoundedCorners() {
    if (m_nCornerWidth == 0 && m_nCornerHeight == 0) return;
    const int W = m_rcClient.Width();
    const int H = m_rcClient.Height();
    // 1. Corners no larger than the button (and never negative, which has no meaning for an ellipse).
    if (m_nCornerWidth > W) m_nCornerWidth = W;
    if (m_nCornerHeight > H) m_nCornerHeight = H;
    m_nCornerWidth = std::max(m_nCornerWidth, 0);
    m_nCornerHeight = std::max(m_nCornerHeight, 0);
    // 2. Every state clips to the rounded shape.
    SetClipping(TRUE, TRUE, FALSE, FALSE, FALSE);
    // 3. One shape for the normal state...
    m_rgnShape[0].DeleteObject();
    m_rgnShape[0].CreateRoundRectRgn(0, 0, W, H, m_nCornerWidth, m_nCornerHeight);
    // 4. ...which the other states share.
    m_bShapeRgnValid[0] = 1;
    for (int i = 1; i < 4; ++i) m_pShapeRgn[i] = &m_rgnShape[0];
}

namespace {

// States whose region equals the normal one point at it and give up their own.
void ShareWithNormal(CRgn (&rgn)[4], CRgn* (&pRgn)[4], const BYTE (&valid)[4]) {
    const int order[3] = {2, 1, 3};  // over, pushed, disabled
    if (valid[0]) pRgn[0] = &rgn[0];
    for (int s : order) {
        if (!valid[s]) continue;
        if (rgn[s].GetSafeHandle() != nullptr && rgn[0].GetSafeHandle() != nullptr && rgn[s].EqualRgn(&rgn[0])) {
            rgn[s].DeleteObject();
            pRgn[s] = &rgn[0];
        } else if (rgn[s].GetSafeHandle() != nullptr) {
            pRgn[s] = &rgn[s];
        }
    }
}

}  // namespace

void COrvelButton::ShareRegions() {
    ShareWithNormal(m_rgnShape, m_pShapeRgn, m_bShapeRgnValid);
    ShareWithNormal(m_rgnBitmap, m_pBitmapRgn, m_bBitmapRgnValid);
}

void COrvelButton::DrawRounded(CDC* pDC, int nState) {
    const int s = StateIndex(nState);
    if (s < 0 || pDC == nullptr) return;

    // 1. Background.
    if (GetDrawBackground(nState)) DrawBackground(pDC, m_rcClient, nState);
    // 2. Border, when one is drawn.
    if (!m_bDrawBorder) return;

    // Sizes and corners far beyond any window look no different from these bounds, which keep the corner
    // arithmetic below inside an int.
    constexpr int kFar = 1 << 20;
    const int W = std::clamp(m_rcClient.Width(), -kFar, kFar);
    const int H = std::clamp(m_rcClient.Height(), -kFar, kFar);
    const int cw = std::clamp(m_nCornerWidth, -kFar, kFar);
    const int ch = std::clamp(m_nCornerHeight, -kFar, kFar);
    auto mid = [](int a, int b) { return (a + b) / 2; };
    const CRect TL(0, 0, cw, ch);
    const CRect TR(W - cw - 1, 0, W - 1, ch);
    const CRect BR(W - cw - 1, H - ch - 1, W - 1, H - 1);
    const CRect BL(0, H - ch - 1, cw, H - 1);
    const CRect BL2(-1, H - ch - 1, cw - 1, H - 1);

    auto arc = [pDC](const CRect& box, CPoint start, CPoint end) {
        pDC->Arc(box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    };
    auto line = [pDC](int x0, int y0, int x1, int y1) {
        pDC->MoveTo(x0, y0);
        pDC->LineTo(x1, y1);
    };
    // A rounded frame: the top-left pen draws the left and top edges and their corners, the bottom-right pen
    // the rest.
    auto frame = [&](CPen* pA, CPen* pB) {
        pDC->SelectObject(pA);
        arc(BL, CPoint(BL.left, mid(BL.top, BL.bottom)), CPoint(BL.left, BL.bottom));
        line(0, H, 0, 0);
        arc(TL, CPoint(mid(TL.left, TL.right), TL.top), CPoint(TL.left, mid(TL.top, TL.bottom)));
        line(0, 0, W, 0);
        arc(TR, CPoint(TR.right, TR.top), CPoint(mid(TR.left, TR.right), TR.top));
        pDC->SelectObject(pB);
        arc(TR, CPoint(TR.right, mid(TR.top, TR.bottom)), CPoint(TR.right, TR.top));
        line(W - 2, 0, W - 2, H);
        arc(BR, CPoint(mid(BR.left, BR.right), BR.bottom), CPoint(BR.right, mid(BR.top, BR.bottom)));
        line(W - 2, H - 2, 0, H - 2);
        arc(BL2, CPoint(BL2.left + 1, BL2.bottom), CPoint(mid(BL2.left, BL2.right), BL2.bottom));
    };

    // 3. A pen of the outer colour goes in first so that the DC's own pen can be put back at the end.
    CPen first;
    first.CreatePen(PS_SOLID, 1, GetBorderColor(nState, 1));
    CPen* pOldPen = pDC->SelectObject(&first);
    const int size = m_nBorderSize[s];
    // 4. Wide inner pens first.
    if (size > 1) {
        CPen a, b;
        a.CreatePen(PS_SOLID, 3, GetBorderColor(nState, 2));
        b.CreatePen(PS_SOLID, 2, GetBorderColor(nState, 4));
        frame(&a, &b);
        pDC->SelectObject(&first);
    }
    // 5. The 1-pixel outer frame over them.
    if (size > 0) {
        CPen a, b;
        a.CreatePen(PS_SOLID, 1, GetBorderColor(nState, 1));
        b.CreatePen(PS_SOLID, 1, GetBorderColor(nState, 3));
        frame(&a, &b);
        pDC->SelectObject(&first);
    }
    // 6. Clean-up.
    if (pOldPen != nullptr) pDC->SelectObject(pOldPen);
}

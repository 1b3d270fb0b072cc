// CDC: the framework's device context. A CDC made by CreateCompatibleDC or given a handle by Attach deletes
// its DC when destroyed; one from FromHandle is a temporary that never does. The Select members return the
// previously selected object as a temporary wrapper, which is what MFC code selects back.
#pragma once

#include "platform/core/cstring.h"
#include "platform/drawing/gdiobj.h"

// A thin wrapper over one HDC. Most members forward straight to the GDI function of the same name
// and return its result, so success and failure are reported as GDI reports them. Only the
// handle's ownership and the fills with wrapped coordinates add logic of their own. Objects
// selected into the DC are not owned by it; the caller keeps them alive while they are selected.
class CDC {
public:
    // Lets callers pass a null wrapper: it becomes a null handle instead of being dereferenced.
    static HGDIOBJ SafeHandle(const CGdiObject* object) { return object ? object->m_hObject : nullptr; }
    static HDC SafeHdc(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }

    CDC() = default;
    // A copy would hold the same handle and delete the DC a second time, and the permanent map
    // knows an owner by its address. Deleting the copy members also rules out moves.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Virtual, so deleting a derived DC through a CDC pointer runs the whole destructor chain.
    virtual ~CDC();

    // Storing a handle here directly skips the map entry Attach makes, so FromHandle would not
    // find this object, yet the destructor would still delete the DC. Attach and Detach also keep
    // m_hAttribDC in step.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;  // the same DC: attributes and output are never split here

    // Returns null for a null handle. A temporary result belongs to the temporary map, so the
    // caller must not delete it.
    static CDC* FromHandle(HDC hdc);
    // Passes ownership of the DC to this object unless it is a temporary. A null handle is refused
    // and changes nothing.
    BOOL Attach(HDC hdc);
    // Hands the DC back without deleting it; from then on the caller is responsible for it.
    HDC Detach();
    HDC GetSafeHdc() const;
    // Allows a CDC to be passed where GDI expects an HDC. Ownership stays with the CDC.
    operator HDC() const { return m_hDC; }

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // The returned number identifies the saved state for RestoreDC, which also accepts -1 for the
    // most recent one.
    int SaveDC();
    BOOL RestoreDC(int savedDC);
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Objects
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Serves any kind of object, but a region becomes the clip region and the result is then null,
    // which does not signal failure.
    CGdiObject* SelectObject(CGdiObject* object);
    // Returns the kind of the resulting clip region, not a previous object, so there is nothing to
    // select back.
    int SelectObject(CRgn* rgn);
    // Stock objects belong to the system, so what was selected here needs no deletion.
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Attributes
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }

    // Fills and frames
    // Leaves the background colour set to `color`.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    // Takes a width and a height, while the LPCRECT overload takes edges: (10, 10, 5, 5) fills up
    // to 15, exclusive.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // A 1-pixel frame just inside the rectangle; the top-right and bottom-left corners take the
    // bottom-right colour.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, HBRUSH(SafeHandle(brush))); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, HBRUSH(SafeHandle(brush))); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    // Region and brush may each be null here and then reach GDI as null handles.
    BOOL FillRgn(CRgn* rgn, CBrush* brush) {
        return ::FillRgn(m_hDC, HRGN(SafeHandle(rgn)), HBRUSH(SafeHandle(brush)));
    }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // The rectangle is read here, so it must not be null, unlike in FillSolidRect and Draw3dRect,
    // which return early. The same holds for the other overloads that unpack a rectangle.
    BOOL Rectangle(LPCRECT rect) { return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT rect) { return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }

    // Lines
    CPoint MoveTo(int x, int y);
    // Returns the position before the move, which a caller can pass back to MoveTo to restore it.
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // The first four values bound the ellipse. The two points need not lie on it: the arc starts
    // and ends where the lines from its centre through them cross it.
    BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
        return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Arc(LPCRECT rect, POINT start, POINT end) {
        return Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
    }

    // Pixels and copies
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT pt) const { return GetPixel(pt.x, pt.y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF SetPixel(POINT pt, COLORREF color) { return SetPixel(pt.x, pt.y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_hDC, x, y, color); }
    // `src` may be null for raster operations that use no source, such as PATCOPY.
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, w, h, SafeHdc(src), sx, sy, rop);
    }
    // Source and destination sizes are separate. When they differ, the mode set with
    // SetStretchBltMode decides how pixels are combined or dropped.
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, w, h, SafeHdc(src), sx, sy, sw, sh, rop);
    }
    BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend) {
        return ::AlphaBlend(m_hDC, x, y, w, h, SafeHdc(src), sx, sy, sw, sh, blend);
    }

    // Text
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
        return ::DrawText(m_hDC, text, count, rect, format);
    }
    // Passes the byte length along, so GDI need not search for the terminating zero.
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return ::DrawText(m_hDC, text, text.GetLength(), rect, format);
    }
    BOOL TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    // `dx` gives the distance from each character to the next; null selects the font's own
    // spacing. `rect` matters only with the opaque or clipped options.
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT* dx) {
        return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
    }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // Output and attribute DC are one here, so the GetOutput members can simply call their plain
    // counterparts.
    CSize GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
    BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const { return GetTextMetrics(metrics); }
    // `count` is the capacity of `face`, including room for the terminating zero.
    int GetTextFace(int count, LPTSTR face) const { return ::GetTextFace(m_hDC, count, face); }

    // Clipping
    int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, HRGN(SafeHandle(rgn))); }
    // `mode` says how the region combines with the current clipping, for example RGN_AND to narrow
    // it. A null region is meant for RGN_COPY, which removes the clipping.
    int SelectClipRgn(CRgn* rgn, int mode) { return ::ExtSelectClipRgn(m_hDC, HRGN(SafeHandle(rgn)), mode); }
    int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
    int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    // Clipping only shrinks through this call; to widen it again, restore a saved state or select
    // another region.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT pt) const { return PtVisible(pt.x, pt.y); }

    // Decorations
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT pt, HICON icon) { return DrawIcon(pt.x, pt.y, icon); }

private:
    // Set by FromHandle on the wrappers it creates. It stops the destructor from deleting a DC
    // that belongs to someone else and keeps Attach from entering the wrapper in the permanent
    // map.
    bool temporary_ = false;
    friend void DeleteTempDrawingObjects();
};

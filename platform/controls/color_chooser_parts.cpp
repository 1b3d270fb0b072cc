/*
 * Implements the windows inside the colour chooser: the swatch grids, the hue-saturation spectrum,
 * the luminance bar and the preview. They keep no colour of their own: each reads the parent
 * dialog's ChooserState when it paints, and a mouse, keyboard or assistive pick goes back through
 * ChooseRgb or ChooseHls, which update the state and the fields and invalidate what must be
 * redrawn. They therefore work only as direct children of the dialog, and their classes must be
 * registered before it is created. Painting and picking share the same mapping functions, so a
 * pixel shows the value that a click on it picks.
 */
#include "platform/controls/color_chooser_parts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/gdi/device.h"
#include "platform/user/accessibility.h"

namespace controls {
namespace {

// Sets both the layout and the step of the up and down arrows; the number of rows follows from the
// count of colours.
constexpr int kGridColumns = 8;

// ---- Mapping -------------------------------------------------------------------------------------------

int Span(int size) { return std::max(1, size - 1); }

// The spectrum and the luminance bar to assistive tools: sliders over hue and over luminance (the spectrum's
// other axis, saturation, is read in the fields beside it). A value set from there is picked as a drag would.
LRESULT AccessiblePicker(HWND part, bool spectrum, user::a11y::Query& q) {
    namespace bits = host::a11y;
    // Part 0 is the control itself. A picker has no inner parts, so a query about any other is
    // refused.
    ChooserState* s = ChooserOf(part);
    if (!s || q.part != 0) return FALSE;
    if (q.ask == user::a11y::Query::Ask::Describe) {
        bits::Node& node = *q.node;
        user::a11y::DescribeByDefault(part, node);
        node.role = bits::Role::Slider;
        node.name = spectrum ? "Hue" : "Luminance";
        node.states |= bits::Focusable | (spectrum ? bits::Horizontal : bits::Vertical);
        node.interfaces |= bits::HasValue;
        node.value = spectrum ? bits::Value{0, double(kHlsMax - 1), double(s->hls.hue), 1}
                              : bits::Value{0, double(kHlsMax), double(s->hls.lum), 1};
        return TRUE;
    }
    // The comparison with itself fails for NaN, which neither the clamp nor the conversion to int
    // could handle.
    if (q.ask != user::a11y::Query::Ask::SetValue || !(q.value == q.value)) return FALSE;
    Hls hls = s->hls;
    // Clamped first, then rounded to the nearest step: 41.6 becomes 42.
    const int value = int(std::clamp(q.value, 0.0, double(spectrum ? kHlsMax - 1 : kHlsMax)) + 0.5);
    (spectrum ? hls.hue : hls.lum) = value;
    ChooseHls(GetParent(part), hls);
    q.done = true;
    return TRUE;
}

// What the grids, the spectrum and the luminance bar answer alike: each paints its whole area, takes the arrow
// keys, and repaints when the focus or the keyboard cues change. nullopt for any other message.
std::optional<LRESULT> PartMessage(HWND part, UINT message, WPARAM wParam, LPARAM lParam) {
    // An empty result means the caller should handle the message itself; it has to differ from 0,
    // which is a valid answer.
    switch (message) {
        // Says the background is done, which avoids a flash of the class background before each
        // part paints its whole area.
        case WM_ERASEBKGND:
            return 1;
        // Without this the dialog manager would take the arrow keys to move the focus between
        // controls.
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_UPDATEUISTATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return FocusAndCueMessage(part, nullptr, message, wParam, lParam);
        default:
            return std::nullopt;
    }
}

}  // namespace

// Hue runs left to right and saturation bottom to top. In a client 101 pixels wide, Span is 100,
// so hue 0 lands on the left edge and hue kHlsMax - 1 exactly 100 pixels further, on the last
// column.
POINT SpectrumPoint(RECT client, Hls hls) {
    const int w = client.right - client.left, h = client.bottom - client.top;
    return {client.left + hls.hue * Span(w) / (kHlsMax - 1), client.top + (kHlsMax - hls.sat) * Span(h) / kHlsMax};
}

// The inverse of SpectrumPoint. The clamp lets a drag outside the area hold at the nearest edge,
// and adding half the divisor rounds to the nearest value. With a height of 101, y = 0 gives
// saturation kHlsMax and y = 100 gives 0. `lum` is passed through unchanged.
Hls SpectrumValue(RECT client, POINT p, int lum) {
    const int w = client.right - client.left, h = client.bottom - client.top;
    const int x = std::clamp<int>(p.x - client.left, 0, Span(w)), y = std::clamp<int>(p.y - client.top, 0, Span(h));
    return {(x * (kHlsMax - 1) + Span(w) / 2) / Span(w), lum, kHlsMax - (y * kHlsMax + Span(h) / 2) / Span(h)};
}

// Full luminance is at the top row and 0 at the bottom one. LuminanceValue is the inverse.
int LuminanceY(RECT client, int lum) {
    return client.top + (kHlsMax - lum) * Span(client.bottom - client.top) / kHlsMax;
}

// A `y` above the bar gives kHlsMax and one below it gives 0, so a captured drag may leave the
// bar.
int LuminanceValue(RECT client, int y) {
    const int h = Span(client.bottom - client.top);
    const int offset = std::clamp<int>(y - client.top, 0, h);
    return kHlsMax - (offset * kHlsMax + h / 2) / h;
}

namespace {

HWND DialogOf(HWND part) { return GetParent(part); }

// The dotted frame of a focused part, while the keyboard cues show.
void FocusFrame(HWND part, HDC dc, RECT rc) {
    // The text and background colours are set afterwards so that the dots don't depend on what
    // earlier painting left in the DC.
    if (!ShowsFocusCue(part)) return;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &rc);
}

// ---- Colour grids --------------------------------------------------------------------------------------

struct GridView {
    // A borrowed view of one grid's colours, good for the current message. `selected` points into
    // the chooser state, so writing through it changes the selection itself. Without a state the
    // view is empty: null pointers and a count of 0.
    const COLORREF* colors = nullptr;
    int count = 0;
    int* selected = nullptr;
};

// Any grid other than the basic one is taken to show the custom colours.
GridView ViewOf(HWND grid) {
    ChooserState* s = ChooserOf(grid);
    if (!s) return {};
    if (GetDlgCtrlID(grid) == kIdBasicGrid) return {BasicColors().data(), int(BasicColors().size()), &s->basicSelected};
    return {s->custom.data(), int(s->custom.size()), &s->customSelected};
}

// Cells have whole-pixel sizes, so a remainder stays unused at the right and bottom: a width of
// 100 gives 8 cells of 12 and leaves 4 pixels over. Rows round up, so 16 colours make 2 rows, and
// the minimum of 1 keeps an empty grid from dividing by zero.
RECT CellRect(HWND grid, int index, int count) {
    RECT rc;
    GetClientRect(grid, &rc);
    const int rows = std::max(1, (count + kGridColumns - 1) / kGridColumns);
    const int col = index % kGridColumns, row = index / kGridColumns;
    const int w = rc.right / kGridColumns, h = rc.bottom / rows;
    return {col * w, row * h, col * w + w, row * h + h};
}

// Tests the same rectangles that PaintGrid draws. A point in the unused remainder is in no cell
// and gives -1.
int CellAt(HWND grid, POINT p, int count) {
    for (int i = 0; i < count; ++i) {
        const RECT cell = CellRect(grid, i, count);
        if (PtInRect(&cell, p)) return i;
    }
    return -1;
}

// The single way a cell is chosen, by mouse, keyboard or assistive tool. An index out of range is
// ignored, so callers can pass on the -1 from CellAt.
void PickCell(HWND grid, int index) {
    const GridView view = ViewOf(grid);
    if (!view.colors || index < 0 || index >= view.count) return;
    const HWND dialog = DialogOf(grid);
    ChooseRgb(dialog, view.colors[index]);
    // Picking in one grid clears the choice in the other.
    if (ChooserState* s = ChooserOf(grid)) {
        // Read before both selections are cleared, since the announcement needs the cell that was
        // left. The write below must come after the clearing, which would otherwise undo it.
        const int before = *ViewOf(grid).selected;
        s->basicSelected = s->customSelected = -1;
        *ViewOf(grid).selected = index;
        // Picking the selected cell again announces nothing. Cells are parts numbered from 1 to
        // assistive tools, hence the + 1 on each index; part 0 is the grid.
        if (before != index && user::a11y::Listening()) {
            if (before >= 0) user::a11y::AnnounceState(grid, host::a11y::Selected, false, before + 1);
            user::a11y::AnnounceState(grid, host::a11y::Selected, true, index + 1);
            user::a11y::AnnounceSelection(grid);
        }
    }
    // Both grids are redrawn because the old selection may have been in the other one.
    InvalidateRect(GetDlgItem(dialog, kIdBasicGrid), nullptr, TRUE);
    InvalidateRect(GetDlgItem(dialog, kIdCustomGrid), nullptr, TRUE);
}

void PaintGrid(HWND grid) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(grid, &ps);
    RECT rc;
    GetClientRect(grid, &rc);
    // Needed because WM_ERASEBKGND is answered without erasing: the gaps between swatches and an
    // old selection outline would otherwise remain.
    FillSys(dc, rc, COLOR_3DFACE);
    const GridView view = ViewOf(grid);
    const bool focused = GetFocus() == grid;
    for (int i = 0; i < view.count; ++i) {
        RECT cell = CellRect(grid, i, view.count);
        const bool selected = view.selected && *view.selected == i;
        RECT swatch = cell;
        // The swatch is inset by 3 and the outline by 1, so the selection frame lies around the
        // swatch without covering it.
        InflateRect(&swatch, -3, -3);
        if (selected) {
            RECT outline = cell;
            InflateRect(&outline, -1, -1);
            FrameSolid(dc, outline, RGB(0, 0, 0));
        }
        DrawSunken(dc, swatch);
        FillSolid(dc, swatch, view.colors[i]);
        // With nothing selected the focus frame goes on the first cell, which is also where
        // WM_KEYDOWN starts counting from.
        if (focused && (selected || (view.selected && *view.selected < 0 && i == 0))) FocusFrame(grid, dc, cell);
    }
    EndPaint(grid, &ps);
}

// RGB(255, 128, 0) reads "red 255, green 128, blue 0".
std::string ColorName(COLORREF c) {
    return "red " + std::to_string(GetRValue(c)) + ", green " + std::to_string(GetGValue(c)) + ", blue " +
           std::to_string(GetBValue(c));
}

// A table of selectable swatches, each named by its colour; one chosen from assistive tools is picked as a
// click picks it.
LRESULT AccessibleGrid(HWND grid, user::a11y::Query& q) {
    namespace bits = host::a11y;
    using Ask = user::a11y::Query::Ask;
    const GridView view = ViewOf(grid);
    switch (q.ask) {
        case Ask::Describe: {
            bits::Node& node = *q.node;
            if (q.part == 0) {
                user::a11y::DescribeSelectable(grid, node, bits::Role::Table, view.count);
                // Named by the heading above it, which the label rule would give the spectrum beside it.
                const int label = GetDlgCtrlID(grid) == kIdBasicGrid ? kIdBasicLabel : kIdCustomLabel;
                node.name = user::a11y::WithoutMnemonic(user::WindowText(GetDlgItem(DialogOf(grid), label)));
                return TRUE;
            }
            // Parts run from 1 to the count, so cell i is part i + 1.
            if (q.part > view.count || !view.colors) return FALSE;
            node.role = bits::Role::TableCell;
            node.name = ColorName(view.colors[q.part - 1]);
            node.states |= bits::Selectable;
            if (view.selected && *view.selected == q.part - 1) node.states |= bits::Selected;
            node.extents = CellRect(grid, q.part - 1, view.count);
            q.done = true;
            return TRUE;
        }
        case Ask::SelectChild:
            // Here the index counts from 0, unlike the part numbers, so it goes to PickCell as it
            // is.
            if (q.index < 0 || q.index >= view.count) return FALSE;
            PickCell(grid, q.index);
            q.done = true;
            return TRUE;
        case Ask::PartAt:
            // A miss gives -1 + 1 = 0, which stands for the grid itself.
            q.index = CellAt(grid, q.point, view.count) + 1;
            q.done = true;
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT CALLBACK GridProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam) {
    // The shared answers come first; an empty result leaves the message to the switch below.
    if (const std::optional<LRESULT> answer = PartMessage(grid, message, wParam, lParam)) return *answer;
    switch (message) {
        case WM_GETOBJECT:
            if (user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam)) return AccessibleGrid(grid, *q);
            return 0;
        case WM_PAINT:
            PaintGrid(grid);
            return 0;
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click;
        // handled alike, fast clicks on different cells all count.
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != grid) SetFocus(grid);
            const int hit = CellAt(grid, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, ViewOf(grid).count);
            PickCell(grid, hit);
            return 0;
        }
        case WM_KEYDOWN: {
            const GridView view = ViewOf(grid);
            if (!view.selected || view.count == 0) return 0;
            // With nothing selected, moving starts from cell 0: Space picks cell 0 and Right picks
            // cell 1.
            const int cur = std::max(0, *view.selected);
            int next = cur;
            switch (wParam) {
                case VK_LEFT:
                    next = cur - 1;
                    break;
                case VK_RIGHT:
                    next = cur + 1;
                    break;
                case VK_UP:
                    next = cur - kGridColumns;
                    break;
                case VK_DOWN:
                    next = cur + kGridColumns;
                    break;
                case VK_SPACE:
                    next = cur;
                    break;
                default:
                    return DefWindowProc(grid, message, wParam, lParam);
            }
            // Wraps at both ends. The remainder of a negative number is negative in C++, so the
            // count is added before the second remainder: among 16 cells, Up from 2 gives -6, then
            // 10, the same column in the last row. Right from 7 goes on to 8, the start of the
            // next row.
            next = (next % view.count + view.count) % view.count;
            PickCell(grid, next);
            return 0;
        }
    }
    return DefWindowProc(grid, message, wParam, lParam);
}

// ---- Spectrum ------------------------------------------------------------------------------------------

RECT InnerOf(HWND part) {
    // The area inside a 2-pixel frame, so that picks are measured from the coloured pixels rather
    // than from the window's edge.
    RECT rc;
    GetClientRect(part, &rc);
    InflateRect(&rc, -2, -2);
    return rc;
}

void PaintSpectrum(HWND spectrum) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(spectrum, &ps);
    RECT rc;
    GetClientRect(spectrum, &rc);
    DrawSunken(dc, rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w > 0 && h > 0) {
        std::vector<COLORREF> pixels(std::size_t(w) * std::size_t(h));
        // Every pixel goes through SpectrumValue, as a click does. The picture is computed at
        // middle luminance whatever the current one is, so the hues stay visible even when the
        // chosen colour is black.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Hls hls = SpectrumValue({0, 0, w, h}, {x, y}, kHlsMax / 2);
                pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = HlsToRgb(hls);
            }
        // The old bitmap has to be selected back before the clean-up, because a bitmap can't be
        // deleted while a DC holds it.
        const HBITMAP picture = gdi::CreateColorBitmap(w, h, pixels);
        HDC mem = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(mem, picture);
        BitBlt(dc, rc.left, rc.top, w, h, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(picture);
    }
    if (ChooserState* s = ChooserOf(spectrum)) {
        // A cross with an open centre marks the hue and saturation.
        const POINT at = SpectrumPoint(rc, s->hls);
        const COLORREF black = RGB(0, 0, 0);
        // Near an edge the arms of the cross would run over the frame, so they are clipped. The DC
        // is restored before the focus frame, which lies outside that clip.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
        // Each arm is 6 pixels long and 3 thick and starts 4 pixels from the marked point, which
        // leaves a 7-pixel gap where the chosen spot shows through. Right and bottom edges are
        // exclusive, hence the uneven offsets.
        FillSolid(dc, {at.x - 9, at.y - 1, at.x - 3, at.y + 2}, black);
        FillSolid(dc, {at.x + 4, at.y - 1, at.x + 10, at.y + 2}, black);
        FillSolid(dc, {at.x - 1, at.y - 9, at.x + 2, at.y - 3}, black);
        FillSolid(dc, {at.x - 1, at.y + 4, at.x + 2, at.y + 10}, black);
        RestoreDC(dc, saved);
    }
    if (GetFocus() == spectrum) {
        RECT focus;
        GetClientRect(spectrum, &focus);
        FocusFrame(spectrum, dc, focus);
    }
    EndPaint(spectrum, &ps);
}

void SpectrumPick(HWND spectrum, POINT p) {
    ChooserState* s = ChooserOf(spectrum);
    if (!s) return;
    // At full black or white the spectrum would change nothing, so a pick there starts from mid luminance.
    const int lum = (s->hls.lum == 0 || s->hls.lum == kHlsMax) ? kHlsMax / 2 : s->hls.lum;
    // Measured in the inner area; a point outside it is clamped to the nearest edge.
    ChooseHls(DialogOf(spectrum), SpectrumValue(InnerOf(spectrum), p, lum));
}

LRESULT CALLBACK SpectrumProc(HWND spectrum, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> answer = PartMessage(spectrum, message, wParam, lParam)) return *answer;
    // Holds a position for the mouse messages alone; for the others lParam means something else
    // and `p` goes unused.
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_GETOBJECT:
            if (user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam)) return AccessiblePicker(spectrum, true, *q);
            return 0;
        case WM_PAINT:
            PaintSpectrum(spectrum);
            return 0;
        case WM_LBUTTONDOWN:
            if (GetFocus() != spectrum) SetFocus(spectrum);
            // The capture keeps the moves and the release coming when the cursor leaves the
            // window, and it also marks a drag: WM_MOUSEMOVE without it picks nothing.
            SetCapture(spectrum);
            SpectrumPick(spectrum, p);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == spectrum) SpectrumPick(spectrum, p);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == spectrum) ReleaseCapture();
            return 0;
        case WM_KEYDOWN: {
            ChooserState* s = ChooserOf(spectrum);
            if (!s) return 0;
            Hls hls = s->hls;
            switch (wParam) {
                // The arrows move by one step and stop at the ends; hue does not wrap from the
                // last value to 0.
                case VK_LEFT:
                    hls.hue = std::max(0, hls.hue - 1);
                    break;
                case VK_RIGHT:
                    hls.hue = std::min(kHlsMax - 1, hls.hue + 1);
                    break;
                case VK_UP:
                    hls.sat = std::min(kHlsMax, hls.sat + 1);
                    break;
                case VK_DOWN:
                    hls.sat = std::max(0, hls.sat - 1);
                    break;
                default:
                    return DefWindowProc(spectrum, message, wParam, lParam);
            }
            ChooseHls(DialogOf(spectrum), hls);
            return 0;
        }
    }
    return DefWindowProc(spectrum, message, wParam, lParam);
}

// ---- Luminance bar -------------------------------------------------------------------------------------

constexpr int kPointerRoom = 8;  // right of the bar, for the pointer

// The coloured bar without the strip at its right that holds the pointer. Painting and picking
// both start from it.
RECT BarRect(HWND bar) {
    RECT rc;
    GetClientRect(bar, &rc);
    rc.right -= kPointerRoom;
    return rc;
}

void PaintLuminance(HWND bar) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    RECT client;
    GetClientRect(bar, &client);
    FillSys(dc, client, COLOR_3DFACE);
    RECT rc = BarRect(bar);
    DrawSunken(dc, rc);
    ChooserState* s = ChooserOf(bar);
    // Without a state the bar is still drawn, from a default value, but gets no pointer.
    const Hls base = s ? s->hls : Hls{};
    // Each row shows the current hue and saturation at that row's own luminance, so the bar must
    // be repainted whenever either changes; ShowValues sees to that.
    for (int y = rc.top; y < rc.bottom; ++y) {
        const COLORREF c = HlsToRgb({base.hue, LuminanceValue(rc, y), base.sat});
        FillSolid(dc, {rc.left, y, rc.right, y + 1}, c);
    }
    if (s) {
        const int y = LuminanceY(rc, s->hls.lum);
        // Draws a triangle pointing left at the bar, one column at a time: the columns are 1, 3,
        // 5, 7 and 9 pixels high, centred on the row of the current luminance.
        for (int i = 0; i < 5; ++i) FillSolid(dc, {rc.right + 2 + i, y - i, rc.right + 3 + i, y + i + 1}, RGB(0, 0, 0));
    }
    if (GetFocus() == bar) FocusFrame(bar, dc, client);
    EndPaint(bar, &ps);
}

// The horizontal position doesn't matter, so a press on the pointer strip works as well. Hue and
// saturation are carried over unchanged.
void LuminancePick(HWND bar, int y) {
    ChooserState* s = ChooserOf(bar);
    if (!s) return;
    RECT rc = BarRect(bar);
    InflateRect(&rc, -2, -2);
    ChooseHls(DialogOf(bar), {s->hls.hue, LuminanceValue(rc, y), s->hls.sat});
}

LRESULT CALLBACK LuminanceProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> answer = PartMessage(bar, message, wParam, lParam)) return *answer;
    switch (message) {
        case WM_GETOBJECT:
            if (user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam)) return AccessiblePicker(bar, false, *q);
            return 0;
        case WM_PAINT:
            PaintLuminance(bar);
            return 0;
        case WM_LBUTTONDOWN:
            if (GetFocus() != bar) SetFocus(bar);
            SetCapture(bar);
            LuminancePick(bar, GET_Y_LPARAM(lParam));
            return 0;
        // Moves count only while the button press holds the capture, as in the spectrum.
        case WM_MOUSEMOVE:
            if (GetCapture() == bar) LuminancePick(bar, GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == bar) ReleaseCapture();
            return 0;
        case WM_KEYDOWN: {
            ChooserState* s = ChooserOf(bar);
            if (!s) return 0;
            Hls hls = s->hls;
            // Up and Down step by 1, Page Up and Page Down by 10, all stopping at the ends: Page
            // Up from kHlsMax - 4 gives kHlsMax. Any other key goes to the default handling.
            if (wParam == WPARAM(VK_UP)) hls.lum = std::min(kHlsMax, hls.lum + 1);
            else if (wParam == WPARAM(VK_DOWN)) hls.lum = std::max(0, hls.lum - 1);
            else if (wParam == WPARAM(VK_PRIOR)) hls.lum = std::min(kHlsMax, hls.lum + 10);
            else if (wParam == WPARAM(VK_NEXT)) hls.lum = std::max(0, hls.lum - 10);
            else return DefWindowProc(bar, message, wParam, lParam);
            ChooseHls(DialogOf(bar), hls);
            return 0;
        }
    }
    return DefWindowProc(bar, message, wParam, lParam);
}

// ---- Preview -------------------------------------------------------------------------------------------

LRESULT CALLBACK PreviewProc(HWND preview, UINT message, WPARAM wParam, LPARAM lParam) {
    // The preview takes neither focus nor keys, so it skips PartMessage and answers this one
    // itself.
    if (message == WM_ERASEBKGND) return 1;
    if (message != WM_PAINT) return DefWindowProc(preview, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(preview, &ps);
    RECT rc;
    GetClientRect(preview, &rc);
    DrawSunken(dc, rc);
    // Nothing here watches for changes; ShowValues invalidates the preview whenever the colour
    // does change.
    const ChooserState* s = ChooserOf(preview);
    // Left the colour, right its solid form: the same here, every colour being solid.
    FillSolid(dc, rc, s ? s->color : RGB(0, 0, 0));
    EndPaint(preview, &ps);
    return 0;
}

void RegisterPart(LPCTSTR name, WNDPROC proc) {
    WNDCLASS existing{};
    // Makes repeated calls harmless: a class registered by an earlier ChooseColor is kept.
    if (GetClassInfo(nullptr, name, &existing)) return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

}  // namespace

// Called by ChooseColor ahead of the dialog, because creating a control of an unregistered class
// fails.
void RegisterChooserPartClasses() {
    RegisterPart(ORVEL_COLOR_GRID, GridProc);
    RegisterPart(ORVEL_COLOR_SPECTRUM, SpectrumProc);
    RegisterPart(ORVEL_COLOR_LUMINANCE, LuminanceProc);
    RegisterPart(ORVEL_COLOR_PREVIEW, PreviewProc);
}

}  // namespace controls

/*
 * Supplies the steps control procedures have in common: registering a class, reporting to the
 * parent, answering routine messages and drawing classic shapes. The message helpers return a
 * value once they have dealt with a message, and nullopt when the caller must go on handling it.
 * Nothing is stored here: the font and focus flag belong to the caller and are changed through the
 * reference or pointer passed in. A change only invalidates the window, so the new look appears
 * when the control next paints.
 */
#include "platform/controls/control_support.h"

#include <algorithm>

namespace controls {

BOOL RegisterControlClass(LPCTSTR name, WNDPROC proc, UINT classStyle, LPCTSTR cursor) {
    // Fields not set below stay zero, the background brush among them, so a control has to fill
    // its own background.
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

void NotifyCommand(HWND control, UINT code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), int(code)), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code) {
    const HWND parent = GetParent(control);
    if (!parent) return 0;
    // The header lives on this stack frame, so the parent may use it only until SendMessage
    // returns.
    NMHDR header{control, UINT_PTR(GetDlgCtrlID(control)), code};
    return SendMessage(parent, WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

bool ShowsFocusCue(HWND control) { return !(::SendMessage(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS); }

UINT MnemonicFormat(HWND control) {
    return (::SendMessage(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0;
}

Cues CuesOf(HWND control) {
    const LRESULT hidden = ::SendMessage(control, WM_QUERYUISTATE, 0, 0);
    // The state bits say what is hidden, so a zero answer means both cues are shown.
    return Cues{.showFocus = !(hidden & UISF_HIDEFOCUS),
                .mnemonicFormat = (hidden & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0u};
}

LRESULT RepaintForCues(HWND control, WPARAM wParam, LPARAM lParam) {
    ::InvalidateRect(control, nullptr, TRUE);
    return ::DefWindowProc(control, WM_UPDATEUISTATE, wParam, lParam);
}

bool ControlKeyDown() { return GetKeyState(VK_CONTROL) < 0; }
bool ShiftKeyDown() { return GetKeyState(VK_SHIFT) < 0; }

HFONT DefaultControlFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

std::optional<LRESULT> FocusAndCueMessage(HWND control, bool* focused, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_UPDATEUISTATE:
            return RepaintForCues(control, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (focused != nullptr) *focused = message == WM_SETFOCUS;
            ::InvalidateRect(control, nullptr, TRUE);
            return 0;
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> FontAndTextMessage(HWND control, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            font = reinterpret_cast<HFONT>(wParam);
            if (lParam) ::InvalidateRect(control, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font);
        case WM_SETTEXT: {
            // The default procedure stores the new text first; the repaint then draws from it.
            const LRESULT r = ::DefWindowProc(control, message, wParam, lParam);
            ::InvalidateRect(control, nullptr, TRUE);
            return r;
        }
        default:
            return std::nullopt;
    }
}

void FillSolid(HDC dc, const RECT& rc, COLORREF color) {
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

void FillSys(HDC dc, const RECT& rc, int sysColor) { FillSolid(dc, rc, GetSysColor(sysColor)); }

void DrawRaised(HDC dc, RECT& rc) { DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT | BF_ADJUST); }

void DrawSunken(HDC dc, RECT& rc) { DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST); }

void FrameSolid(HDC dc, const RECT& rc, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rc, brush);
    DeleteObject(brush);
}

void DrawArrowGlyph(HDC dc, const RECT& rc, bool up, COLORREF color) {
    // Setting the low bit keeps the width odd, so the tip is one pixel: a box 8 wide gives 4, then
    // 5, and 3 rows. Very narrow boxes still get 1.
    const int width = std::max(1, std::min(7, int(rc.right - rc.left) - 4) | 1);
    const int rows = (width + 1) / 2;
    const int cx = (rc.left + rc.right) / 2;
    const int top = (rc.top + rc.bottom - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        // Pointing down, the widest row comes first: with 3 rows the halves run 2, 1, 0, drawing
        // 5, 3 and 1 pixels.
        const int half = up ? i : rows - 1 - i;
        FillSolid(dc, {cx - half, top + i, cx + half + 1, top + i + 1}, color);
    }
}

SIZE TextSize(HDC dc, std::string_view text) {
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.data(), int(text.size()), &size);
    // Empty text still reports the font's line height, with zero width.
    if (text.empty()) {
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

int FontHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font ? font : DefaultControlFont());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The font must leave the DC before the DC is deleted; it is not deleted here, as it is the
    // caller's or a stock object.
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight > 0 ? int(tm.tmHeight) : 13;
}

}  // namespace controls

// The Static window procedure: labels with the mnemonic prefix, icons, bitmaps, and simple frames and rectangles.
#include "platform/controls/static.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/controls/control_support.h"
#include "platform/user/accessibility.h"
#include "platform/user/user.h"

namespace {

// Per-window state. The handles start null and stay so until the window's text or a message
// supplies them. The font and the icon belong to whoever gave them; only the bitmap can belong to
// the control.
struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
    bool ownsBitmap = false;  // loaded from the template's text, so freed with the window
};

// Read from the window at each use, not cached, so a style changed after creation counts from the
// next message on.
DWORD StyleOf(HWND h) { return DWORD(::GetWindowLongPtr(h, GWL_STYLE)); }
// The type is one number, not a set of flags, so compare it with ==. SS_ICON (3), for one,
// contains the bits of both SS_CENTER (1) and SS_RIGHT (2).
DWORD TypeOf(HWND h) { return StyleOf(h) & SS_TYPEMASK; }

// "#198" or "198" names a resource by number; anything else names nothing here.
UINT ResourceIdOf(const char* text) {
    if (!text) return 0;
    if (*text == '#') ++text;
    // strtoul would skip leading blanks and take a sign, so the first character must already be a
    // digit.
    if (*text < '0' || *text > '9') return 0;
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 10);
    // The number must fill the whole string and fit 16 bits: "#198" gives 198, while "198x", "0"
    // and "70000" give 0, which callers read as "no resource".
    return (*end == '\0' && id > 0 && id <= 0xFFFF) ? UINT(id) : 0;
}

// An image static takes the size of its image.
void FitToImage(HWND h, int width, int height) {
    // With this style the window keeps its size, and Paint centres a bitmap inside it instead.
    if (StyleOf(h) & SS_CENTERIMAGE) return;
    ::SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Called after each change of image. An icon static takes the system icon size, whatever the
// icon's own; a bitmap static takes the bitmap's. With no image, or an image of the other kind,
// the window is left alone.
void FitToCurrentImage(HWND h, const StaticState& s) {
    if (TypeOf(h) == SS_ICON && s.icon) {
        FitToImage(h, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    } else if (TypeOf(h) == SS_BITMAP && s.bitmap) {
        BITMAP bm{};
        if (::GetObject(s.bitmap, sizeof(bm), &bm)) FitToImage(h, bm.bmWidth, bm.bmHeight);
    }
}

// Turns the style into DrawText flags: the type picks alignment and wrapping, then the separate
// style bits adjust that choice.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            format |= DT_LEFT | DT_SINGLELINE;
            break;
        default:
            format |= DT_LEFT | DT_WORDBREAK;
            break;
    }
    // DT_VCENTER works only on single-line text, so word wrap has to go. SS_CENTER with
    // SS_CENTERIMAGE ends up as one line centred both ways.
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    return format;
}

// Draws with the text colour already in the DC, which Paint has let the parent choose, so nothing
// here may reset it for an enabled window.
void PaintText(HWND h, HDC dc, const StaticState& s, const RECT& client) {
    const std::string text = user::WindowText(h);
    if (text.empty()) return;
    const HGDIOBJ oldFont = ::SelectObject(dc, s.font ? s.font : controls::DefaultControlFont());
    const UINT format = TextFormat(StyleOf(h)) | controls::MnemonicFormat(h);
    ::SetBkMode(dc, TRANSPARENT);
    RECT rc = client;
    if (!::IsWindowEnabled(h)) {
        // Embossed, as disabled text is everywhere.
        const COLORREF color = ::GetTextColor(dc);
        RECT shifted = rc;
        // The highlight copy goes one pixel right and down and is drawn first, so that the grey
        // text lands on top of it. The parent's colour is put back afterwards.
        OffsetRect(&shifted, 1, 1);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawText(dc, text.c_str(), int(text.size()), &shifted, format);
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        ::DrawText(dc, text.c_str(), int(text.size()), &rc, format);
        ::SetTextColor(dc, color);
    } else {
        ::DrawText(dc, text.c_str(), int(text.size()), &rc, format);
    }
    ::SelectObject(dc, oldFont);
}

// The parent is asked first, since its answer to WM_CTLCOLORSTATIC both returns the background
// brush and may set the DC's colours. The brush is only borrowed and is not deleted here.
void Paint(HWND h, HDC dc, const StaticState& s) {
    RECT client{};
    ::GetClientRect(h, &client);
    HWND parent = ::GetParent(h);
    HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(::SendMessage(
                                parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)))
                          : nullptr;
    // Without a parent, or when it returns no brush, the system colours stand in. A system colour
    // brush must not be deleted either.
    if (!brush) {
        brush = ::GetSysColorBrush(COLOR_BTNFACE);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    }
    // Rectangles, frames and etched lines are complete in themselves and return before the
    // background fill. Icons, bitmaps and text go on to it.
    switch (TypeOf(h)) {
        case SS_BLACKRECT:
            controls::FillSys(dc, client, COLOR_WINDOWFRAME);
            return;
        case SS_GRAYRECT:
            controls::FillSys(dc, client, COLOR_BTNSHADOW);
            return;
        case SS_WHITERECT:
            controls::FillSys(dc, client, COLOR_WINDOW);
            return;
        case SS_BLACKFRAME:
            controls::FrameSolid(dc, client, ::GetSysColor(COLOR_WINDOWFRAME));
            return;
        case SS_GRAYFRAME:
            controls::FrameSolid(dc, client, ::GetSysColor(COLOR_BTNSHADOW));
            return;
        case SS_WHITEFRAME:
            controls::FrameSolid(dc, client, ::GetSysColor(COLOR_WINDOW));
            return;
        case SS_ETCHEDFRAME:
            ::DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
            return;
        case SS_ETCHEDHORZ:
            ::DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP);
            return;
        case SS_ETCHEDVERT:
            ::DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT);
            return;
        default:
            break;
    }
    ::FillRect(dc, &client, brush);
    if (TypeOf(h) == SS_ICON) {
        if (s.icon) ::DrawIcon(dc, 0, 0, s.icon);
        return;
    }
    if (TypeOf(h) == SS_BITMAP) {
        if (!s.bitmap) return;
        BITMAP bm{};
        if (!::GetObject(s.bitmap, sizeof(bm), &bm)) return;
        // BitBlt copies between DCs, so the bitmap is selected into a temporary memory DC. It must
        // be selected out again before that DC is deleted.
        HDC mem = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(mem, s.bitmap);
        int x = 0, y = 0;
        if (StyleOf(h) & SS_CENTERIMAGE) {
            // A bitmap larger than the window gets a negative offset and is cropped evenly: 32
            // pixels in a width of 20 start at -6, losing 6 on each side.
            x = (client.right - bm.bmWidth) / 2;
            y = (client.bottom - bm.bmHeight) / 2;
        }
        ::BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        return;
    }
    PaintText(h, dc, s, client);
}

// Deletes the bitmap only if the control loaded it. The handle itself stays in s.bitmap, so a
// caller that keeps using the state must store a new one, as STM_SETIMAGE does. Clearing the flag
// makes a second call do nothing.
void ReleaseOwnedBitmap(StaticState& s) {
    if (s.ownsBitmap && s.bitmap) ::DeleteObject(s.bitmap);
    s.ownsBitmap = false;
}

// A static with text is a label, read without its mnemonic marker (unless it shows none); the others are
// pictures, nameless unless their owner names them.
LRESULT Accessible(HWND h, user::a11y::Query& q) {
    // A static has no inner parts, so only a description of the control itself (part 0) is
    // answered.
    if (q.ask != user::a11y::Query::Ask::Describe || q.part != 0) return FALSE;
    host::a11y::Node& node = *q.node;
    const DWORD type = TypeOf(h);
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so one comparison covers all three.
    const bool text = type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    node.role = text ? host::a11y::Role::Label : host::a11y::Role::Picture;
    if (text) {
        const std::string caption = user::WindowText(h);
        node.name = (StyleOf(h) & SS_NOPREFIX) ? caption : user::a11y::WithoutMnemonic(caption);
    }
    return TRUE;
}

// Font and text messages go to the shared helper first; a value from it ends the matter, and an
// empty result falls through to the switch.
LRESULT StaticMessage(HWND h, StaticState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> answer = controls::FontAndTextMessage(h, s.font, message, wParam, lParam))
        return *answer;
    switch (message) {
        case WM_CREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // A window name may be a small integer in place of a pointer. That is tested before
            // the text is read, and such a name gives no id.
            const UINT id = cs && !IS_INTRESOURCE(cs->lpszName) ? ResourceIdOf(cs->lpszName) : 0;
            if (id && TypeOf(h) == SS_ICON) s.icon = ::LoadIcon(res::ModuleHandle(), MAKEINTRESOURCE(id));
            if (id && TypeOf(h) == SS_BITMAP) {
                s.bitmap = ::LoadBitmap(res::ModuleHandle(), MAKEINTRESOURCE(id));
                // Ownership is recorded only when the load succeeded. The icon above is never
                // marked as owned, so it is not destroyed here.
                s.ownsBitmap = s.bitmap != nullptr;
            }
            FitToCurrentImage(h, s);
            return 0;
        }
        case WM_NCDESTROY:
            // This is the last message a window receives, so no later paint can need the bitmap.
            ReleaseOwnedBitmap(s);
            return ::DefWindowProc(h, message, wParam, lParam);
        case WM_UPDATEUISTATE:
            return controls::RepaintForCues(h, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_GETOBJECT:
            if (user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam)) return Accessible(h, *q);
            return 0;
        case WM_ENABLE:
            ::InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_ERASEBKGND:
            // TRUE tells the system that no erasing is needed. For text and images Paint fills the
            // client area itself, and erasing first would flicker.
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = ::BeginPaint(h, &ps);
            // EndPaint runs even without a DC, so that each BeginPaint is matched.
            if (dc) Paint(h, dc, s);
            ::EndPaint(h, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // Clicks reach the parent only if the static asked for them with SS_NOTIFY.
            if (StyleOf(h) & SS_NOTIFY) controls::NotifyCommand(h, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (StyleOf(h) & SS_NOTIFY) controls::NotifyCommand(h, STN_DBLCLK);
            return 0;
        // Returns the previous icon without destroying it, so the caller can free it if it owns
        // it.
        case STM_SETICON: {
            const LRESULT old = reinterpret_cast<LRESULT>(s.icon);
            s.icon = reinterpret_cast<HICON>(wParam);
            FitToCurrentImage(h, s);
            ::InvalidateRect(h, nullptr, TRUE);
            return old;
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(s.icon);
        case STM_SETIMAGE: {
            LRESULT old = 0;
            if (wParam == IMAGE_BITMAP) {
                // An owned bitmap is about to be deleted, so 0 is returned rather than a dead
                // handle. A bitmap set by the caller is handed back. The old value must be read
                // before the release.
                old = s.ownsBitmap ? 0 : reinterpret_cast<LRESULT>(s.bitmap);
                ReleaseOwnedBitmap(s);
                // The new bitmap stays the caller's: the release above has already cleared
                // ownsBitmap.
                s.bitmap = reinterpret_cast<HBITMAP>(lParam);
            } else if (wParam == IMAGE_ICON) {
                old = reinterpret_cast<LRESULT>(s.icon);
                s.icon = reinterpret_cast<HICON>(lParam);
            }
            FitToCurrentImage(h, s);
            ::InvalidateRect(h, nullptr, TRUE);
            return old;
        }
        case STM_GETIMAGE:
            // This may be a bitmap the control owns; the caller may use it but must not delete it.
            if (wParam == IMAGE_BITMAP) return reinterpret_cast<LRESULT>(s.bitmap);
            if (wParam == IMAGE_ICON) return reinterpret_cast<LRESULT>(s.icon);
            return 0;
        default:
            return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

// Ties the class to StaticMessage with a StaticState per window. CS_DBLCLKS is needed for
// WM_LBUTTONDBLCLK, and so for STN_DBLCLK, to arrive at all.
BOOL RegisterStaticClass() {
    using controls::Background;
    return controls::RegisterControlClass(
        WC_STATIC, controls::ControlProc<StaticState, StaticMessage, Background::ErasedByDefault>, CS_DBLCLKS);
}

// The classic look of the system buttons: raised push buttons with the default button's black frame, check
// boxes and radio buttons with their frame-control glyphs, group boxes, embossed text when disabled, and the
// dotted focus rectangle.
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/control_support.h"
#include "platform/user/user.h"

namespace controls {
namespace {

// Draws the button kinds that have a standard look. PaintButton selects the font, asks the parent
// for colours and passes the work to one of three painters, chosen by the kind and BS_PUSHLIKE.
// The painters place a caption in three steps: TextFormat turns style bits into alignment flags,
// TextBounds turns those into a rectangle, and DrawCaption draws from that rectangle's corner. The
// state comes in a ButtonPicture, while the caption and client area are read from the window;
// nothing is kept between calls.
constexpr int kGlyphSize = 13;
// Text therefore starts 13 + 4 = 17 pixels from the end where the glyph sits.
constexpr int kGlyphTextGap = 4;

DWORD TypeOf(DWORD style) { return style & BS_TYPEMASK; }
bool IsCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// Horizontal and vertical placement from the BS_ alignment bits, with the kind's own defaults.
UINT TextFormat(DWORD style, UINT horizontalDefault, UINT verticalDefault) {
    UINT format = 0;
    // BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so the mask gives four cases, and no
    // bit at all means the kind's default. BS_VCENTER combines BS_TOP and BS_BOTTOM in the same
    // way.
    switch (style & BS_CENTER) {
        case BS_LEFT:
            format |= DT_LEFT;
            break;
        case BS_RIGHT:
            format |= DT_RIGHT;
            break;
        case BS_CENTER:
            format |= DT_CENTER;
            break;
        default:
            format |= horizontalDefault;
            break;
    }
    switch (style & BS_VCENTER) {
        case BS_TOP:
            format |= DT_TOP;
            break;
        case BS_BOTTOM:
            format |= DT_BOTTOM;
            break;
        case BS_VCENTER:
            format |= DT_VCENTER;
            break;
        default:
            format |= verticalDefault;
            break;
    }
    return format;
}

// The rectangle that `text` takes inside `area` when drawn with `format`.
RECT TextBounds(HDC dc, const std::string& text, RECT area, UINT format) {
    // DT_CALCRECT measures without drawing. The vertical flags are removed and applied by hand
    // below, because DrawText honours them for single lines only and wrapped captions need them
    // too.
    RECT calc = area;
    ::DrawText(dc, text.c_str(), int(text.size()), &calc, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    const int w = calc.right - calc.left;
    const int hgt = calc.bottom - calc.top;
    RECT out = area;
    // In an area from 10 to 110, text 40 wide starts at 10 + (100 - 40) / 2 = 40 when centred and
    // at 110 - 40 = 70 when right-aligned. Centred text wider than the area sticks out on both
    // sides.
    if (format & DT_CENTER) out.left = area.left + (area.right - area.left - w) / 2;
    else if (format & DT_RIGHT) out.left = area.right - w;
    out.right = out.left + w;
    if (format & DT_VCENTER) out.top = area.top + (area.bottom - area.top - hgt) / 2;
    else if (format & DT_BOTTOM) out.top = area.bottom - hgt;
    out.bottom = out.top + hgt;
    return out;
}

// Draws the caption in `bounds` (from TextBounds); disabled text is embossed: a highlight copy one pixel down
// and right under the grey text.
void DrawCaption(HDC dc, const std::string& text, RECT bounds, UINT format, bool enabled, COLORREF color) {
    // The alignment is already in `bounds`, so applying it again isn't needed. DT_NOCLIP keeps the
    // shifted copy from being cut at the rectangle's edge.
    const UINT flags = (format & ~(DT_VCENTER | DT_BOTTOM | DT_RIGHT | DT_CENTER)) | DT_LEFT | DT_NOCLIP;
    ::SetBkMode(dc, TRANSPARENT);
    if (!enabled) {
        // The highlight goes first so that the grey text lands on top of it.
        RECT shifted = bounds;
        OffsetRect(&shifted, 1, 1);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawText(dc, text.c_str(), int(text.size()), &shifted, flags);
        color = ::GetSysColor(COLOR_GRAYTEXT);
    }
    ::SetTextColor(dc, color);
    ::DrawText(dc, text.c_str(), int(text.size()), &bounds, flags);
}

// Centres the image in `area`, moved by `shift` on both axes, and tells whether it drew one so the
// caller can fall back to the caption. The style bit and the handle are both needed: a bitmap set
// on a button without BS_BITMAP isn't shown.
bool DrawImage(HDC dc, const ButtonPicture& p, RECT area, int shift) {
    if ((p.style & BS_BITMAP) && p.bitmap) {
        BITMAP bm{};
        if (!::GetObject(p.bitmap, sizeof(bm), &bm)) return false;
        HDC mem = ::CreateCompatibleDC(dc);
        // The earlier object is kept to be selected back before the memory DC is deleted. The
        // bitmap belongs to whoever set it and is not deleted.
        HGDIOBJ old = ::SelectObject(mem, p.bitmap);
        // A bitmap 16 wide in an area 60 wide starts 22 pixels in, or 23 with a shift of 1.
        const int x = area.left + (area.right - area.left - bm.bmWidth) / 2 + shift;
        const int y = area.top + (area.bottom - area.top - bm.bmHeight) / 2 + shift;
        ::BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        return true;
    }
    if ((p.style & BS_ICON) && p.icon) {
        // DrawIcon draws at the system icon size whatever the icon's own size is, so that metric
        // is used for centring, on both axes.
        const int size = ::GetSystemMetrics(SM_CXICON);
        ::DrawIcon(dc, area.left + (area.right - area.left - size) / 2 + shift,
                   area.top + (area.bottom - area.top - size) / 2 + shift, p.icon);
        return true;
    }
    return false;
}

// A 50% dither of highlight and face: the classic fill of a push-like button that is checked.
void FillChecked(HDC dc, const RECT& rc) {
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The pattern follows the DC's coordinates and not the corner of `rc`: 0,0 gets the highlight,
    // 1,0 and 0,1 get the face colour.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) ::SetPixelV(dc, x, y, ((x + y) & 1) ? face : light);
}

void PaintPushButton(HWND h, HDC dc, const ButtonPicture& p, const RECT& client) {
    RECT rc = client;
    const DWORD type = TypeOf(p.style);
    const bool isDefault = type == BS_DEFPUSHBUTTON;
    // Matters for check and radio kinds drawn with BS_PUSHLIKE. The indeterminate state counts as
    // checked here.
    const bool checked = (IsCheckType(type) || IsRadioType(type)) && p.check != BST_UNCHECKED;
    FillSys(dc, rc, COLOR_BTNFACE);
    if (isDefault) {
        FrameSolid(dc, rc, ::GetSysColor(COLOR_WINDOWFRAME));
        // The black frame takes the outermost pixel, and what follows is drawn inside it.
        InflateRect(&rc, -1, -1);
    }
    RECT interior = rc;
    if (p.pushed) {
        // The pressed push button is flat, framed in shadow.
        FrameSolid(dc, rc, ::GetSysColor(COLOR_BTNSHADOW));
        // A default button has already lost one pixel to its frame, so it gives up one here and
        // the others two. On a client 75 wide both end with an interior from 2 to 73, and the
        // caption doesn't depend on the frame.
        if (isDefault) InflateRect(&interior, -1, -1);
        else InflateRect(&interior, -2, -2);
    } else if (checked) {
        ::DrawEdge(dc, &interior, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        // BF_ADJUST has shrunk the interior to the inside of the edge, so the fill doesn't cover
        // it.
        FillChecked(dc, interior);
    } else {
        ::DrawFrameControl(dc, &interior, DFC_BUTTON, DFCS_BUTTONPUSH);
        InflateRect(&interior, -2, -2);
    }
    const int shift = (p.pushed || checked) ? 1 : 0;

    const std::string text = user::WindowText(h);
    RECT textArea = interior;
    InflateRect(&textArea, -2, -1);
    // The image takes precedence: the caption is drawn when DrawImage reports that it drew
    // nothing.
    if (!DrawImage(dc, p, interior, shift) && !text.empty()) {
        const UINT format = TextFormat(p.style, DT_CENTER, DT_VCENTER) |
                            ((p.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE) | p.mnemonicFormat;
        RECT bounds = TextBounds(dc, text, textArea, format);
        // Shifted after measuring, so pressing moves the text without changing where it wraps.
        OffsetRect(&bounds, shift, shift);
        DrawCaption(dc, text, bounds, format, p.enabled, ::GetSysColor(COLOR_BTNTEXT));
    }
    if (p.focused && p.showFocus) {
        // Taken from `rc` and not from the interior, which depends on the state, so the focus
        // rectangle stays in place when the button is pressed.
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
}

void PaintCheckOrRadio(HWND h, HDC dc, const ButtonPicture& p, const RECT& client, HBRUSH background,
                       COLORREF textColor) {
    const DWORD type = TypeOf(p.style);
    ::FillRect(dc, &client, background);
    const bool leftText = (p.style & BS_LEFTTEXT) != 0;

    // The glyph sits at one end, vertically placed as the text is.
    RECT glyph{0, 0, kGlyphSize, kGlyphSize};
    // DT_TOP is 0, so a result with neither bit set means the top.
    const UINT vertical = TextFormat(p.style, DT_LEFT, DT_VCENTER) & (DT_VCENTER | DT_BOTTOM);
    // In a client area 20 high the glyph starts at (20 - 13) / 2 = 3.
    int top = client.top + (client.bottom - client.top - kGlyphSize) / 2;
    if (vertical == DT_TOP) top = client.top;
    else if (vertical == DT_BOTTOM) top = client.bottom - kGlyphSize;
    const int left = leftText ? client.right - kGlyphSize : client.left;
    OffsetRect(&glyph, left, top);
    UINT state = IsRadioType(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // The indeterminate state shows the check mark greyed on the face colour.
    const bool indeterminate = (type == BS_3STATE || type == BS_AUTO3STATE) && p.check == BST_INDETERMINATE;
    // The indeterminate state passes this test too and so gets DFCS_CHECKED together with
    // DFCS_INACTIVE.
    if (p.check != BST_UNCHECKED) state |= DFCS_CHECKED;
    if (indeterminate) state |= DFCS_INACTIVE;
    if (p.pushed) state |= DFCS_PUSHED;
    if (!p.enabled) state |= DFCS_INACTIVE;
    ::DrawFrameControl(dc, &glyph, DFC_BUTTON, state);

    RECT textArea = client;
    if (leftText) textArea.right -= kGlyphSize + kGlyphTextGap;
    else textArea.left += kGlyphSize + kGlyphTextGap;
    const std::string text = user::WindowText(h);
    // Unlike on a push button, the caption takes precedence here, and the image is tried just when
    // there is no text.
    if (text.empty() && !DrawImage(dc, p, textArea, 0)) return;
    if (text.empty()) return;
    const UINT format = TextFormat(p.style, DT_LEFT, DT_VCENTER) |
                        ((p.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE) | p.mnemonicFormat;
    RECT bounds = TextBounds(dc, text, textArea, format);
    DrawCaption(dc, text, bounds, format, p.enabled, textColor);
    if (p.focused && p.showFocus) {
        RECT focus = bounds;
        InflateRect(&focus, 1, 1);
        // The rectangle reaches one pixel beyond the text, so it is cut back to the client area.
        IntersectRect(&focus, &focus, &client);
        ::DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HWND h, HDC dc, const ButtonPicture& p, const RECT& client, HBRUSH background, COLORREF textColor) {
    const std::string text = user::WindowText(h);
    // Measures a fixed sample and not the title, so the frame keeps its height when the title is
    // empty.
    SIZE extent{0, 0};
    ::GetTextExtentPoint32(dc, "Ag", 2, &extent);
    RECT frame = client;
    frame.top += extent.cy / 2;
    ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty()) return;
    RECT titleArea{client.left + 8, client.top, client.right - 8, client.top + extent.cy};
    // The vertical bits are removed, so the title stays on the frame's top line even with
    // BS_VCENTER or BS_BOTTOM.
    const UINT format =
        (TextFormat(p.style, DT_LEFT, DT_TOP) & ~(DT_VCENTER | DT_BOTTOM)) | DT_SINGLELINE | p.mnemonicFormat;
    RECT bounds = TextBounds(dc, text, titleArea, format);
    // The title interrupts the frame: clear a little space around it in the parent's colour.
    RECT gap = bounds;
    InflateRect(&gap, 2, 0);
    ::FillRect(dc, &gap, background);
    DrawCaption(dc, text, bounds, format, p.enabled, textColor);
}

}  // namespace

void PaintButton(HWND h, HDC dc, const ButtonPicture& p) {
    RECT client{};
    ::GetClientRect(h, &client);
    const DWORD type = TypeOf(p.style);
    const bool pushLike = (p.style & BS_PUSHLIKE) && (IsCheckType(type) || IsRadioType(type));
    const bool pushKind =
        type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX || type == BS_USERBUTTON || pushLike;

    // The earlier font is selected back at the end because the dc belongs to the caller.
    const HGDIOBJ oldFont = ::SelectObject(dc, p.font ? p.font : DefaultControlFont());
    HWND parent = ::GetParent(h);
    // The parent chooses the colours around the glyphs; a push button paints its own face.
    HBRUSH background =
        parent ? reinterpret_cast<HBRUSH>(::SendMessage(parent, pushKind ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC,
                                                        reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)))
               : nullptr;
    // Covers both a button without a parent and a parent that returns no brush. The brush is never
    // deleted here: it is the parent's or the system's.
    if (!background) background = ::GetSysColorBrush(COLOR_BTNFACE);
    // The parent sets the text colour on the dc while it handles the message above, so it has to
    // be read after that.
    const COLORREF textColor = parent ? ::GetTextColor(dc) : ::GetSysColor(COLOR_BTNTEXT);

    if (pushKind) PaintPushButton(h, dc, p, client);
    else if (type == BS_GROUPBOX) PaintGroupBox(h, dc, p, client, background, textColor);
    else PaintCheckOrRadio(h, dc, p, client, background, textColor);
    ::SelectObject(dc, oldFont);
}

}  // namespace controls

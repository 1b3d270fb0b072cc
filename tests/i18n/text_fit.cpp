/*
 * Finds the texts in a dialog that its controls cut off. CutTexts walks the tree of child windows
 * below a root and picks a check by window class; each check measures the text in the control's
 * own font and compares it with the room the control leaves for it. Visible controls other than
 * edit fields are also checked against the client area of their direct parent. Every misfit adds
 * one readable line to a shared list, so an empty result means that no check found anything.
 */
#include "text_fit.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi.h"

namespace i18n_test {
namespace {

// The room inside a control's edges, as the controls paint: a push button's frame and text inset, a check box's
// glyph and gap, a group box's title margins.
constexpr int kPushButtonInset = 4;
// The glyph is 13 pixels wide and the gap 4, so a check box 100 wide leaves 83 for its text.
constexpr int kGlyphAndGap = 13 + 4;
constexpr int kGroupTitleMargin = 8;
constexpr int kComboFieldInset = 2 + 2;

std::string ClassOf(HWND h) {
    char name[64] = {};
    ::GetClassName(h, name, int(sizeof name));
    return name;
}

// Text beyond 511 bytes is dropped by the buffer and so not measured.
std::string TextOf(HWND h) {
    char text[512] = {};
    ::GetWindowText(h, text, int(sizeof text));
    return text;
}

// The text as it shows: a single '&' marks the key letter and takes no room, "&&" shows one '&'.
std::string Shown(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the marker and keeps what follows: "&Save && Exit" becomes "Save & Exit". An '&'
        // at the very end has nothing to mark and stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Holds a window's device context with the window's font selected, for as long as the object
// lives. The old font has to go back in before the context is released.
struct Measure {
    HWND window;
    HDC dc;
    HGDIOBJ old;
    explicit Measure(HWND h) : window(h), dc(::GetDC(h)) {
        HFONT font = reinterpret_cast<HFONT>(::SendMessage(h, WM_GETFONT, 0, 0));
        // A control that reports no font is measured with the font the context already has, and
        // nothing is put back later.
        old = font ? ::SelectObject(dc, font) : nullptr;
    }
    ~Measure() {
        if (old) ::SelectObject(dc, old);
        ::ReleaseDC(window, dc);
    }
    int Width(const std::string& text) const {
        SIZE size{0, 0};
        ::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
        return size.cx;
    }
    // The height the text takes wrapped to `width`, and the widest line (a word wider than the room is cut).
    SIZE Wrapped(const std::string& text, int width) const {
        // DT_CALCRECT only computes the rectangle and draws nothing. DT_NOPREFIX is needed because
        // Shown has already taken out the markers; an '&' still there is real text.
        RECT rc{0, 0, width, 0};
        ::DrawText(dc, text.c_str(), int(text.size()), &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }
};

std::string Where(HWND h) {
    char id[32];
    std::snprintf(id, sizeof id, "#%d", ::GetDlgCtrlID(h));
    return ClassOf(h) + " " + id;
}

void Report(std::vector<std::string>& cut, HWND h, const std::string& text, int needed, int room) {
    cut.push_back(Where(h) + " \"" + text + "\": " + std::to_string(needed) + " px in " + std::to_string(room));
}

void CheckButton(HWND h, const RECT& client, std::vector<std::string>& cut) {
    const LONG style = ::GetWindowLong(h, GWL_STYLE);
    const std::string text = Shown(TextOf(h));
    if (text.empty()) return;
    const Measure m(h);
    const int width = client.right - client.left;
    int room = width - 2 * kPushButtonInset;
    // The low four bits hold the button's kind; the other style bits must be masked off before
    // comparing.
    switch (style & 0x0F) {
        case BS_GROUPBOX:
            room = width - 2 * kGroupTitleMargin;
            break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
            // A check box or radio button drawn as a push button has no glyph and keeps the push
            // button's room.
            if (!(style & BS_PUSHLIKE)) room = width - kGlyphAndGap;
            break;
        case BS_DEFPUSHBUTTON:
            // A default button has two pixels less: at a width of 60 the room is 60 - 8 - 2 = 50.
            room -= 2;
            break;
        default:
            break;
    }
    if (m.Width(text) > room) Report(cut, h, text, m.Width(text), room);
}

void CheckStatic(HWND h, const RECT& client, std::vector<std::string>& cut) {
    const LONG type = ::GetWindowLong(h, GWL_STYLE) & 0x1F;
    if (type > 2 && type != 0x0C) return;  // pictures and frames
    const std::string text = Shown(TextOf(h));
    if (text.empty()) return;
    const Measure m(h);
    const int width = client.right - client.left;
    if (type == 0x0C) {  // one line, no wrap
        if (m.Width(text) > width) Report(cut, h, text, m.Width(text), width);
        return;
    }
    const SIZE wrapped = m.Wrapped(text, width);
    // Wrapped text can fail by its widest line or by its height. The report gives the width on a
    // single line in both cases, so a figure far above the room may mean too few lines.
    if (wrapped.cx > width || wrapped.cy > client.bottom - client.top) Report(cut, h, text, m.Width(text), width);
}

void CheckCombo(HWND h, const RECT& client, std::vector<std::string>& cut) {
    const Measure m(h);
    // Takes off both insets and the drop-down button, which is as wide as a scroll bar: with a 16
    // pixel button, a box of 100 leaves 100 - 8 - 16 = 76.
    const int room = client.right - client.left - 2 * kComboFieldInset - ::GetSystemMetrics(SM_CXVSCROLL);
    const int count = int(::SendMessage(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char item[256] = {};
        // An item that would not fit the buffer with its terminator is passed over, since
        // CB_GETLBTEXT takes no buffer size and would write past the end.
        if (::SendMessage(h, CB_GETLBTEXTLEN, WPARAM(i), 0) >= LRESULT(sizeof item)) continue;
        ::SendMessage(h, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item));
        if (m.Width(item) > room) Report(cut, h, item, m.Width(item), room);
    }
}

void CheckTabs(HWND h, const RECT& client, std::vector<std::string>& cut) {
    const int count = int(::SendMessage(h, TCM_GETITEMCOUNT, 0, 0));
    if (count == 0) return;
    RECT last{};
    ::SendMessage(h, TCM_GETITEMRECT, WPARAM(count - 1), reinterpret_cast<LPARAM>(&last));
    // The tabs run left to right, so the right edge of the last one tells whether the whole row
    // fits.
    if (last.right > client.right) Report(cut, h, "the tab row", int(last.right), int(client.right));
}

// A control whose text its dialog cuts off: one that ends past the dialog's client area (for a group box, its
// title row).
constexpr int kTitleRow = 16;
void CheckInsideParent(HWND h, const std::string& cls, std::vector<std::string>& cut) {
    // A control without text has nothing to lose at the edge, but a combo box is checked even when
    // its field is empty.
    if (TextOf(h).empty() && ::strcasecmp(cls.c_str(), "ComboBox") != 0) return;
    RECT r, parent;
    ::GetWindowRect(h, &r);
    ::MapWindowPoints(nullptr, ::GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    ::GetClientRect(::GetParent(h), &parent);
    // Only the title row of a group box carries text, so its frame may run past the bottom edge
    // without being reported.
    if (::strcasecmp(cls.c_str(), "Button") == 0 && (::GetWindowLong(h, GWL_STYLE) & 0x0F) == BS_GROUPBOX)
        r.bottom = std::min(r.bottom, r.top + kTitleRow);
    // The rectangle is now in the parent's client coordinates, whose left and top are 0. The
    // quotes inside the text pair up with those Report adds, so the message reads "Name" past its
    // dialog's edge.
    if (r.left < 0 || r.top < 0 || r.right > parent.right || r.bottom > parent.bottom)
        Report(cut, h, Shown(TextOf(h)) + "\" past its dialog's edge \"", int(std::max(r.right, r.bottom)),
               int(std::max(parent.right, parent.bottom)));
}

void Walk(HWND parent, const std::vector<HWND>& skip, std::vector<std::string>& cut) {
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Skipping a window skips everything inside it too, because the recursion is never
        // reached.
        if (std::find(skip.begin(), skip.end(), h) != skip.end()) continue;
        RECT client;
        ::GetClientRect(h, &client);
        const std::string cls = ClassOf(h);
        // A hidden control escapes only the edge check; its text is still measured below, as it
        // may be shown later.
        if (::strcasecmp(cls.c_str(), "Edit") != 0 && (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE))
            CheckInsideParent(h, cls, cut);
        if (::strcasecmp(cls.c_str(), "Button") == 0) CheckButton(h, client, cut);
        else if (::strcasecmp(cls.c_str(), "Static") == 0) CheckStatic(h, client, cut);
        else if (::strcasecmp(cls.c_str(), "ComboBox") == 0) CheckCombo(h, client, cut);
        else if (::strcasecmp(cls.c_str(), WC_TABCONTROL) == 0) CheckTabs(h, client, cut);
        Walk(h, skip, cut);
    }
}

}  // namespace

// `skip` may be empty. The root's own text is not checked, only that of the windows below it.
std::vector<std::string> CutTexts(HWND root, const std::vector<HWND>& skip) {
    std::vector<std::string> cut;
    Walk(root, skip, cut);
    return cut;
}

}  // namespace i18n_test

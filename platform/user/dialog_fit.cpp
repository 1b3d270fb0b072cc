// Room for translated texts. A dialog made from a script in another language can hold texts longer than the
// English its layout was drawn for. A control whose translated text no longer fits first grows sideways, as far as
// it needs: to the right for a text that starts at the left, to the left for one that ends at the right, both ways
// for a centred one (a group box's title to the right), the other way where that way has no room. The room comes
// from free space, from a neighbour that gives up width it does not need, from neighbours that move along into
// free space further on, and from the group box around it, which grows into free space beside itself. A label that
// wraps may instead take more lines, the controls under it moving down and its group box growing with them. Only
// when neither fits in the dialog does the dialog itself grow, to the right or downwards. No control ever ends up
// over another, out of its group box or in one it was not in: a way of making room that would do so is taken back.
// Only translated controls are looked at, so the English layout stays exactly as it is.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/accessibility.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_fit.h"
#include "platform/user/user.h"

namespace user {
namespace {

using fit::ClassOf;
using fit::Fit;
using fit::kGap;
using fit::Layout;
using fit::RectInParent;

constexpr UINT kStaticTypeMask = 0x1F;
constexpr UINT kComboGetCount = 0x0146, kComboGetTextLength = 0x0149, kComboGetText = 0x0148;
constexpr UINT kComboSetDroppedWidth = 0x0160;
constexpr int kDialogMargin = 6;  // kept inside a dialog that grows, past the control that made it grow

struct FontDC {
    HDC dc;
    HGDIOBJ old;
    explicit FontDC(HWND h) : dc(::CreateCompatibleDC(nullptr)) {
        auto font = reinterpret_cast<HFONT>(::SendMessage(h, WM_GETFONT, 0, 0));
        old = font ? ::SelectObject(dc, font) : nullptr;
    }
    ~FontDC() {
        if (old) ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    int Width(const std::string& text) const {
        SIZE size{0, 0};
        ::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
        return size.cx;
    }
    // The text wrapped to `width`: its widest line and its height.
    SIZE Wrapped(const std::string& text, int width) const {
        RECT rc{0, 0, width, 0};
        ::DrawText(dc, text.c_str(), int(text.size()), &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return SIZE{rc.right, rc.bottom};
    }
    bool FitsWrapped(const std::string& text, const RECT& client) const {
        const SIZE wrapped = Wrapped(text, client.right);
        return wrapped.cx <= client.right && wrapped.cy <= client.bottom;
    }
};

enum class Grow { Right, Left, Both };

// The width a combo box needs to show its widest entry: the entry, the field's frame and inset, the arrow.
int WidestEntry(HWND h) {
    const FontDC m(h);
    int widest = 0;
    const int count = int(::SendMessage(h, kComboGetCount, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessage(h, kComboGetTextLength, WPARAM(i), 0);
        if (length <= 0 || length > 1024) continue;
        std::string item(std::size_t(length) + 1, '\0');
        ::SendMessage(h, kComboGetText, WPARAM(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(std::size_t(length));
        widest = std::max(widest, m.Width(item));
    }
    return widest + 8 + ::GetSystemMetrics(SM_CXVSCROLL);
}

// The width the control's text needs, or 0 when it fits as it is; and which way it may grow.
int NeededWidth(HWND h, Grow& grow) {
    RECT client;
    ::GetClientRect(h, &client);
    const std::string cls = ClassOf(h);
    const LONG style = LONG(::GetWindowLongPtr(h, GWL_STYLE));
    if (cls == "button") {
        SIZE ideal{0, 0};
        if (!::SendMessage(h, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal))) return 0;
        const bool checkOrRadio = ((style & 0x0F) >= 2 && (style & 0x0F) <= 6) || (style & 0x0F) == 9;
        const bool groupBox = (style & 0x0F) == 0x07;  // its title starts at the left
        grow =
            groupBox || (checkOrRadio && !(style & 0x1000)) ? ((style & 0x20) ? Grow::Left : Grow::Right) : Grow::Both;
        return ideal.cx > client.right ? ideal.cx : 0;
    }
    if (cls == "static") {
        const UINT type = UINT(style) & kStaticTypeMask;
        if (type > 2 && type != 0x0C) return 0;  // pictures and frames
        const FontDC m(h);
        const std::string text = user::a11y::WithoutMnemonic(user::WindowText(h));
        if (type != 0x0C && m.FitsWrapped(text, client)) return 0;
        grow = type == 2 ? Grow::Left : type == 1 ? Grow::Both : Grow::Right;
        const int width = m.Width(text);
        return width > client.right ? width : 0;
    }
    if (cls == "combobox") {
        const int needed = WidestEntry(h);
        grow = Grow::Right;
        if (needed > client.right) ::SendMessage(h, kComboSetDroppedWidth, WPARAM(needed), 0);
        return needed > client.right ? needed : 0;
    }
    return 0;
}

// The width a neighbour can give a growing control: a slider or an edit up to a quarter of its own, a push
// button or a combo box what its own text or entries do not need.
constexpr int kMostYielded = 4;
constexpr int kKeptSlack = 4;
int Slack(HWND h) {
    RECT client;
    ::GetClientRect(h, &client);
    const int width = client.right - client.left;
    const std::string cls = ClassOf(h);
    if (cls == "msctls_trackbar32" || cls == "edit") return width / kMostYielded;
    const LONG style = LONG(::GetWindowLongPtr(h, GWL_STYLE));
    int needed = 0;
    if (cls == "button") {
        const LONG type = style & 0x0F;
        const bool pushLike = type <= 1 || type == 0x0B || (style & 0x1000);
        if (!pushLike) return 0;
        SIZE ideal{0, 0};
        if (!::SendMessage(h, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal))) return 0;
        needed = ideal.cx;
    } else if (cls == "combobox") {
        needed = WidestEntry(h);
    } else {
        return 0;
    }
    return std::max(0, width - needed - kKeptSlack);
}

// How far a control looks for room beside it: the free space only; that and what its neighbour does not need;
// or also neighbours moving along and the group box around it growing.
enum class Reach { Free, Near, Far };

int MakeRoomBeside(const Fit& fit, HWND h, bool right, int amount, int depth, Reach reach);

// Moves every control of `column` (`h` among them) one way by `amount` with `move`, where room can be made for
// all of them, so that they stay lined up; else returns 0 and leaves them as they were.
template <class Move>
int WholeColumn(const Fit& fit, const std::vector<HWND>& column, bool right, int amount, int depth, Move move) {
    if (column.size() < 2) return 0;
    const Layout before(fit.dlg);
    for (HWND c : column)
        if (MakeRoomBeside(fit, c, right, amount, depth, Reach::Far) < amount) {
            before.Restore();
            return 0;
        }
    for (HWND c : column) move(c);
    return amount;
}

// Moves the edge of `h` on one side out by as much of `amount` as room can be made for; returns how far. A group
// box grows together with the group boxes of its width lined up with it, where they all can.
int Stretch(const Fit& fit, HWND h, bool right, int amount, int depth, Reach reach = Reach::Far) {
    auto stretch = [right](HWND c, int by) {
        RECT r = RectInParent(c);
        (right ? r.right : r.left) += right ? by : -by;
        fit::Place(c, r);
    };
    if (reach == Reach::Far && fit::IsGroupBox(h) &&
        WholeColumn(fit, fit::ColumnOf(fit, h, true), right, amount, depth, [&](HWND c) { stretch(c, amount); }))
        return amount;
    const int got = MakeRoomBeside(fit, h, right, amount, depth, reach);
    if (got > 0) stretch(h, got);
    return got;
}

// Moves `h` to one side by as much of `amount` as room can be made for; returns how far. The controls lined up
// with it (their edge on the other side where its edge is) move with it where they all can.
int Slide(const Fit& fit, HWND h, bool right, int amount, int depth) {
    const int dx = right ? amount : -amount;
    if (WholeColumn(fit, fit::ColumnOf(fit, h, false, right), right, amount, depth,
                    [&](HWND c) { fit::MoveBy(fit, c, dx, 0); }))
        return amount;
    const int got = MakeRoomBeside(fit, h, right, amount, depth, Reach::Far);
    if (got > 0) fit::MoveBy(fit, h, right ? got : -got, 0);
    return got;
}

// Makes room for the edge of `h` on one side to move out by `amount`, as much as it can: the free space up to the
// nearest control beside it or the edge of what holds it; then what that neighbour gives up and how far it moves
// along, or how far the group box holding it grows. Returns the room made.
int MakeRoomBeside(const Fit& fit, HWND h, bool right, int amount, int depth, Reach reach) {
    const RECT r = RectInParent(h);
    const fit::Holder holder = fit::HolderOf(fit, h);
    int limit = right ? holder.inner.right : holder.inner.left;
    HWND nearest = nullptr;
    for (HWND s = ::GetWindow(fit.dlg, GW_CHILD); s; s = ::GetWindow(s, GW_HWNDNEXT)) {
        if (s == h || s == holder.group || !(::GetWindowLongPtr(s, GWL_STYLE) & WS_VISIBLE)) continue;
        const RECT o = RectInParent(s);
        if (o.top >= r.bottom || o.bottom <= r.top || fit::Within(o, r) || fit::Within(r, o)) continue;
        if (right && o.left >= r.right && int(o.left) - kGap < limit) {
            limit = int(o.left) - kGap;
            nearest = s;
        } else if (!right && o.right <= r.left && int(o.right) + kGap > limit) {
            limit = int(o.right) + kGap;
            nearest = s;
        }
    }
    int room = std::max(0, right ? limit - int(r.right) : int(r.left) - limit);
    if (room >= amount) return amount;
    if (reach == Reach::Free || depth >= fit::kMostDepth) return room;
    if (nearest) {
        const int give = std::min(Slack(nearest), amount - room);
        if (give > 0) {
            RECT o = RectInParent(nearest);
            (right ? o.left : o.right) += right ? give : -give;
            fit::Place(nearest, o);
            room += give;
        }
        if (room < amount && reach == Reach::Far) room += Slide(fit, nearest, right, amount - room, depth + 1);
    } else if (holder.group && reach == Reach::Far) {
        room += Stretch(fit, holder.group, right, amount - room, depth + 1);
    }
    return std::min(room, amount);
}

// Widens `h` by `extra`: on the side its text grows to, moving what is there; then on the other side for what that
// side has no room for, as far as free space and its neighbour's spare width go. A centred control takes the
// free space on both sides first, then its neighbours' spare width, and only then moves them.
void Widen(const Fit& fit, HWND h, Grow grow, int extra) {
    if (grow == Grow::Both) {
        const int freeRight = MakeRoomBeside(fit, h, true, extra, 0, Reach::Free);
        const int freeLeft = MakeRoomBeside(fit, h, false, extra, 0, Reach::Free);
        int right = std::min(freeRight, extra / 2 + extra % 2);
        const int left = std::min(freeLeft, extra - right);
        right = std::min(freeRight, extra - left);
        int done = Stretch(fit, h, true, right, 0, Reach::Free) + Stretch(fit, h, false, left, 0, Reach::Free);
        for (const Reach reach : {Reach::Near, Reach::Far})
            for (const bool side : {true, false})
                if (done < extra) done += Stretch(fit, h, side, extra - done, 0, reach);
        return;
    }
    const bool right = grow == Grow::Right;
    const int got = Stretch(fit, h, right, extra, 0);
    if (got < extra) Stretch(fit, h, !right, extra - got, 0, Reach::Near);
}

// A label that wraps and whose every word fits its width: the height its lines need more than it has, else 0.
int MissingHeight(HWND h) {
    if (ClassOf(h) != "static") return 0;
    const UINT type = UINT(::GetWindowLongPtr(h, GWL_STYLE)) & kStaticTypeMask;
    if (type > 2) return 0;  // one line, a picture or a frame
    RECT client;
    ::GetClientRect(h, &client);
    const FontDC m(h);
    const SIZE wrapped = m.Wrapped(user::a11y::WithoutMnemonic(user::WindowText(h)), client.right);
    if (wrapped.cx > client.right) return 0;
    return std::max(0, int(wrapped.cy - client.bottom));
}

bool Fits(HWND h) {
    Grow grow = Grow::Right;
    return NeededWidth(h, grow) == 0;
}

// Tries one way of making room for `h`'s text, and takes it back unless the text then fits in a sound layout.
template <class Change>
bool Try(const Fit& fit, HWND h, Change change) {
    const Layout before(fit.dlg);
    change();
    if (Fits(h) && before.Sound(fit)) return true;
    before.Restore();
    return false;
}

// Grows the dialog where controls went past its right or bottom edge, keeping a margin past them.
void GrowToHold(const Fit& fit, SIZE extent) {
    const int dx = std::max(0, int(extent.cx) + kDialogMargin - int(fit.client.right));
    const int dy = std::max(0, int(extent.cy) + kDialogMargin - int(fit.client.bottom));
    if (dx == 0 && dy == 0) return;
    RECT w = RectInParent(fit.dlg);
    if (!(::GetWindowLongPtr(fit.dlg, GWL_STYLE) & WS_CHILD)) ::GetWindowRect(fit.dlg, &w);
    ::MoveWindow(fit.dlg, w.left, w.top, w.right - w.left + dx, w.bottom - w.top + dy, FALSE);
}

}  // namespace

SIZE MakeRoomForTranslations(HWND dlg, const std::vector<HWND>& translated) {
    Fit fit;
    fit.dlg = dlg;
    ::GetClientRect(dlg, &fit.client);
    const Layout english(dlg);
    for (HWND h : translated) {
        Grow grow = Grow::Right;
        const int needed = NeededWidth(h, grow);
        if (needed == 0) continue;
        RECT client;
        ::GetClientRect(h, &client);
        const int extra = needed - int(client.right);
        // Sideways first, then more lines; the dialog grows only where neither fits inside it.
        bool done = false;
        for (const bool mayGrow : {false, true}) {
            fit.mayGrow = mayGrow;
            done = Try(fit, h, [&] { Widen(fit, h, grow, extra); }) ||
                   (MissingHeight(h) > 0 && Try(fit, h, [&] { fit::GrowDown(fit, h, MissingHeight(h)); }));
            if (done) break;
        }
        if (done) continue;
        // Nothing makes it fit: it takes what room there is beside it, which cuts less of it.
        fit.mayGrow = false;
        const Layout before(dlg);
        Widen(fit, h, grow, extra);
        if (!before.Sound(fit)) before.Restore();
    }
    const SIZE extent = english.MovedExtent();
    GrowToHold(fit, extent);
    return extent;
}

}  // namespace user

namespace user {

void GrowDialogItem(HWND dlg, HWND item, int dx, int dy) {
    if ((dx <= 0 && dy <= 0) || !::IsWindow(item) || ::GetParent(item) != dlg) return;
    const RECT r = RectInParent(item);
    for (HWND s = ::GetWindow(dlg, GW_CHILD); s; s = ::GetWindow(s, GW_HWNDNEXT)) {
        if (s == item) continue;
        RECT o = RectInParent(s);
        const bool right = o.left >= r.right, below = o.top >= r.bottom;
        if (right && o.top <= r.top && o.bottom >= r.bottom) o.bottom += dy;
        if (below && o.left <= r.left && o.right >= r.right) o.right += dx;
        ::OffsetRect(&o, right ? dx : 0, below ? dy : 0);
        fit::Place(s, o);
    }
    RECT grown = r;
    grown.right += dx;
    grown.bottom += dy;
    fit::Place(item, grown);
    RECT w;
    ::GetWindowRect(dlg, &w);
    if (::GetWindowLongPtr(dlg, GWL_STYLE) & WS_CHILD) w = RectInParent(dlg);
    ::MoveWindow(dlg, w.left, w.top, w.right - w.left + dx, w.bottom - w.top + dy, TRUE);
}

}  // namespace user

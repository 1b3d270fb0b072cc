// The geometry the room-for-translations fit works on: what holds a control, moving a group box with its
// controls, and a layout kept to be taken back when a change would make controls overlap.
#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/user/dialog_fit.h"

namespace user::fit {
namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 lie apart.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How two controls lie: apart, one inside the other (a group box and its controls), or crossing.
enum class Relation { Apart, Inside, Crossing };
// Two equal rectangles count as Inside, since each lies within the other.
Relation RelationOf(const RECT& a, const RECT& b) {
    if (!Overlap(a, b)) return Relation::Apart;
    return Within(a, b) || Within(b, a) ? Relation::Inside : Relation::Crossing;
}

// Lists direct children only, in z-order; windows nested inside a child are not listed.
std::vector<HWND> Children(HWND dlg) {
    std::vector<HWND> out;
    for (HWND s = ::GetWindow(dlg, GW_CHILD); s; s = ::GetWindow(s, GW_HWNDNEXT)) out.push_back(s);
    return out;
}

}  // namespace

// Lower-cases the name so that callers can compare it with lower-case literals. The buffer holds
// 31 characters, and a longer name is cut there.
std::string ClassOf(HWND h) {
    char name[32] = {};
    ::GetClassName(h, name, int(sizeof name));
    std::string s(name);
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsGroupBox(HWND h) { return ClassOf(h) == "button" && (::GetWindowLongPtr(h, GWL_STYLE) & 0x0F) == 0x07; }

// Maps both corners from screen coordinates to the parent's client area, the coordinates Place
// expects for a child window.
RECT RectInParent(HWND h) {
    RECT rc;
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Does not repaint: the last argument is FALSE, so trial moves that are taken back draw nothing.
void Place(HWND h, const RECT& r) { ::MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE); }

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Takes the larger of client area and screen on each axis, so the room is never smaller than the
// client area.
RECT Fit::Room() const {
    RECT room = client;
    if (mayGrow) {
        room.right = std::max(room.right, LONG(::GetSystemMetrics(SM_CXSCREEN)));
        room.bottom = std::max(room.bottom, LONG(::GetSystemMetrics(SM_CYSCREEN)));
    }
    return room;
}

// With nested group boxes the smallest one around the control wins. The inset leaves the top edge
// alone: a box at (10, 10, 110, 60) gives inner edges (16, 10, 104, 54).
Holder HolderOf(const Fit& fit, HWND h) {
    const RECT r = RectInParent(h);
    Holder holder;
    long smallest = LONG_MAX;
    for (HWND s : Children(fit.dlg)) {
        if (s == h || !IsGroupBox(s)) continue;
        const RECT g = RectInParent(s);
        const long area = long(g.right - g.left) * (g.bottom - g.top);
        if (Within(r, g) && area < smallest) {
            smallest = area;
            holder.group = s;
            holder.inner = RECT{g.left + kGroupInset, g.top, g.right - kGroupInset, g.bottom - kGroupInset};
        }
    }
    if (!holder.group) {
        const RECT room = fit.Room();
        holder.inner = RECT{room.left + kGap, room.top + kGap, room.right - kGap, room.bottom - kGap};
    }
    return holder;
}

// `h` is in the result whatever the tests say, so a lone control gives a column of one. Boxes
// around `h` and controls held by something else are left out, because moving them along would
// change what holds them.
std::vector<HWND> ColumnOf(const Fit& fit, HWND h, bool sameWidth, bool byLeft) {
    const RECT r = RectInParent(h);
    const HWND holder = HolderOf(fit, h).group;
    auto near = [](LONG a, LONG b) { return a - b <= kGap && b - a <= kGap; };
    std::vector<HWND> column;
    for (HWND s : Children(fit.dlg)) {
        const RECT o = RectInParent(s);
        const bool lined = sameWidth ? IsGroupBox(s) && near(o.left, r.left) && near(o.right, r.right)
                                     : near(byLeft ? o.left : o.right, byLeft ? r.left : r.right);
        if (s == h || (lined && s != holder && !Within(r, o) && HolderOf(fit, s).group == holder)) column.push_back(s);
    }
    return column;
}

// What lies inside the box is gathered before anything moves, since the test needs the box's
// starting rectangle. Contents of nested boxes lie inside the outer one too, so a single pass
// moves each control once.
void MoveBy(const Fit& fit, HWND h, int dx, int dy) {
    const RECT r = RectInParent(h);
    std::vector<HWND> moving{h};
    if (IsGroupBox(h))
        for (HWND s : Children(fit.dlg))
            if (s != h && Within(RectInParent(s), r)) moving.push_back(s);
    for (HWND s : moving) {
        RECT o = RectInParent(s);
        ::OffsetRect(&o, dx, dy);
        Place(s, o);
    }
}

bool GrowDown(const Fit& fit, HWND h, int amount, int depth) {
    if (amount <= 0) return true;
    const RECT r = RectInParent(h);
    const Holder holder = HolderOf(fit, h);
    // The controls at its own level (in what holds it, not inside it) that start below it.
    struct Below {
        HWND h;
        RECT r;
        bool chosen = false;
    };
    std::vector<Below> level;
    for (HWND s : Children(fit.dlg)) {
        const RECT o = RectInParent(s);
        if (s == h || s == holder.group || o.top < r.bottom || Within(o, r)) continue;
        if (HolderOf(fit, s).group == holder.group) level.push_back({s, o});
    }
    // Those under it move down, and with each of them the rest of its row and whatever is under them in turn.
    LONG bandLeft = r.left, bandRight = r.right;
    // Repeats until a pass adds nothing, because each control chosen widens the band and can bring
    // in others, even ones already passed over in `level`.
    for (bool more = true; more;) {
        more = false;
        for (Below& b : level) {
            if (b.chosen) continue;
            const bool under = b.r.left < bandRight && b.r.right > bandLeft;
            const bool inRow = std::any_of(level.begin(), level.end(), [&b](const Below& o) {
                return o.chosen && b.r.top < o.r.bottom && b.r.bottom > o.r.top;
            });
            if (!under && !inRow) continue;
            b.chosen = more = true;
            bandLeft = std::min(bandLeft, b.r.left);
            bandRight = std::max(bandRight, b.r.right);
        }
    }
    LONG lowest = r.bottom;
    for (const Below& b : level)
        if (b.chosen) lowest = std::max(lowest, b.r.bottom);
    // With the lowest edge at 90, 13 pixels wanted and a limit of 100, the excess is 3, and the
    // group box grows by 3 rather than 13.
    const LONG excess = lowest + amount - holder.inner.bottom;
    // The holding box must grow before its contents move; contents pushed past its old bottom
    // would no longer count as held by it.
    if (excess > 0 && (!holder.group || depth >= kMostDepth || !GrowDown(fit, holder.group, int(excess), depth + 1)))
        return false;
    // A chosen group box brings its contents through MoveBy; they are not in `level` themselves,
    // as their holder is that box.
    for (const Below& b : level)
        if (b.chosen) MoveBy(fit, b.h, 0, amount);
    RECT grown = RectInParent(h);
    grown.bottom += amount;
    Place(h, grown);
    return true;
}

Layout::Layout(HWND dlg) {
    for (HWND s : Children(dlg)) saved_.emplace_back(s, RectInParent(s));
}

// The saved rectangles are absolute, so the order of placing does not matter and both size and
// position come back.
void Layout::Restore() const {
    for (const auto& [h, r] : saved_) Place(h, r);
}

// Judges against the saved state, not an ideal one: a control that started outside the client
// area, or a pair that already crossed, does not fail the layout.
bool Layout::Sound(const Fit& fit) const {
    std::vector<RECT> now;
    for (const auto& [h, r] : saved_) now.push_back(RectInParent(h));
    const RECT room = fit.Room();
    for (size_t i = 0; i < saved_.size(); ++i) {
        if (Within(saved_[i].second, fit.client) && !Within(now[i], room)) return false;
        for (size_t j = i + 1; j < saved_.size(); ++j) {
            const Relation before = RelationOf(saved_[i].second, saved_[j].second);
            // Catches changes both ways: Apart to Inside is a control entering a box, Inside to
            // Apart one leaving it.
            if (before != Relation::Crossing && RelationOf(now[i], now[j]) != before) return false;
        }
    }
    return true;
}

// A control whose right edge went from 100 to 120 with its bottom unchanged gives {120, 0}; one
// that grew only to the left adds nothing.
SIZE Layout::MovedExtent() const {
    SIZE extent{0, 0};
    for (const auto& [h, r] : saved_) {
        const RECT now = RectInParent(h);
        if (now.right != r.right) extent.cx = std::max(extent.cx, now.right);
        if (now.bottom != r.bottom) extent.cy = std::max(extent.cy, now.bottom);
    }
    return extent;
}

}  // namespace user::fit

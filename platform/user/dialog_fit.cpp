// Room for translated texts. A dialog made from a script in another language can hold texts longer than the
// English its layout was drawn for. A control whose translated text no longer fits grows into the free space
// beside it, as far as it needs: to the right for a text that starts at the left, to the left for one that ends at
// the right, both ways for a centred one (a group box's title to the right); never over another control, out of
// the dialog, or out of the group box it sits in. Only translated controls are looked at, so the English layout
// stays exactly as it is.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/accessibility.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace user {
namespace {

constexpr int kGap = 2;         // kept between a grown control and its neighbour
constexpr int kGroupInset = 6;  // a group box's frame and the margin inside it
constexpr UINT kStaticTypeMask = 0x1F;
constexpr UINT kComboGetCount = 0x0146, kComboGetTextLength = 0x0149, kComboGetText = 0x0148;
constexpr UINT kComboSetDroppedWidth = 0x0160;

std::string ClassOf(HWND h) {
    char name[32] = {};
    ::GetClassName(h, name, int(sizeof name));
    std::string s(name);
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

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
    bool FitsWrapped(const std::string& text, const RECT& client) const {
        RECT rc{0, 0, client.right, 0};
        ::DrawText(dc, text.c_str(), int(text.size()), &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return rc.right <= client.right && rc.bottom <= client.bottom;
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

RECT RectInParent(HWND h) {
    RECT rc;
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool IsGroupBox(HWND h) { return ClassOf(h) == "button" && (::GetWindowLongPtr(h, GWL_STYLE) & 0x0F) == 0x07; }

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

// How far the control may reach on one side before it meets a neighbour, its group box or the dialog's edge;
// `yielder` is the neighbour that would give up width for it, if any.
struct Reach {
    int limit = 0;
    HWND yielder = nullptr;
    int yielderEdge = 0;  // the neighbour's edge on this control's side
};

void FreeSpace(HWND dlg, HWND h, const RECT& r, Reach& left, Reach& right) {
    RECT client;
    ::GetClientRect(dlg, &client);
    left.limit = client.left + kGap;
    right.limit = client.right - kGap;
    for (HWND s = ::GetWindow(dlg, GW_CHILD); s; s = ::GetWindow(s, GW_HWNDNEXT)) {
        if (s == h || !(::GetWindowLongPtr(s, GWL_STYLE) & WS_VISIBLE)) continue;
        const RECT o = RectInParent(s);
        if (o.top >= r.bottom || o.bottom <= r.top) continue;  // not beside it
        if (IsGroupBox(s) && o.left <= r.left && o.right >= r.right) {
            left.limit = std::max(left.limit, int(o.left) + kGroupInset);
            right.limit = std::min(right.limit, int(o.right) - kGroupInset);
        } else if (o.left >= r.right && int(o.left) - kGap < right.limit) {
            const int slack = Slack(s);
            right.limit = int(o.left) - kGap + slack;
            right.yielder = slack > 0 ? s : nullptr;
            right.yielderEdge = int(o.left);
        } else if (o.right <= r.left && int(o.right) + kGap > left.limit) {
            const int slack = Slack(s);
            left.limit = int(o.right) + kGap - slack;
            left.yielder = slack > 0 ? s : nullptr;
            left.yielderEdge = int(o.right);
        }
    }
    // A group box's edge may lie closer than the neighbour whose width was counted.
    if (right.yielder && right.limit > RectInParent(right.yielder).right - kGap) right.yielder = nullptr;
}

// Moves a yielding neighbour's near edge so that it ends `gap` pixels from the grown control.
void GiveWay(HWND neighbour, bool onTheRight, int grownEdge) {
    RECT o = RectInParent(neighbour);
    if (onTheRight) {
        if (o.left >= grownEdge + kGap) return;
        o.left = grownEdge + kGap;
    } else {
        if (o.right <= grownEdge - kGap) return;
        o.right = grownEdge - kGap;
    }
    ::MoveWindow(neighbour, o.left, o.top, o.right - o.left, o.bottom - o.top, FALSE);
}

}  // namespace

void MakeRoomForTranslations(HWND dlg, const std::vector<HWND>& translated) {
    for (HWND h : translated) {
        Grow grow = Grow::Right;
        const int needed = NeededWidth(h, grow);
        if (needed == 0) continue;
        RECT r = RectInParent(h);
        Reach leftSide, rightSide;
        FreeSpace(dlg, h, r, leftSide, rightSide);
        const int extra = needed - (r.right - r.left);
        const int roomRight = std::max(0, rightSide.limit - int(r.right));
        const int roomLeft = std::max(0, int(r.left) - leftSide.limit);
        int right = 0, left = 0;
        if (grow == Grow::Right) right = std::min(extra, roomRight);
        else if (grow == Grow::Left) left = std::min(extra, roomLeft);
        else {
            right = std::min(extra / 2 + extra % 2, roomRight);
            left = std::min(extra - right, roomLeft);
            right = std::min(extra - left, roomRight);
        }
        if (left == 0 && right == 0) continue;
        r.left -= left;
        r.right += right;
        ::MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        if (rightSide.yielder) GiveWay(rightSide.yielder, true, int(r.right));
        if (leftSide.yielder) GiveWay(leftSide.yielder, false, int(r.left));
    }
}

}  // namespace user

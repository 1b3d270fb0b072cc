// The accessibility tree over the window tree: the provider the host asks, answering from the windows
// themselves through WM_GETOBJECT.
#include <algorithm>
#include <cctype>
#include <strings.h>

#include "platform/base/device_scale.h"
#include "platform/user/accessibility.h"
#include "platform/user/dialog.h"
#include "platform/user/window_state.h"

using namespace user::detail;
namespace bits = host::a11y;

namespace user::a11y {

NodeId IdOf(HWND hwnd, int part) {
    return NodeId{std::uint64_t(orvel::FromHandle(hwnd)), std::uint32_t(std::max(part, 0))};
}

HWND WindowOfNode(NodeId id) {
    HWND hwnd = orvel::ToHandle<HWND>(std::uintptr_t(id.window));
    return WindowOf(hwnd) ? hwnd : nullptr;
}

bool Ask(HWND hwnd, Query& query) {
    if (!WindowOf(hwnd)) return false;
    return SendMessage(hwnd, WM_GETOBJECT, kAccessibleQuery, reinterpret_cast<LPARAM>(&query)) != 0;
}

}  // namespace user::a11y

namespace {

using namespace user::a11y;

// Device pixels per logical pixel on the window's screen. Every extent handed out goes through here.
double DeviceScale(HWND hwnd) { return user::WindowScale(hwnd); }

RECT ToScreen(HWND hwnd, RECT client) {
    const Window* w = WindowOf(hwnd);
    if (!w) return RECT{0, 0, 0, 0};
    const POINT origin = ClientOriginOnScreen(*w);
    OffsetRect(&client, origin.x, origin.y);
    return orvel::DeviceRect(client, DeviceScale(hwnd));
}

bool Shown(const Window& w) { return (w.style & WS_VISIBLE) != 0; }

// The windows that are nodes under `parent` (NULL: the application's top-levels), in reading order.
std::vector<HWND> ShownChildren(HWND parent) {
    std::vector<HWND> out;
    if (!parent) {
        const auto& tops = DesktopState().topLevels;  // topmost first: read from the bottom up
        for (auto it = tops.rbegin(); it != tops.rend(); ++it)
            if (const Window* w = WindowOf(*it); w && Shown(*w) && !w->destroying) out.push_back(*it);
        return out;
    }
    if (const Window* p = WindowOf(parent))
        for (HWND c : p->children)
            if (const Window* w = WindowOf(c); w && Shown(*w) && !w->destroying) out.push_back(c);
    return out;
}

int IndexIn(const std::vector<HWND>& list, HWND hwnd) {
    const auto it = std::find(list.begin(), list.end(), hwnd);
    return it == list.end() ? -1 : int(it - list.begin());
}

RECT ScreenRectOf(HWND hwnd);

// Which label names which control, per top-level window; kept while the window tree stays as it was.
struct LabelCache {
    HWND root = nullptr;
    std::uint64_t treeChanges = ~std::uint64_t(0);
    std::vector<std::pair<HWND, HWND>> pairs;
};

const std::vector<std::pair<HWND, HWND>>& LabelPairs(HWND root) {
    static LabelCache cache;
    const std::uint64_t changes = DesktopState().windowTreeChanges;
    if (cache.root != root || cache.treeChanges != changes) {
        cache.pairs = user::LabelsAndControls(root);
        cache.root = root;
        cache.treeChanges = DesktopState().windowTreeChanges;
    }
    return cache.pairs;
}

bool IsGroupBoxNode(HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    return w && ::strcasecmp(w->cls->name.c_str(), "Button") == 0 && (w->style & 0x0F) == 0x07;  // BS_GROUPBOX
}

// The text a tooltip shows for the window: its description.
std::string ToolTipFor(HWND hwnd) {
    for (HWND t : std::vector<HWND>(DesktopState().topLevels)) {
        const Window* w = WindowOf(t);
        if (!w || !IsPopup(*w)) continue;
        Query q;
        q.ask = Query::Ask::ToolText;
        q.about = hwnd;
        if (Ask(t, q) && q.done && !q.answer.empty()) return q.answer;
    }
    return {};
}

bool TakesLabel(Role role) {
    switch (role) {
        case Role::Label:
        case Role::Grouping:
        case Role::Frame:
        case Role::Dialog:
        case Role::ToolTip:
        case Role::Application:
            return false;
        default:
            return true;
    }
}

// How well a label that the mnemonic rule pairs with a control reads as its name: a label before it on its
// row first, then one above it, then the rest, group boxes last. A label of digits alone is a value shown
// beside a control (a slider's), never a name.
long LabelRank(HWND label, HWND control) {
    if (IsGroupBoxNode(label)) return 3'000'000;
    const std::string text = user::WindowText(label);
    if (std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        return 2'000'000;
    const RECT l = ScreenRectOf(label), c = ScreenRectOf(control);
    if (l.top < c.bottom && l.bottom > c.top && l.right <= c.left + 2) return c.left - l.right;
    if (l.bottom <= c.top + 2) return 1'000'000 + (c.top - l.bottom);
    return 2'000'000;
}

// The innermost group box among the window's siblings that frames it.
HWND FrameAround(HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    if (!w || !w->parent) return nullptr;
    const RECT c = ScreenRectOf(hwnd);
    HWND best = nullptr;
    long bestArea = 0;
    for (HWND sibling : ShownChildren(w->parent)) {
        if (!IsGroupBoxNode(sibling)) continue;
        const RECT g = ScreenRectOf(sibling);
        if (c.left < g.left || c.top < g.top || c.right > g.right || c.bottom > g.bottom) continue;
        const long area = long(g.right - g.left) * long(g.bottom - g.top);
        if (!best || area < bestArea) best = sibling, bestArea = area;
    }
    return best;
}

// Relations with labels, and the name of a control without a caption from the label that names it best.
void AddLabels(HWND hwnd, Node& node) {
    HWND root = RootOf(hwnd);
    if (!root || root == hwnd) return;
    HWND best = nullptr;
    long bestRank = 0;
    for (const auto& [label, control] : LabelPairs(root)) {
        const bool groupBox = IsGroupBoxNode(label);
        if (control == hwnd && TakesLabel(node.role)) {
            if (!groupBox) node.labelledBy.push_back(IdOf(label));
            const long rank = LabelRank(label, hwnd);
            if (!best || rank < bestRank) best = label, bestRank = rank;
        }
        if (label == hwnd && !groupBox) node.labelFor.push_back(IdOf(control));
    }
    if (!node.name.empty() || !TakesLabel(node.role)) return;
    // A label elsewhere (a value shown beside another control) names nothing; the group box around the
    // control does.
    if (best && bestRank >= 2'000'000 && !IsGroupBoxNode(best)) best = nullptr;
    if (!best) best = FrameAround(hwnd);
    if (!best) return;
    node.name = WithoutMnemonic(user::WindowText(best));
    if (IsGroupBoxNode(best)) node.labelledBy.push_back(IdOf(best));
}

// Where a node stands among its parent window's children, as the parent orders them (a window may put the
// parts it draws before its child windows); -1 when it is not among them.
int IndexAmongChildren(HWND parent, NodeId id) {
    Node siblings;
    for (HWND c : ShownChildren(parent)) siblings.children.push_back(IdOf(c));
    Query q;
    q.node = &siblings;
    Ask(parent, q);
    const auto it = std::find(siblings.children.begin(), siblings.children.end(), id);
    return it == siblings.children.end() ? -1 : int(it - siblings.children.begin());
}

bool DescribeWindow(HWND hwnd, Node& node) {
    Window* w = WindowOf(hwnd);
    if (!w || w->destroying) return false;
    node = Node{};
    node.id = IdOf(hwnd);
    HWND parent = w->parent;
    node.parent = parent ? IdOf(parent) : NodeId{};
    node.indexInParent = std::max(0, parent ? IndexAmongChildren(parent, IdOf(hwnd)) : IndexIn(ShownChildren(nullptr), hwnd));
    for (HWND c : ShownChildren(hwnd)) node.children.push_back(IdOf(c));
    node.extents = RECT{0, 0, w->width(), w->height()};
    const user::detail::State& s = DesktopState();
    if (!(w->style & WS_DISABLED)) node.states |= bits::Enabled;
    if (w->style & WS_VISIBLE) node.states |= bits::Visible;
    const Ancestry up = AncestryOf(*w);
    if (up.shown) node.states |= bits::Showing;
    if (s.focus == hwnd) node.states |= bits::Focused | bits::Focusable;
    if (!parent) {
        if (s.active == hwnd) node.states |= bits::Active;
        const Window* owner = WindowOf(w->owner);
        if (owner && (owner->style & WS_DISABLED) && !IsPopup(*w)) node.states |= bits::Modal;
    }

    Query q;
    q.node = &node;
    if (!Ask(hwnd, q)) DescribeByDefault(hwnd, node);
    if (!(w = WindowOf(hwnd))) return false;
    node.id = IdOf(hwnd);  // whatever the window wrote, it stays itself
    node.extents = ToScreen(hwnd, node.extents);
    if (node.description.empty()) node.description = ToolTipFor(hwnd);
    if (node.name.empty() && parent) {
        Query named;
        named.ask = Query::Ask::ChildName;
        named.about = hwnd;
        if (Ask(parent, named) && named.done) node.name = named.answer;
    }
    AddLabels(hwnd, node);
    // A combo box's field is read as the combo box.
    if (node.name.empty() && parent && node.role == Role::Entry) {
        Node box;
        if (DescribeWindow(parent, box) && box.role == Role::ComboBox) node.name = box.name;
    }
    return true;
}

bool DescribePart(HWND hwnd, int part, Node& node) {
    const Window* w = WindowOf(hwnd);
    if (!w || w->destroying || part <= 0) return false;
    node = Node{};
    node.id = IdOf(hwnd, part);
    node.parent = IdOf(hwnd);
    node.indexInParent = std::max(0, IndexAmongChildren(hwnd, IdOf(hwnd, part)));
    if (!(w->style & WS_DISABLED)) node.states |= bits::Enabled;
    if (w->style & WS_VISIBLE) node.states |= bits::Visible;
    if (AncestryOf(*w).shown) node.states |= bits::Showing;
    Query q;
    q.part = part;
    q.node = &node;
    if (!Ask(hwnd, q) || !q.done || !WindowOf(hwnd)) return false;
    node.id = IdOf(hwnd, part);
    node.parent = IdOf(hwnd);
    node.extents = ToScreen(hwnd, node.extents);
    return true;
}

void DescribeApplication(Node& node) {
    node = Node{};
    node.role = Role::Application;
    node.states = bits::Enabled | bits::Showing | bits::Visible;
    for (HWND t : ShownChildren(nullptr)) node.children.push_back(IdOf(t));
    // The program's name is what its first main window calls itself.
    for (HWND t : ShownChildren(nullptr))
        if (const Window* w = WindowOf(t); w && !w->owner) {
            node.name = WithoutMnemonic(w->text);
            break;
        }
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT ScreenRectOf(HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    return w ? ToScreen(hwnd, RECT{0, 0, w->width(), w->height()}) : RECT{0, 0, 0, 0};
}

// The deepest shown window under a screen point (device pixels), starting from `hwnd`; group boxes, which
// frame their neighbours rather than hold them, only when nothing else is there.
HWND DeepestAt(HWND hwnd, POINT p) {
    for (;;) {
        HWND found = nullptr, frame = nullptr;
        for (HWND c : ShownChildren(hwnd)) {
            if (!Contains(ScreenRectOf(c), p)) continue;
            if (IsGroupBoxNode(c)) {
                if (!frame) frame = c;
                continue;
            }
            found = c;
            break;
        }
        if (!found) found = frame;
        if (!found) return hwnd;
        hwnd = found;
    }
}

Query Asking(Query::Ask ask, int part) {
    Query q;
    q.ask = ask;
    q.part = part;
    return q;
}

bool AskDone(NodeId id, Query q) {
    HWND hwnd = WindowOfNode(id);
    if (!hwnd) return false;
    q.part = int(id.child);
    return Ask(hwnd, q) && q.done;
}

class WindowTreeProvider final : public host::a11y::Provider {
public:
    bool Describe(NodeId id, Node& out) override {
        if (id.IsApplication()) {
            DescribeApplication(out);
            return true;
        }
        HWND hwnd = WindowOfNode(id);
        if (!hwnd) return false;
        return id.child ? DescribePart(hwnd, int(id.child), out) : DescribeWindow(hwnd, out);
    }

    NodeId NodeAtPoint(NodeId within, POINT screen) override {
        HWND start = nullptr;
        if (within.IsApplication()) {
            // Topmost first.
            for (HWND t : DesktopState().topLevels)
                if (const Window* w = WindowOf(t); w && Shown(*w) && Contains(ScreenRectOf(t), screen)) {
                    start = t;
                    break;
                }
            if (!start) return within;
        } else {
            start = WindowOfNode(within);
            if (!start || within.child) return within;
            if (!Contains(ScreenRectOf(start), screen)) return within;
        }
        HWND deepest = DeepestAt(start, screen);
        const Window* w = WindowOf(deepest);
        if (!w) return within;
        const POINT origin = ClientOriginOnScreen(*w);
        const double scale = DeviceScale(deepest);
        Query q = Asking(Query::Ask::PartAt, 0);
        q.point = POINT{orvel::LogicalPixelOf(screen.x, scale) - origin.x, orvel::LogicalPixelOf(screen.y, scale) - origin.y};
        if (Ask(deepest, q) && q.done && q.index > 0 && WindowOf(deepest)) return IdOf(deepest, q.index);
        return IdOf(deepest);
    }

    bool DoAction(NodeId id, int index) override {
        Query q = Asking(Query::Ask::DoAction, 0);
        q.index = index;
        return AskDone(id, q);
    }

    bool SetValue(NodeId id, double value) override {
        Query q = Asking(Query::Ask::SetValue, 0);
        q.value = value;
        return AskDone(id, q);
    }

    bool GrabFocus(NodeId id) override {
        HWND hwnd = WindowOfNode(id);
        if (!hwnd || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return false;
        if (id.child) return SelectChild(IdOf(hwnd), int(id.child) - 1) && (SetFocus(hwnd), true);
        const Window* w = WindowOf(hwnd);
        if (!w->parent) {
            SetActiveWindow(hwnd);
            return GetActiveWindow() == hwnd;
        }
        // A control takes the focus as a Tab onto it would give it, text selected and all.
        HWND dialog = GetParent(hwnd);
        SetFocus(hwnd);
        if (GetFocus() == hwnd && (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
            SendMessage(hwnd, 0x00B1 /* EM_SETSEL */, 0, -1);
        if (dialog && user::IsDialogWindow(dialog)) user::UpdateDefaultPushButton(dialog, hwnd);
        return GetFocus() == hwnd || IsChild(hwnd, GetFocus());
    }

    bool SetCaret(NodeId id, int offset) override {
        Query q = Asking(Query::Ask::SetCaret, 0);
        q.start = offset;
        return AskDone(id, q);
    }

    bool SetSelection(NodeId id, int start, int end) override {
        Query q = Asking(Query::Ask::SetSelection, 0);
        q.start = start;
        q.end = end;
        return AskDone(id, q);
    }

    bool SetText(NodeId id, const std::string& utf8) override {
        Query q = Asking(Query::Ask::SetText, 0);
        q.text = utf8;
        return AskDone(id, q);
    }

    bool InsertText(NodeId id, int offset, const std::string& utf8) override {
        Query q = Asking(Query::Ask::InsertText, 0);
        q.start = offset;
        q.text = utf8;
        return AskDone(id, q);
    }

    bool DeleteText(NodeId id, int start, int end) override {
        Query q = Asking(Query::Ask::DeleteText, 0);
        q.start = start;
        q.end = end;
        return AskDone(id, q);
    }

    bool SelectChild(NodeId container, int index) override {
        if (container.child) return false;
        Query q = Asking(Query::Ask::SelectChild, 0);
        q.index = index;
        return AskDone(container, q);
    }
};

}  // namespace

namespace user::detail {
void ProvideAccessibility() {
    static WindowTreeProvider provider;
    host::ProvideAccessibility(&provider);
}
}  // namespace user::detail

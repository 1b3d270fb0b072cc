// Announcing changes to assistive tools. Nothing is built while nobody listens: each announcement asks the
// host first.
#include <algorithm>

#include "platform/user/accessibility.h"
#include "platform/user/window_state.h"

using namespace user::detail;
namespace bits = host::a11y;

namespace user::a11y {

// Tests IsInstalled before touching Current, so asking never installs a host the way Host() in
// classes.cpp does. Most announcers below call this first and leave at once when it says no, which
// keeps their queries, string copies and text comparison from running for nobody.
bool Listening() { return host::IsInstalled() && host::Current()->AccessibilityListening(); }

void Announce(const Event& event) {
    if (Listening()) host::Current()->NotifyAccessibility(event);
}

namespace {
Event Of(Event::Kind kind, NodeId node) {
    Event e;
    e.kind = kind;
    e.node = node;
    return e;
}
}  // namespace

// With part 0 the window itself is asked which part holds the focus. The answer counts from 1, so
// an index of 0 or an unanswered query leaves the event on the window.
void AnnounceFocus(HWND hwnd, int part) {
    if (!Listening() || !WindowOf(hwnd)) return;
    if (part == 0) {
        Query q;
        q.ask = Query::Ask::FocusedPart;
        if (Ask(hwnd, q) && q.done && q.index > 0) part = q.index;
    }
    // The query ran the window's own procedure, which may have destroyed the window, so the handle
    // is looked up again before it is announced.
    if (WindowOf(hwnd)) Announce(Of(Event::Kind::Focus, IdOf(hwnd, part)));
}

void AnnounceState(HWND hwnd, bits::State state, bool on, int part) {
    if (!Listening() || !WindowOf(hwnd)) return;
    Event e = Of(Event::Kind::StateChanged, IdOf(hwnd, part));
    e.state = state;
    e.on = on;
    Announce(e);
}

// The name comes straight from the window's answer, without the label and tooltip lookups that
// DescribeWindow adds. The event is sent even when the query is refused, with its text left as
// constructed.
void AnnounceName(HWND hwnd, int part) {
    if (!Listening() || !WindowOf(hwnd)) return;
    Node node;
    Event e = Of(Event::Kind::NameChanged, IdOf(hwnd, part));
    Query q;
    q.part = part;
    q.node = &node;
    if (Ask(hwnd, q)) e.text = node.name;
    Announce(e);
}

void AnnounceValue(HWND hwnd, double value) {
    if (!Listening() || !WindowOf(hwnd)) return;
    Event e = Of(Event::Kind::ValueChanged, IdOf(hwnd));
    e.value = value;
    Announce(e);
}

void AnnounceSelection(HWND container) {
    if (Listening() && WindowOf(container)) Announce(Of(Event::Kind::SelectionChanged, IdOf(container)));
}

void AnnounceCaret(HWND hwnd, int codePointOffset) {
    if (!Listening() || !WindowOf(hwnd)) return;
    Event e = Of(Event::Kind::TextCaretMoved, IdOf(hwnd));
    e.offset = codePointOffset;
    Announce(e);
}

void AnnounceTextSelection(HWND hwnd) {
    if (Listening() && WindowOf(hwnd)) Announce(Of(Event::Kind::TextSelectionChanged, IdOf(hwnd)));
}

// Strips the common prefix and suffix and reports what is left between them. From "cat" to "cart"
// the prefix is 2 and the suffix 1, so nothing is removed and "r" is inserted at offset 2.
void AnnounceTextChange(HWND hwnd, std::string_view before, std::string_view after) {
    if (!Listening() || !WindowOf(hwnd) || before == after) return;
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix may use only bytes the prefix left over. From "aa" to "aaa" the prefix takes 2,
    // so the suffix must stay 0; counting it again would make the unsigned lengths below wrap
    // around.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Whole characters only: a change that starts or ends inside a multi-byte character takes all of it.
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // "é" (C3 A9) changed to "è" (C3 A8) shares its first byte, so prefix is 1 until this loop
    // takes it back to 0 and both characters are reported whole.
    while (prefix > 0 && ((prefix < before.size() && continuation(before[prefix])) ||
                          (prefix < after.size() && continuation(after[prefix]))))
        --prefix;
    while (suffix > 0 && continuation(before[before.size() - suffix])) --suffix;
    // The prefix is the same in both texts, so one offset serves both events.
    const int offset = CodePointOffset(before, prefix);
    const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
    const std::string_view inserted = after.substr(prefix, after.size() - prefix - suffix);
    // Removal goes out before insertion: a replacement is two events at the same offset, the
    // second applying to the text as the first left it.
    if (!removed.empty()) {
        Event e = Of(Event::Kind::TextRemoved, IdOf(hwnd));
        e.offset = offset;
        e.length = CodePointOffset(removed, removed.size());
        e.text = std::string(removed);
        Announce(e);
    }
    if (!inserted.empty()) {
        Event e = Of(Event::Kind::TextInserted, IdOf(hwnd));
        e.offset = offset;
        e.length = CodePointOffset(inserted, inserted.size());
        e.text = std::string(inserted);
        Announce(e);
    }
}

}  // namespace user::a11y

namespace user::detail {

// Counts the shown, living siblings that come before the window, the same filter ShownChildren
// uses in the tree. The window itself is matched before its visibility is tested, so a hidden one
// gets the place it would take: after one shown and one hidden sibling, that is 1.
int NodeIndexOf(HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    if (!w) return -1;
    int index = 0;
    if (const Window* p = WindowOf(w->parent)) {
        for (HWND c : p->children) {
            if (c == hwnd) return index;
            if (const Window* cw = WindowOf(c); cw && (cw->style & WS_VISIBLE) && !cw->destroying) ++index;
        }
        return -1;
    }
    // Top-levels are stored topmost first but read from the bottom up, hence the reverse walk.
    const auto& tops = DesktopState().topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (*it == hwnd) return index;
        if (const Window* tw = WindowOf(*it); tw && (tw->style & WS_VISIBLE) && !tw->destroying) ++index;
    }
    return -1;
}

// The caller supplies the index, as NodeIndexOf counts it; a negative one means the window has no
// place in the tree and silences the announcement.
void AnnounceShown(HWND hwnd, bool shown, int index) {
    using user::a11y::Event;
    const Window* w = WindowOf(hwnd);
    if (!w || !user::a11y::Listening() || index < 0) return;
    Event e;
    e.kind = shown ? Event::Kind::ChildAdded : Event::Kind::ChildRemoved;
    // A top-level window hangs under the default NodeId, the same parent DescribeWindow gives it.
    e.node = w->parent ? user::a11y::IdOf(w->parent) : user::a11y::NodeId{};
    e.child = user::a11y::IdOf(hwnd);
    e.offset = index;
    user::a11y::Announce(e);
    // Child windows are done here; a top-level one also gets an event about itself, after the one
    // about its parent.
    if (w->parent) return;
    Event top;
    top.kind = shown ? Event::Kind::WindowCreated : Event::Kind::WindowDestroyed;
    top.node = user::a11y::IdOf(hwnd);
    user::a11y::Announce(top);
}

}  // namespace user::detail

// What a window tells assistive tools about itself, and what it announces when it changes.
//
// The tree is the window tree: the application's children are its shown top-level windows, a window's children
// are its shown child windows in reading (creation) order, then the parts it draws itself (page tabs, list
// items, swatches), unless the window orders them otherwise. Nothing is kept: a node is described afresh each
// time it is asked for.
//
// Each window answers WM_GETOBJECT with lParam pointing at a Query (wParam kAccessibleQuery). Before asking, the
// window floor fills in what it knows of any window: id, parent, children, extents, and the states it keeps
// (enabled, visible, showing, focused, active). The window's procedure sets what only its class knows (role,
// name, states, actions, value, text, parts) and answers TRUE; a class that leaves the message to
// DefWindowProc gets a role from its class and style and its text as its name. A window whose name is still
// empty after that takes it from the label that precedes it in its dialog, the label that sends it the focus
// by its mnemonic.
//
// Rectangles in a Query are in the window's client coordinates; the window floor takes them to the screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/accessibility.h"
#include "platform/user/messages.h"

constexpr UINT WM_GETOBJECT = 0x003D;

namespace user::a11y {

using host::a11y::Event;
using host::a11y::Node;
using host::a11y::NodeId;
using host::a11y::Role;

// WM_GETOBJECT's wParam for a Query (lParam); the answer is TRUE when the window took it.
constexpr WPARAM kAccessibleQuery = 0x0A11;

struct Query {
    enum class Ask : std::uint8_t {
        Describe,      // fill *node (part: which one)
        DoAction,      // index: the action of node.actions
        SetValue,      // value
        SetCaret,      // start
        SetSelection,  // start, end (code points)
        SetText,       // text
        InsertText,    // start, text
        DeleteText,    // start, end
        SelectChild,   // index: the part to select, counted from 0 (NodeId::child - 1)
        PartAt,        // point (client): set index to the part there (1-based), 0 for none
        ToolText,      // to a tooltip: set answer to the text it shows for the window `about`
        ChildName,     // set answer to the name of the child window `about` (a tab control names its page)
        FocusedPart,   // set index to the part that has the focus within the focused window (1-based), 0: none
    };
    Ask ask = Ask::Describe;
    int part = 0;  // 0: the window itself; n: its part n (NodeId::child)
    Node* node = nullptr;
    int index = 0;
    double value = 0;
    int start = 0;
    int end = 0;
    std::string_view text;
    POINT point{0, 0};
    HWND about = nullptr;
    std::string answer;
    bool done = false;  // set by the window that did what was asked
};

// Asks a window; false when it is gone or did not take the question.
bool Ask(HWND hwnd, Query& query);
// The query a WM_GETOBJECT carries; nullptr for any other WM_GETOBJECT, and for a description asked without a
// node to fill in.
inline Query* QueryOf(WPARAM wParam, LPARAM lParam) {
    auto* query = wParam == kAccessibleQuery ? reinterpret_cast<Query*>(lParam) : nullptr;
    return query && (query->node || query->ask != Query::Ask::Describe) ? query : nullptr;
}

// What DefWindowProc answers: a role from the class and style, the window text as the name.
void DescribeByDefault(HWND hwnd, Node& node);
// What a container of selectable parts answers (a list, tab list, combo box, grid): the default, then its role,
// the focus it takes, the Selection interface and its parts 1..parts as children after its windows.
void DescribeSelectable(HWND hwnd, Node& node, Role role, int parts);
// A caption as a reader says it: the mnemonic markers taken out ("&&" stays one "&").
std::string WithoutMnemonic(std::string_view caption);
// Offsets in UTF-8 text between bytes and code points, as the bus counts.
int CodePointOffset(std::string_view utf8, std::size_t byteOffset);
std::size_t ByteOffset(std::string_view utf8, int codePointOffset);

// The id of a window or of one of its parts.
NodeId IdOf(HWND hwnd, int part = 0);
HWND WindowOfNode(NodeId id);

// ---- Announcements --------------------------------------------------------------------------------------------
// Each costs one call into the host when nobody listens; nothing is described or built then.
bool Listening();
void Announce(const Event& event);
// Without a part, the focus goes to the part the window says holds it (a tab list's current tab), if any.
void AnnounceFocus(HWND hwnd, int part = 0);
void AnnounceState(HWND hwnd, host::a11y::State state, bool on, int part = 0);
void AnnounceName(HWND hwnd, int part = 0);  // the name as it is now
void AnnounceValue(HWND hwnd, double value);
void AnnounceSelection(HWND container);  // the selected part of a list, tab list or grid changed
void AnnounceCaret(HWND hwnd, int codePointOffset);
void AnnounceTextSelection(HWND hwnd);
// The text went from `before` to `after`: the removed and inserted runs, in code points.
void AnnounceTextChange(HWND hwnd, std::string_view before, std::string_view after);

}  // namespace user::a11y

// What assistive tools (screen readers, magnifiers, test drivers) may ask of the program and hear from it.
//
// The host knows nothing of windows: the window floor describes its windows and their parts as nodes behind
// opaque ids and answers the host's questions about them (Provider); it tells the host what changed (Event).
// The SDL host carries both over the accessibility bus; the headless host keeps the events for tests. All of it
// runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace host::a11y {

// A node: a window (child == 0) or one part of a window that is not a window of its own (a page tab, a list
// item, a swatch: child == index + 1). The application itself is the node {0, 0}.
struct NodeId {
    std::uint64_t window = 0;  // the window handle's value (handles are pointer-sized)
    std::uint32_t child = 0;
    bool IsApplication() const { return window == 0 && child == 0; }
    friend bool operator==(const NodeId&, const NodeId&) = default;
};

// What a node is to the user. The bridge maps these to the bus's own role numbers.
enum class Role : std::uint8_t {
    Unknown,
    Application,
    Frame,         // a main window
    Dialog,        // a dialog owned by another window (the colour chooser), or a modal one
    Panel,         // a plain container (a property page, a custom child window)
    PushButton,
    ToggleButton,  // push-like check boxes and radios
    CheckBox,
    RadioButton,
    Label,         // static text
    Picture,       // a static picture or frame without text
    Grouping,      // a group box
    Entry,         // a single-line edit
    Text,          // a multi-line or read-only edit
    ComboBox,
    List,          // a list box, a combo's drop-down
    ListItem,
    PageTabList,
    PageTab,
    Slider,
    ToolTip,
    Table,      // a grid of selectable cells (the chooser's swatches)
    TableCell,
    ColorChooser,
    ScrollBar,
};

// States, as bits. "Showing" means on the screen now (visible and every ancestor visible); "Visible" means the
// window's own visible style.
enum State : std::uint32_t {
    Enabled = 1u << 0,  // also reported as sensitive
    Focusable = 1u << 1,
    Focused = 1u << 2,
    Checkable = 1u << 3,
    Checked = 1u << 4,
    Indeterminate = 1u << 5,
    Pressed = 1u << 6,
    Selectable = 1u << 7,
    Selected = 1u << 8,
    Showing = 1u << 9,
    Visible = 1u << 10,
    Editable = 1u << 11,
    SingleLine = 1u << 12,
    MultiLine = 1u << 13,
    Modal = 1u << 14,
    Active = 1u << 15,  // a top-level window that has the activation
    Horizontal = 1u << 16,
    Vertical = 1u << 17,
    Expandable = 1u << 18,  // a combo box
    Expanded = 1u << 19,    // its list is open
    Default = 1u << 20,     // the dialog's default button
    ReadOnly = 1u << 21,
};

// A slider's or spin's numeric value.
struct Value {
    double minimum = 0;
    double maximum = 0;
    double current = 0;
    double step = 1;
};

// An edit's text. Offsets count Unicode code points, as the bus does.
struct Text {
    std::string text;  // UTF-8
    int caret = 0;
    int selectionStart = 0;  // start == end: no selection
    int selectionEnd = 0;
};

// Which interfaces a node offers beyond the basic one and Component (which every node has).
enum Interface : std::uint32_t {
    HasAction = 1u << 0,
    HasValue = 1u << 1,
    HasText = 1u << 2,
    HasEditableText = 1u << 3,
    HasSelection = 1u << 4,  // its children can be selected (tab lists, lists, combos, the swatch grid)
};

struct Node {
    NodeId id;
    NodeId parent;  // the application for top-level windows
    int indexInParent = 0;
    std::vector<NodeId> children;  // in reading order
    Role role = Role::Unknown;
    std::string name;         // UTF-8, the mnemonic marker removed
    std::string description;  // UTF-8, a tooltip text
    std::uint32_t states = 0;      // State bits
    std::uint32_t interfaces = 0;  // Interface bits
    RECT extents{0, 0, 0, 0};      // on the screen, in device pixels (the window's scale applied)
    std::vector<std::string> actions;  // "press", "toggle", "click", ...: DoAction's indices
    Value value;                       // HasValue
    Text text;                         // HasText
    std::vector<NodeId> labelledBy;    // the label that names this node
    std::vector<NodeId> labelFor;      // the nodes this label names
};

// Answered by the window floor. Every call may be made with an id that no longer exists: Describe then returns
// false, the others do nothing and return false.
class Provider {
public:
    virtual ~Provider() = default;

    virtual bool Describe(NodeId id, Node& out) = 0;
    virtual NodeId NodeAtPoint(NodeId within, POINT screen) = 0;  // the deepest node there, or `within` itself
    virtual bool DoAction(NodeId id, int index) = 0;
    virtual bool SetValue(NodeId id, double value) = 0;
    virtual bool GrabFocus(NodeId id) = 0;
    virtual bool SetCaret(NodeId id, int offset) = 0;
    virtual bool SetSelection(NodeId id, int start, int end) = 0;  // of an edit's text
    virtual bool SetText(NodeId id, const std::string& utf8) = 0;
    virtual bool InsertText(NodeId id, int offset, const std::string& utf8) = 0;
    virtual bool DeleteText(NodeId id, int start, int end) = 0;
    // Of a tab list, list, combo or grid; index counts its parts from 0 (the part NodeId{window, index + 1}).
    virtual bool SelectChild(NodeId container, int index) = 0;
};

// What changed. The window floor announces a change where it happens; the host passes it on only while
// someone listens (Host::AccessibilityListening).
struct Event {
    enum class Kind : std::uint8_t {
        Focus,              // node got the keyboard focus
        StateChanged,       // state: the bit, on: its new value
        NameChanged,
        DescriptionChanged,
        ValueChanged,       // value.current
        TextInserted,       // offset, length, text
        TextRemoved,        // offset, length, text
        TextCaretMoved,     // offset
        TextSelectionChanged,
        SelectionChanged,   // a container's selected child changed
        ChildAdded,         // node: the parent; child, offset: the new child and its index
        ChildRemoved,       // node: the parent; child, offset
        WindowCreated,      // a top-level window appeared
        WindowDestroyed,
        WindowActivated,
        WindowDeactivated,
        BoundsChanged,
    };
    Kind kind = Kind::Focus;
    NodeId node;
    NodeId child;
    State state = State::Enabled;
    bool on = false;
    int offset = 0;
    int length = 0;
    std::string text;
    double value = 0;
};

}  // namespace host::a11y

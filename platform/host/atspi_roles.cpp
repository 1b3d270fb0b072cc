/*
 * Turns the program's roles and state bits into the numbers and names used on the accessibility
 * bus. A role indexes its table directly, which works because a compile-time check ties row
 * positions to the enumeration. States are looked up by scanning a second table, which serves both
 * the state words and the event names, so the two agree on what a state is. Everything here is
 * constant data, so calls need no order and no lock.
 */
#include "platform/host/atspi_roles.h"

namespace host::atspi {

namespace {

using a11y::Role;

struct RoleEntry {
    Role role;
    std::uint32_t number;  // the bus's role number
    const char* name;
};

// One line per role of ours, in the order of the enumeration.
constexpr RoleEntry kRoles[] = {
    {Role::Unknown, 67, "unknown"},
    {Role::Application, 75, "application"},
    {Role::Frame, 23, "frame"},
    {Role::Dialog, 16, "dialog"},
    {Role::Panel, 39, "panel"},
    {Role::PushButton, 43, "push button"},
    {Role::ToggleButton, 62, "toggle button"},
    {Role::CheckBox, 7, "check box"},
    {Role::RadioButton, 44, "radio button"},
    {Role::Label, 29, "label"},
    {Role::Picture, 27, "image"},
    {Role::Grouping, 99, "grouping"},
    {Role::Entry, 79, "entry"},
    {Role::Text, 61, "text"},
    {Role::ComboBox, 11, "combo box"},
    {Role::List, 31, "list"},
    {Role::ListItem, 32, "list item"},
    {Role::PageTabList, 38, "page tab list"},
    {Role::PageTab, 37, "page tab"},
    {Role::Slider, 51, "slider"},
    {Role::ToolTip, 64, "tool tip"},
    {Role::Table, 55, "table"},
    {Role::TableCell, 56, "table cell"},
    {Role::ColorChooser, 9, "color chooser"},
    {Role::ScrollBar, 48, "scroll bar"},
};

// Entry uses the role's value as an index without comparing roles, so a row out of place would
// silently report a wrong role; this turns that into a build error. A role appended to the
// enumeration needs its row added as well, or Entry answers "unknown" for it.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(kRoles); ++i)
        if (static_cast<std::size_t>(kRoles[i].role) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "the role table follows the Role enumeration line by line");

const RoleEntry& Entry(Role role) {
    const auto i = static_cast<std::size_t>(role);
    // A value beyond the table falls back to row 0, Role::Unknown; the unsigned cast sends
    // negative values the same way.
    return i < std::size(kRoles) ? kRoles[i] : kRoles[0];
}

// The bus's state numbers.
enum : unsigned {
    // These are bit positions counted across both words, not masks; Set splits them into a word
    // and a bit.
    kActive = 1,
    kChecked = 4,
    kEditable = 7,
    kEnabled = 8,
    kExpandable = 9,
    kExpanded = 10,
    kFocusable = 11,
    kFocused = 12,
    kHorizontal = 14,
    kModal = 16,
    kMultiLine = 17,
    kPressed = 20,
    kSelectable = 22,
    kSelected = 23,
    kSensitive = 24,
    kShowing = 25,
    kSingleLine = 26,
    kVertical = 29,
    kVisible = 30,
    kIndeterminate = 32,
    kIsDefault = 39,
    kCheckable = 41,
    kReadOnly = 43,
};

struct StateEntry {
    a11y::State state;
    unsigned number;
    const char* eventName;
};

// Searched by state, so unlike kRoles the order of rows is free. kSensitive has no row because it
// has no state bit of its own; StateWords adds it.
constexpr StateEntry kStates[] = {
    {a11y::Enabled, kEnabled, "enabled"},
    {a11y::Focusable, kFocusable, "focusable"},
    {a11y::Focused, kFocused, "focused"},
    {a11y::Checkable, kCheckable, "checkable"},
    {a11y::Checked, kChecked, "checked"},
    {a11y::Indeterminate, kIndeterminate, "indeterminate"},
    {a11y::Pressed, kPressed, "pressed"},
    {a11y::Selectable, kSelectable, "selectable"},
    {a11y::Selected, kSelected, "selected"},
    {a11y::Showing, kShowing, "showing"},
    {a11y::Visible, kVisible, "visible"},
    {a11y::Editable, kEditable, "editable"},
    {a11y::SingleLine, kSingleLine, "single-line"},
    {a11y::MultiLine, kMultiLine, "multi-line"},
    {a11y::Modal, kModal, "modal"},
    {a11y::Active, kActive, "active"},
    {a11y::Horizontal, kHorizontal, "horizontal"},
    {a11y::Vertical, kVertical, "vertical"},
    {a11y::Expandable, kExpandable, "expandable"},
    {a11y::Expanded, kExpanded, "expanded"},
    {a11y::Default, kIsDefault, "is-default"},
    {a11y::ReadOnly, kReadOnly, "read-only"},
};

// The number must be below 64. For example, kCheckable, 41, lands in words[1] as bit 9.
void Set(std::array<std::uint32_t, 2>& words, unsigned number) { words[number / 32] |= 1u << (number % 32); }

}  // namespace

std::uint32_t RoleNumber(Role role) { return Entry(role).number; }
const char* RoleName(Role role) { return Entry(role).name; }

// Bits without a row are ignored. Enabled with Checkable gives 0x01000100 (bits 8 and 24) in the
// first word and 0x200 in the second.
std::array<std::uint32_t, 2> StateWords(std::uint32_t states) {
    std::array<std::uint32_t, 2> words{0, 0};
    for (const StateEntry& e : kStates)
        if (states & e.state) Set(words, e.number);
    // Assistive tools read "sensitive" as "can be used"; ours is the same thing as enabled.
    if (states & a11y::Enabled) Set(words, kSensitive);
    return words;
}

// Matches the whole value, so pass a single state bit; several combined find no row.
const char* StateEventName(a11y::State state) {
    for (const StateEntry& e : kStates)
        if (e.state == state) return e.eventName;
    return nullptr;
}

}  // namespace host::atspi

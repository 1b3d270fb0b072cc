// What a window is to assistive tools when its class says nothing of its own: a role from its class and
// style, its text as its name; and the text helpers every class's answer uses.
#include "platform/user/accessibility.h"
#include "platform/user/dialog.h"
#include "platform/user/window_state.h"

using namespace user::detail;

namespace user::a11y {

void DescribeByDefault(HWND hwnd, Node& node) {
    const Window* w = WindowOf(hwnd);
    if (!w) return;
    if (w->parent) {
        node.role = Role::Panel;
        node.name = WithoutMnemonic(w->text);
    } else {
        // A title is shown as it is written: it has no mnemonics.
        node.name = w->text;
        if (IsPopup(*w)) node.role = Role::Panel;
        else if (w->owner || user::IsDialogWindow(hwnd)) node.role = Role::Dialog;
        else node.role = Role::Frame;
    }
    if ((w->style & WS_TABSTOP) && w->parent) node.states |= host::a11y::Focusable;
}

void DescribeSelectable(HWND hwnd, Node& node, Role role, int parts) {
    DescribeByDefault(hwnd, node);
    node.role = role;
    node.states |= host::a11y::Focusable;
    node.interfaces |= host::a11y::HasSelection;
    for (int i = 1; i <= parts; ++i) node.children.push_back(IdOf(hwnd, i));
}

std::string WithoutMnemonic(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') ++i;
            else continue;
        }
        out += caption[i];
    }
    return out;
}

int CodePointOffset(std::string_view utf8, std::size_t byteOffset) {
    int count = 0;
    for (std::size_t i = 0; i < utf8.size() && i < byteOffset; ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++count;
    return count;
}

std::size_t ByteOffset(std::string_view utf8, int codePointOffset) {
    if (codePointOffset <= 0) return 0;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && count++ == codePointOffset) return i;
    return utf8.size();
}

}  // namespace user::a11y

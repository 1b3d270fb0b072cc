/*
 * Lets tests look at an accessibility tree as a client would, by asking the host's provider about
 * one node id at a time. Subtree and Dump walk the children depth first through Describe, and Find
 * searches what Subtree collected. Heard is separate from the tree and filters the events the host
 * has recorded.
 */
#include "support/accessibility.h"

#include <sstream>

namespace desktop {

namespace a11y = host::a11y;

std::optional<a11y::Node> AccessibilityReader::Describe(a11y::NodeId id) const {
    a11y::Node node;
    // The provider is checked before it is used, so a host without one and an id it cannot
    // describe both give nullopt.
    if (!host_.AccessibilityProvider() || !Provider().Describe(id, node)) return std::nullopt;
    return node;
}

std::vector<a11y::Node> AccessibilityReader::Subtree(a11y::NodeId root) const {
    std::vector<a11y::Node> out;
    std::function<void(a11y::NodeId, int)> walk = [&](a11y::NodeId id, int depth) {
        if (depth > 32) return;  // a cycle would be a fault of its own; the tests see it as a short tree
        const auto node = Describe(id);
        if (!node) return;
        out.push_back(*node);
        for (const a11y::NodeId& child : node->children) walk(child, depth + 1);
    };
    walk(root, 0);
    return out;
}

std::optional<a11y::Node> AccessibilityReader::Find(a11y::NodeId root,
                                                    const std::function<bool(const a11y::Node&)>& accept) const {
    // Parents come before their children, so the outermost match wins.
    for (const a11y::Node& node : Subtree(root))
        if (accept(node)) return node;
    return std::nullopt;
}

std::vector<a11y::Event> AccessibilityReader::Heard(a11y::Event::Kind kind) const {
    std::vector<a11y::Event> out;
    for (const a11y::Event& e : host_.AccessibilityEvents())
        if (e.kind == kind) out.push_back(e);
    return out;
}

const char* RoleName(a11y::Role role) {
    // Indexed by the role's numeric value, so the order here must follow the Role enumeration; a
    // value past the end shows as "?".
    static const char* const names[] = {
        "unknown",    "application", "frame",  "dialog",    "panel",      "push button", "toggle button",
        "check box",  "radio button", "label", "picture",   "grouping",   "entry",       "text",
        "combo box",  "list",        "list item", "page tab list", "page tab", "slider", "tool tip",
        "table",      "table cell",  "color chooser", "scroll bar"};
    const auto index = std::size_t(role);
    return index < std::size(names) ? names[index] : "?";
}

std::string AccessibilityReader::Dump(a11y::NodeId root) const {
    std::ostringstream out;
    std::function<void(a11y::NodeId, int)> walk = [&](a11y::NodeId id, int depth) {
        const auto node = Describe(id);
        if (!node || depth > 32) return;
        // Two spaces of indent per level. std::dec is needed because std::hex would otherwise stay
        // in force for later integers.
        out << std::string(std::size_t(depth) * 2, ' ') << "[" << RoleName(node->role) << "] \"" << node->name
            << "\" states=0x" << std::hex << node->states << std::dec;
        if (!node->description.empty()) out << " desc=\"" << node->description << "\"";
        if (node->interfaces & a11y::HasValue) out << " value=" << node->value.current;
        out << "\n";
        for (const a11y::NodeId& child : node->children) walk(child, depth + 1);
    };
    walk(root, 0);
    return out.str();
}

}  // namespace desktop

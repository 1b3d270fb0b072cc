// Reading the accessibility tree in process, through the provider the host was handed: the same calls the
// bus bridge makes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless.h"
#include "platform/user/accessibility.h"

namespace desktop {

class AccessibilityReader {
public:
    explicit AccessibilityReader(host::HeadlessHost& host) : host_(host) {}

    host::a11y::Provider& Provider() const { return *host_.AccessibilityProvider(); }
    std::optional<host::a11y::Node> Describe(host::a11y::NodeId id) const;
    std::optional<host::a11y::Node> Describe(HWND hwnd, int part = 0) const {
        return Describe(user::a11y::IdOf(hwnd, part));
    }
    // Every node below `root` (itself first), depth first in reading order.
    std::vector<host::a11y::Node> Subtree(host::a11y::NodeId root) const;
    // The first node below `root` that the predicate accepts.
    std::optional<host::a11y::Node> Find(host::a11y::NodeId root,
                                         const std::function<bool(const host::a11y::Node&)>& accept) const;
    // One line per node, indented by depth: role, name, states; for failure messages.
    std::string Dump(host::a11y::NodeId root) const;
    // The events of one kind announced since the host last forgot them, in order.
    std::vector<host::a11y::Event> Heard(host::a11y::Event::Kind kind) const;

private:
    host::HeadlessHost& host_;
};

const char* RoleName(host::a11y::Role role);

}  // namespace desktop

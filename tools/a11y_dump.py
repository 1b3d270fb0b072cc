#!/usr/bin/python3
"""Prints what assistive tools see of a running program: its accessibility tree with roles, names and states.

Usage: tools/a11y_dump.py [--app NAME] [--wait SECONDS] [--all] [--focus]

  --app NAME      the application to print (default OrvelButtonDemo; "" prints every application)
  --wait SECONDS  how long to wait for it to appear on the accessibility bus (default 10)
  --all           also the nodes that are not showing (pages behind the shown one, closed lists)
  --focus         print only the node that has the keyboard focus, as "role name"

Accessibility must be switched on in the session (org.a11y.Status IsEnabled), as a screen reader does; where it
is off, the script switches it on, says so, and waits for the program to join. Needs Debian's python3-pyatspi
and the session's accessibility bus (at-spi2-core); exits 2 where either is missing.
"""

import argparse
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.stderr.write("a11y_dump: python3-pyatspi is not installed (apt-get install python3-pyatspi)\n")
    sys.exit(2)


def switch_on():
    """Turns org.a11y.Status IsEnabled on; False where there is no session bus or no launcher."""
    try:
        import dbus
        bus = dbus.SessionBus()
        launcher = bus.get_object("org.a11y.Bus", "/org/a11y/bus")
        props = dbus.Interface(launcher, "org.freedesktop.DBus.Properties")
        if not props.Get("org.a11y.Status", "IsEnabled"):
            props.Set("org.a11y.Status", "IsEnabled", dbus.Boolean(True))
            sys.stderr.write("a11y_dump: accessibility was off in this session; switched it on\n")
        return True
    except Exception as problem:  # no session bus, no launcher, no python3-dbus
        sys.stderr.write("a11y_dump: could not check the accessibility switch (%s)\n" % problem)
        return False


def applications(name):
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
        except Exception:
            continue
        if app is not None and (name == "" or app.name == name):
            found.append(app)
    return found


def states_of(node):
    names = []
    for state in node.getState().getStates():
        names.append(pyatspi.stateToString(state).upper().replace(" ", "_"))
    return names


def describe(node):
    text = "[%s] name=%r" % (node.getRoleName(), node.name)
    if node.description:
        text += " description=%r" % node.description
    try:
        value = node.queryValue()
        text += " value=%g (%g..%g)" % (value.currentValue, value.minimumValue, value.maximumValue)
    except NotImplementedError:
        pass
    try:
        action = node.queryAction()
        text += " actions=%s" % ",".join(action.getName(i) for i in range(action.nActions))
    except NotImplementedError:
        pass
    states = states_of(node)
    return text + (" " + ",".join(states) if states else "")


def dump(node, depth, everything, out):
    out.write("  " * depth + describe(node) + "\n")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if not everything and depth > 0 and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        dump(child, depth + 1, everything, out)


def focused(node):
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        found = focused(child)
        if found is not None:
            return found
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--app", default="OrvelButtonDemo")
    parser.add_argument("--wait", type=float, default=10)
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--focus", action="store_true")
    args = parser.parse_args()

    switch_on()
    deadline = time.monotonic() + args.wait
    apps = applications(args.app)
    while not apps and time.monotonic() < deadline:
        time.sleep(0.2)
        apps = applications(args.app)
    if not apps:
        sys.stderr.write("a11y_dump: no application %r on the accessibility bus\n" % args.app)
        return 1
    for app in apps:
        if args.focus:
            node = focused(app)
            print("" if node is None else "%s %s" % (node.getRoleName(), node.name))
        else:
            dump(app, 0, args.all, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())

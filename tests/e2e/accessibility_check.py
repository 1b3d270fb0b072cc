#!/usr/bin/python3
"""What a screen reader does with the running program, checked step by step (accessibility.sh starts it all).

Usage: accessibility_check.py <output dir>. The program runs on DISPLAY with its main window focused, on a session
bus whose accessibility switch is off. Each wait is for a condition, up to ORVEL_E2E_PATIENCE seconds.
"""

import os
import subprocess
import sys
import time

import dbus
import pyatspi
from gi.repository import GLib

PATIENCE = float(os.environ.get("ORVEL_E2E_PATIENCE", "90"))
OUT = sys.argv[1]
CONTROLS = {"push button", "toggle button", "check box", "radio button", "slider", "entry", "combo box",
            "page tab", "text"}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def until(what, probe, patience=PATIENCE):
    """probe() until it gives something other than None or False; fails naming `what` when it never does."""
    deadline = time.monotonic() + patience
    while True:
        try:
            found = probe()
        except Exception as problem:  # a node that went away while it was read: look again
            found = None
            last = problem
        if found not in (None, False):
            return found
        if time.monotonic() > deadline:
            fail("%s (after %g s)" % (what, patience))
        time.sleep(0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "100"] + list(names), check=True)


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node):
    yield node
    for child in children(node):
        if showing(child):
            yield from walk(child)


def find(root, role, name=None, prefix=None):
    for node in walk(root):
        if node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if prefix is not None and not node.name.startswith(prefix):
            continue
        return node
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == "OrvelButtonDemo":
            return app
    return None


def top_level(app, role, name):
    for window in children(app):
        if window.getRoleName() == role and window.name == name:
            return window
    return None


def focused(root):
    for node in walk(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def picture(box):
    x, y, w, h = box
    return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8",
                           "rgb:-"], check=True, capture_output=True).stdout


def describe(node):
    return "[%s] %r" % (node.getRoleName(), node.name)


# 1. Switched off, the program is not on the bus; switched on, it joins.
launcher = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
switch = dbus.Interface(launcher, "org.freedesktop.DBus.Properties")
if switch.Get("org.a11y.Status", "IsEnabled"):
    fail("the session started with accessibility switched on")
time.sleep(1)  # what must not happen (joining while switched off) shows within this time if it happens at all
if application() is not None:
    fail("the program joined the accessibility bus while accessibility was switched off")
switch.Set("org.a11y.Status", "IsEnabled", dbus.Boolean(True))
app = until("the program joins the accessibility bus once accessibility is switched on", application)

# 2. The main dialog and the shown page: every control has its role and a name.
dialog = until("the application shows its main dialog", lambda: top_level(app, "dialog", "OrvelButtonDemo"))
with open(os.path.join(OUT, "tree.txt"), "w") as tree:
    for node in walk(dialog):
        tree.write("%s %s\n" % (describe(node), ",".join(pyatspi.stateToString(s) for s in node.getState().getStates())))
expected = [("check box", "Normal"), ("check box", "Over"), ("check box", "Pushed"), ("check box", "Disabled"),
            ("check box", "All states"), ("push button", "Copy as C++"), ("push button", "Set Color")]
for role, name in expected:
    if find(dialog, role, name) is None:
        fail("the main dialog has no %s named %r (its tree is in tree.txt)" % (role, name))
sample = find(dialog, "push button", "I'm a Orvel Button")
if sample is None:
    fail("the sample button is not in the tree under its caption")


def page_controls():
    """The names of the showing controls, and those of them without a name."""
    nodes = [n for n in walk(dialog) if n.getRoleName() in CONTROLS]
    return frozenset(describe(n) for n in nodes), [describe(n) for n in nodes if not n.name.strip()]


# Each of the five pages in turn (Ctrl+Tab), and back to the first: every control on it has a name.
counts = []
for page in range(5):
    shown, nameless = page_controls()
    if nameless:
        fail("controls without a name on page %d: %s" % (page + 1, ", ".join(nameless)))
    counts.append(len(shown))
    keys("ctrl+Tab")
    until("Ctrl+Tab shows another page", lambda: page_controls()[0] != shown)
print("tree: every control named on the main dialog and its five pages (%s controls showing)" %
      ", ".join(str(c) for c in counts))

# 3. Tab moves the reported focus control by control.
seen = []
for step in range(4):
    before = until("a control has the focus", lambda: focused(dialog))
    keys("Tab")
    after = until("Tab moves the focus away from %s" % describe(before),
                  lambda: (lambda f: f if f is not None and f != before else None)(focused(dialog)))
    if after.getRoleName() not in CONTROLS or not after.name:
        fail("Tab gave the focus to %s, which is not a named control" % describe(after))
    seen.append(describe(after))
print("focus along Tab: " + " -> ".join(seen))

# 4. "Bold" on the Text page, toggled through the Action interface, changes the sample.
keys("ctrl+Tab")
bold = until("the Text page shows a Bold box", lambda: find(dialog, "check box", "Bold")
             or find(dialog, "toggle button", "Bold"))
box = extents(sample)
before = picture(box)
was_checked = bold.getState().contains(pyatspi.STATE_CHECKED)
action = bold.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
if not names:
    fail("Bold has no action")
action.doAction(0)
until("Bold's check changes after its action %r" % names[0],
      lambda: bold.getState().contains(pyatspi.STATE_CHECKED) != was_checked)
until("the sample's picture changes once Bold is set", lambda: picture(box) != before)
print("Bold through Action (%s): the sample changed" % names[0])

# 5. The Width slider on the Button page, set through the Value interface, changes the sample's width.
keys("ctrl+Tab", "ctrl+Tab", "ctrl+Tab")
width = until("the Button page shows a Width slider", lambda: find(dialog, "slider", prefix="Width"))
try:
    value = width.queryValue()
except NotImplementedError:
    fail("the Width slider has no Value interface")
old_width = extents(sample)[2]
target = value.currentValue + 20 if value.currentValue + 20 <= value.maximumValue else value.currentValue - 20
value.currentValue = target
until("the slider reports the value set (%g)" % target, lambda: abs(width.queryValue().currentValue - target) < 0.5)
until("the sample's width changes once Width is set", lambda: extents(sample)[2] != old_width)
print("Width through Value: %g, the sample %d -> %d pixels wide" % (target, old_width, extents(sample)[2]))

# 6. "Set Color" on the Background page opens the colour chooser, a modal dialog; its Cancel closes it.
keys("ctrl+Tab")
set_color = until("the Background page shows Set Color", lambda: find(dialog, "push button", "Set Color"))
set_color.queryAction().doAction(0)
chooser = until("the colour chooser appears among the application's windows",
                lambda: next((w for w in children(app) if w.getRoleName() in ("dialog", "color chooser")
                              and w != dialog), None))
if not chooser.getState().contains(pyatspi.STATE_MODAL):
    fail("the colour chooser %s is not modal" % describe(chooser))
chooser_seen = describe(chooser)
cancel = until("the colour chooser has a Cancel button", lambda: find(chooser, "push button", "Cancel"))
cancel.queryAction().doAction(0)
until("the colour chooser closes on Cancel",
      lambda: all(w.getRoleName() not in ("dialog", "color chooser") or w == dialog for w in children(app)))
print("colour chooser: %s, modal, closed by Cancel" % chooser_seen)

# 7. Events: a focus change is announced as it happens (the main loop runs only here: with it, the client keeps
# what it read, trusting the events to tell it what changed).
heard = []


def on_focus(event):
    if event.detail1 == 1 and event.source is not None:
        heard.append(describe(event.source))
        pyatspi.Registry.stop()


def press_tab():
    keys("Tab")
    return True  # again every two seconds until the event is heard


def give_up():
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
GLib.timeout_add(300, lambda: press_tab() and False)
GLib.timeout_add(2000, press_tab)
GLib.timeout_add(int(PATIENCE * 1000), give_up)
pyatspi.Registry.start()
if not heard:
    fail("no focus event came while Tab was pressed")
print("focus event: " + heard[0])

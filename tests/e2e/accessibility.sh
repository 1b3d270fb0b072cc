#!/usr/bin/env bash
# The real program as assistive tools see it: under a session bus of its own with the accessibility bus
# launcher, the program starts with accessibility switched off, joins the bus when it is switched on, and
# pyatspi (Debian's, from /usr/bin/python3) reads the main dialog's tree and each page's, follows the
# focus along Tab, toggles "Bold" through the Action interface and sets the Width slider through Value (the
# sample changes), and sees the colour chooser open as a modal dialog (accessibility_check.py says how).
# Usage: accessibility.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where Xvfb, xdotool, ImageMagick,
# dbus-run-session, the bus launcher or python3-pyatspi are missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_session.sh"
need Xvfb xdotool import dbus-run-session
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "skipped: $launcher is not installed (at-spi2-core; tools/setup.sh installs it)"; exit 77; }
/usr/bin/python3 -c 'import pyatspi, dbus' 2>/dev/null ||
  { echo "skipped: python3-pyatspi or python3-dbus is not installed (tools/setup.sh installs them)"; exit 77; }

# The rest runs on a session bus of its own, which ends with the script.
# The launcher, however it is started, keeps the switch in memory only (not in the user's settings), and starts
# switched off. Its bus's socket goes into a runtime folder of this run's own, short enough for a socket's
# path: in the shared default (the user's ~/.cache/at-spi) another session's launcher would replace it.
if [ -z "${ORVEL_A11Y_SESSION:-}" ]; then
  trap - EXIT
  runtime=$(mktemp -d /tmp/orvel-a11y.XXXXXX) || fail "no runtime folder in /tmp"
  env ORVEL_A11Y_SESSION=1 GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$0" "$@"
  status=$?
  rm -rf "$runtime"
  exit "$status"
fi

"$launcher" --launch-immediately >"$out/launcher.log" 2>&1 &
launcher_pid=$!
trap 'stop "${launcher_pid:-}" TERM; stop_all' EXIT
launcher_answers() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
until_true "$patience" launcher_answers || fail "the accessibility bus launcher did not answer: $(cat "$out/launcher.log")"

start_x
start_app
main_window
until_true "$patience" focused "$window" || fail "the main window did not get the keyboard focus"

ORVEL_E2E_PATIENCE=$patience /usr/bin/python3 "$here/accessibility_check.py" "$out" >"$out/check.log" 2>&1
status=$?
cat "$out/check.log"
app_running || fail "the program ended: $(cat "$out/app.err")"
[ "$status" -eq 0 ] || fail "the accessibility checks failed (above); the program said: $(cat "$out/app.err")"
echo "the program's tree, its focus, its actions and its values work over the accessibility bus"

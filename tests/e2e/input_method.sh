#!/usr/bin/env bash
# The real program under Xvfb with an input method: IBus and its pinyin engine on a session bus of our own.
# "nihao" typed in the caption shows there as the composition, underlined, before anything is typed, with the
# input method's candidates opened at the caret; Space commits 你好 to the caption and the sample; Escape
# cancels a composition without closing the dialog. The program finds the session bus where a desktop session
# keeps it, at $XDG_RUNTIME_DIR/bus, with DBUS_SESSION_BUS_ADDRESS unset.
# Usage: input_method.sh <OrvelButtonDemo> <output dir>. Exit 77 where IBus, its pinyin engine or tools are missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo xprop xclip import convert compare dbus-daemon ibus-daemon ibus
engine=/usr/libexec/ibus-engine-libpinyin
[ -x "$engine" ] || { echo "skipped: ibus-libpinyin is not installed (tools/setup.sh installs the test tools)"; exit 77; }
. "$(dirname "$0")/screen_checks.sh"

export XDG_CONFIG_HOME="$out/config" XDG_CACHE_HOME="$out/cache"
runtime="$out/runtime"
rm -rf "$runtime" && mkdir -m 700 -p "$runtime"
# A session bus of our own where a desktop session's user bus is; libdbus finds it there only when the socket
# itself is there (a link to one is not taken).
dbus-daemon --session --address="unix:path=$runtime/bus" --nofork --print-address=3 3>"$out/bus.address" \
  2>"$out/bus.log" &
bus_pid=$!
trap 'stop "${bus_pid:-}" TERM; stop_all' EXIT
bus_up() { [ -s "$out/bus.address" ] && [ -S "$runtime/bus" ]; }
until_true "$patience" bus_up || fail "the session bus did not start: $(cat "$out/bus.log")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"

start_x
ibus_exit() { ibus exit >/dev/null 2>&1; }
trap 'ibus_exit; stop "${bus_pid:-}" TERM; stop_all' EXIT
ibus-daemon --xim --replace --daemonize --panel=/usr/libexec/ibus-ui-gtk3 >"$out/ibus.log" 2>&1
# `ibus engine NAME` says it failed even where it took the engine: what counts is the engine it reports after.
engine_set() {
  ibus engine libpinyin >/dev/null 2>&1
  [ "$(ibus engine 2>/dev/null)" = libpinyin ]
}
until_true "$patience" engine_set || fail "IBus did not take the libpinyin engine: $(cat "$out/ibus.log")"

caption_field="56 57 120 18"
# A field that has just taken the focus may not have the engine yet (IBus gives the global engine to the input
# context that has the focus when the engine is set): the engine is set again, and "n" typed, until it opens the
# candidates (and is taken back each time it did not).
candidates=""
candidates_open() { candidates=$(popups | head -n 1) && [ -n "$candidates" ]; }
composition_starts() {
  ibus engine libpinyin >/dev/null 2>&1
  xdotool type "n"
  until_true 3 candidates_open && return 0
  xdotool key BackSpace
  return 1
}
start_app -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime"
main_window
click 156 22  # the Text page
click 115 69  # its caption field
shot_settled before
until_true "$patience" composition_starts || fail "typing never started a composition"
shot_settled started
xdotool type --delay 60 "ihao"
expect_change before composing $caption_field "the composition in the caption field"
# Nothing is typed while it composes: the sample stays as it was (above where the candidates may cover it).
[ "$(differing started composing 393 31 90 40)" = 0 ] || fail "the sample changed while the input method composed"
# The candidates: the input method's own window, opened under the caret, not at the corner of the window.
candidates_open || fail "the candidate window closed"
read -r _ cx cy _ <<<"$candidates"
[ "$cx" -ge $((wx + 35)) ] && [ "$cx" -le $((wx + 170)) ] && [ "$cy" -ge $((wy + 60)) ] && [ "$cy" -le $((wy + 100)) ] ||
  fail "the candidates opened at ($cx,$cy), not at the caret (the window is at $wx,$wy)"

xdotool key space
expect_change composing committed 393 31 90 52 "the sample's caption after Space committed"
xdotool key ctrl+a ctrl+c
selection_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
until_true "$patience" selection_is "你好" || fail "the caption holds '$(xclip -o -selection clipboard 2>&1)', expected 你好"

# Escape cancels a composition and types nothing; the dialog stays.
xdotool key End
shot_settled typed
xdotool type --delay 60 "ni"
expect_change typed composing-again $caption_field "the second composition"
xdotool key Escape
shot_settled cancelled $((wx + 56)) $((wy + 57)) 120 18
[ "$(differing typed cancelled $caption_field)" = 0 ] || fail "Escape left something of the composition in the caption"
app_running || fail "Escape during a composition ended the program"
xdotool key ctrl+a ctrl+c
until_true "$patience" selection_is "你好" || fail "after Escape the caption holds '$(xclip -o -selection clipboard 2>&1)'"
echo "PASS: screenshots in $out"

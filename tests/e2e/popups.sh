#!/usr/bin/env bash
# The real program's own windows under a window manager (openbox): the main window and the colour chooser are
# framed, fixed in size, with neither minimise nor maximise asked for; the chooser is a dialog transient for the
# main window, stays above it, and while it is open the main window takes no input and its close box does not
# end the program; a 150-character tip and a drop-down list are override-redirect windows of their own, the tip
# reaching past the main window's edge, the list opening above its field where it does not fit below.
# Usage: popups.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where a tool is missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xprop xwininfo wmctrl openbox import convert
trap stop_all EXIT

start_x 1024x768x24
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
start_app
main_window
main=$window
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; sleep 0.4; }
prop() { xprop -id "$1" "$2" | sed 's/^[^=]*= //'; }

# ---- frames: fixed size, no minimise or maximise asked for, the kinds the window manager sees ----
frame_check() {  # window what
  prop "$1" _MOTIF_WM_HINTS | grep -q "^0x3, 0x24, 0x1a" ||
    fail "$2: the Motif hints ask for more than move and close: $(prop "$1" _MOTIF_WM_HINTS)"
  local actions
  actions=$(prop "$1" _NET_WM_ALLOWED_ACTIONS)
  case $actions in *MAXIMIZE*|*RESIZE*) fail "$2: the window manager offers $actions" ;; esac
  local hints
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  local least most
  least=$(echo "$hints" | sed -n 's/.*minimum size: //p')
  most=$(echo "$hints" | sed -n 's/.*maximum size: //p')
  [ -n "$least" ] && [ "$least" = "$most" ] || fail "$2: the size is not fixed: $hints"
}
frame_check "$main" "the main window"
prop "$main" _NET_WM_WINDOW_TYPE | grep -q NORMAL || fail "the main window is of type $(prop "$main" _NET_WM_WINDOW_TYPE)"

# ---- the colour chooser: a dialog transient for the main window, modal ----
click 65 73  # Background page: Set Color
chooser=$(window_named Color)
[ -n "$chooser" ] || fail "the colour chooser did not open"
sleep 0.3
frame_check "$chooser" "the chooser"
prop "$chooser" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "the chooser is of type $(prop "$chooser" _NET_WM_WINDOW_TYPE)"
prop "$chooser" _NET_WM_STATE | grep -q MODAL || fail "the chooser is not modal: $(prop "$chooser" _NET_WM_STATE)"
[ "$(printf '%d' "$(xprop -id "$chooser" WM_TRANSIENT_FOR | sed 's/.*# //')")" = "$main" ] ||
  fail "the chooser is not transient for the main window: $(xprop -id "$chooser" WM_TRANSIENT_FOR)"
above() {  # true when $1 is stacked above $2 in the window manager's list
  local list
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local i=0 a=-1 b=-1 id
  for id in $list; do
    [ "$((id))" = "$1" ] && a=$i
    [ "$((id))" = "$2" ] && b=$i
    i=$((i + 1))
  done
  [ "$a" -gt "$b" ] && [ "$b" -ge 0 ]
}
click 300 380  # a click on the main window...
click 156 22   # ...and on its Text tab
above "$chooser" "$main" || fail "a click on the main window put it above the chooser"
shot chooser-over-main
wmctrl -i -c "$main"  # the main window's close box
sleep 0.8
kill -0 "$app_pid" 2>/dev/null || fail "the main window's close box ended the program while the chooser was open"
[ -n "$(window_named Color)" ] || fail "the chooser went away when the main window's close box was used"
xdotool key Escape
sleep 0.6
[ -z "$(xdotool search --onlyvisible --name '^Color$' 2>/dev/null)" ] || fail "Esc did not close the chooser"
click 156 22  # the main window takes input again: the Text tab
shot after-chooser
[ "$(pixel after-chooser $((wx + 116)) $((wy + 273)))" = "255,255,255" ] ||
  fail "the Text page did not open once the chooser was closed (the tip text field is not there)"

# ---- a 150-character tip: a window of its own reaching past the main window ----
tip=$(printf 'A tip that goes on and on. %.0s' 1 2 3 4 5 6 | cut -c1-150)
click 116 273  # the tip text field
xdotool key ctrl+a
xdotool type --delay 5 "$tip"
sleep 0.3
xdotool mousemove --sync $((wx + 437)) $((wy + 60))
sleep 0.1
xdotool mousemove --sync $((wx + 440)) $((wy + 62))
found=""
for _ in $(seq 1 30); do
  found=$(popups | grep TOOLTIP | head -n 1)
  [ -n "$found" ] && break
  sleep 0.1
done
[ -n "$found" ] || fail "no override-redirect tooltip window showed over the sample: $(popups)"
read -r _ tx ty tw th _ <<<"$found"
shot long-tooltip
[ "$tx" -lt "$wx" ] || [ $((tx + tw)) -gt $((wx + ww)) ] || fail "the tip ($tx,$ty ${tw}x$th) stays inside the main window"
[ $((tx + tw)) -le 1024 ] && [ "$tx" -ge 0 ] || fail "the tip ($tx,$ty ${tw}x$th) is off the screen"
outside=$(( tx < wx ? tx + 2 : wx + ww + 2 ))
[ "$(pixel long-tooltip "$outside" $((ty + 2)))" = "255,255,225" ] ||
  fail "the tip does not show outside the main window at ($outside, $((ty + 2)))"

# ---- a drop-down list that does not fit below its field opens above it ----
xdotool mousemove --sync $((wx + 300)) $((wy + 380))
click 285 22  # the Button page
xdotool windowmove "$main" "$wx" 440
sleep 0.6
read -r wx wy ww wh <<<"$(geometry "$main")"
field_top=$((wy + 36 + 134 * 13 / 8))  # the Cursor combo of the Button page
click $(( (57 + 55) * 6 / 4 + 13 - 8 )) $((36 + 134 * 13 / 8 + 7))
found=$(popups | grep POPUP_MENU | head -n 1)
[ -n "$found" ] || fail "no override-redirect drop-down list opened: $(popups)"
read -r _ lx ly lw lh _ <<<"$found"
shot dropdown-above
[ $((ly + lh)) -le $((field_top + 2)) ] || fail "the list (${lw}x$lh at $lx,$ly) did not open above its field at $field_top"
xdotool key Escape
sleep 0.4

wmctrl -i -c "$main"
wait_exit 3 "the close box"
[ "$status" -eq 0 ] || fail "the close box: exit status $status"
echo "PASS: screenshots in $out"

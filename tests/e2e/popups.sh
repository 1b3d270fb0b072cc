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
need Xvfb xdotool xprop xwininfo wmctrl openbox import convert xclip

start_x 1024x768x24
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
until_true "$patience" wm_running || fail "openbox did not start: $(tail -n 3 "$out/openbox.log")"
start_app
main_window
main=$window
prop() { xprop -id "$1" "$2" | sed 's/^[^=]*= //'; }
managed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q "= "; }

# ---- frames: fixed size, no minimise or maximise asked for, the kinds the window manager sees ----
frame_check() {  # window what
  until_true "$patience" managed "$1" || fail "$2: the window manager did not take the window"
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
frame_check "$chooser" "the chooser"
prop "$chooser" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "the chooser is of type $(prop "$chooser" _NET_WM_WINDOW_TYPE)"
prop "$chooser" _NET_WM_STATE | grep -q MODAL || fail "the chooser is not modal: $(prop "$chooser" _NET_WM_STATE)"
[ "$(printf '%d' "$(xprop -id "$chooser" WM_TRANSIENT_FOR | sed 's/.*# //')")" = "$main" ] ||
  fail "the chooser is not transient for the main window: $(xprop -id "$chooser" WM_TRANSIENT_FOR)"
window_gone() { ! window_shown "$1"; }
# The program's mapped override-redirect window of a type (TOOLTIP, POPUP_MENU), as a line of `popups` in
# `found`. Quicker than `popups`, which looks at every top-level of the screen.
popup_shown() {
  local id info
  for id in $(xdotool search --onlyvisible --classname '^OrvelButtonDemo$' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_$1\$" || continue
    info=$(xwininfo -id "$id" 2>/dev/null)
    grep -q "Override Redirect State: yes" <<<"$info" && grep -q "Map State: IsViewable" <<<"$info" || continue
    found="$id $(awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /^ *Width/ {w=$NF}
                      /^ *Height/ {h=$NF} END {print x, y, w, h}' <<<"$info") _NET_WM_WINDOW_TYPE_$1"
    return 0
  done
  return 1
}
popup_gone() { ! popup_shown "$1"; }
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
caught_up alt+r ctrl+c  # the chooser copies its red field
above "$chooser" "$main" || fail "a click on the main window put it above the chooser"
shot chooser-over-main
wmctrl -i -c "$main"  # the main window's close box
caught_up alt+r ctrl+c
kill -0 "$app_pid" 2>/dev/null || fail "the main window's close box ended the program while the chooser was open"
[ -n "$(window_named Color)" ] || fail "the chooser went away when the main window's close box was used"
xdotool key Escape
until_true "$patience" window_gone Color || fail "Esc did not close the chooser"
click 156 22  # the main window takes input again: the Text tab
shows after-chooser $((wx + 116)) $((wy + 273)) "255,255,255" ||
  fail "the Text page did not open once the chooser was closed (the tip text field is not there)"

# ---- a 150-character tip: a window of its own reaching past the main window ----
tip=$(printf 'A tip that goes on and on. %.0s' 1 2 3 4 5 6 | cut -c1-150)
click 116 273  # the tip text field
xdotool key ctrl+a
xdotool type --delay 5 "$tip"
# A tip hides by itself some seconds after it shows, which on a slow machine can be before it is seen: then the
# pointer leaves the sample and comes back for the tip to show again.
hover_sample() {
  xdotool mousemove --sync $((wx + 300)) $((wy + 380))
  xdotool mousemove --sync $((wx + 437)) $((wy + 60))
  xdotool mousemove --sync $((wx + 440)) $((wy + 62))
}
tip_shown="" tip_seen=""
tip_shows_outside() {  # true once a screenshot shows the tip's colour beside the main window, within the tip
  if ! popup_shown TOOLTIP; then
    # Once more when it showed and went away, or has not shown for a while.
    if [ -n "$tip_shown" ] || [ $((SECONDS - hovered)) -ge 15 ]; then
      tip_shown=""
      hover_sample
      hovered=$SECONDS
    fi
    return 1
  fi
  tip_shown=yes tip_seen=yes
  local tip=$found
  read -r _ tx ty tw th _ <<<"$tip"
  [ "$tx" -lt "$wx" ] || [ $((tx + tw)) -gt $((wx + ww)) ] || fail "the tip ($tx,$ty ${tw}x$th) stays inside the main window"
  [ $((tx + tw)) -le 1024 ] && [ "$tx" -ge 0 ] || fail "the tip ($tx,$ty ${tw}x$th) is off the screen"
  outside=$(( tx < wx ? tx + 2 : wx + ww + 2 ))
  shows_now long-tooltip "$outside" $((ty + 2)) "255,255,225" && popup_shown TOOLTIP && [ "$found" = "$tip" ]
}
hover_sample
hovered=$SECONDS
until_true "$patience" tip_shows_outside ||
  if [ -z "$tip_seen" ]; then
    fail "no override-redirect tooltip window showed over the sample: $(popups)"
  else
    fail "the tip does not show outside the main window at (${outside:-?}, $((${ty:-0} + 2)))"
  fi

# ---- a drop-down list that does not fit below its field opens above it ----
xdotool mousemove --sync $((wx + 300)) $((wy + 380))
click 285 22  # the Button page
before_move=$(geometry "$main")
xdotool windowmove "$main" "$wx" 440
moved() { local now; now=$(geometry "$main"); [ "$now" != "$before_move" ] && [ "$now" = "${last_look:-}" ] || { last_look=$now; return 1; }; }
until_true "$patience" moved || fail "the main window did not move (still at $before_move)"
read -r wx wy ww wh <<<"$(geometry "$main")"
field_top=$((wy + 36 + 134 * 13 / 8))  # the Cursor combo of the Button page
click $(( (57 + 55) * 6 / 4 + 13 - 8 )) $((36 + 134 * 13 / 8 + 7))
until_true "$patience" popup_shown POPUP_MENU || fail "no override-redirect drop-down list opened: $(popups)"
read -r _ lx ly lw lh _ <<<"$found"
shot_settled dropdown-above
[ $((ly + lh)) -le $((field_top + 2)) ] || fail "the list (${lw}x$lh at $lx,$ly) did not open above its field at $field_top"
xdotool key Escape
until_true "$patience" popup_gone POPUP_MENU || fail "Esc did not close the drop-down list"

wmctrl -i -c "$main"
wait_exit "the close box"
[ "$status" -eq 0 ] || fail "the close box: exit status $status"
echo "PASS: screenshots in $out"

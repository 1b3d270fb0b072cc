#!/usr/bin/env bash
# The real program on Wayland: weston as the compositor, the program with SDL_VIDEODRIVER=wayland and no X
# display of its own. Checks that its window is shown (the dialog's face colour, at the dialog's size, in
# weston's picture) and that Escape ends it with status 0.
# The window has a title bar: weston leaves drawing it to the program, which SDL does with libdecor's plugin.
# Weston runs with its X11 backend on a private Xvfb, not with its headless backend: the headless backend has
# no seat, so no key could reach the program, and SDL 2.26 ends in a segmentation fault at start on a compositor
# without a seat (fixed in SDL 2.30). Xvfb only gives weston a picture and a keyboard; nothing is on a screen.
# Usage: wayland.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where the tools are missing or weston
# cannot start.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool import convert weston
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'stop_all; rm -rf "$runtime"' EXIT

start_x 1024x768x24
socket=orvel-e2e-$$
# No panel: a window placed before the shell's panel showed could end up partly under it.
printf '[shell]\npanel-position=none\n' >"$runtime/weston.ini"
XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=x11-backend.so --socket="$socket" \
  --width=800 --height=600 --idle-time=0 --log="$out/weston.log" >/dev/null 2>&1 &
wm_pid=$!
weston_up_or_ended() { [ -S "$runtime/$socket" ] || ! kill -0 "$wm_pid" 2>/dev/null; }
until_true "$patience" weston_up_or_ended
if ! [ -S "$runtime/$socket" ]; then
  echo "skipped: weston could not start here: $(tail -n 3 "$out/weston.log" 2>/dev/null | tr '\n' ' ')"
  exit 77
fi

start_app DISPLAY= XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland

# The dialog is the one large area of the face colour (192,192,192) in weston's picture: with the odd pixels of
# that colour elsewhere opened away, its bounding box is the window, 494 x 392 as on X.
face="rgb(192,192,192)"
box=""
dialog_shown() {
  app_running || fail "the program ended at start: $(cat "$out/app.err")"
  shot wayland
  box=$(convert "$out/wayland.png" -fill black +opaque "$face" -fill white -opaque "$face" \
    -morphology Open Square:3 -trim \
    -format '%w %h %X %Y' info: 2>/dev/null)
  read -r bw bh bx by <<<"$box"
  [ "$bw $bh" = "494 392" ]
}
until_true "$patience" dialog_shown ||
  fail "no 494 x 392 dialog in weston's picture (face-coloured box: $box); see $out/wayland.png"

# Weston draws no frame of its own: the title bar above the dialog is libdecor's, drawn for the program by SDL
# (the plugin tools/setup.sh installs). It is a dark band as wide as the dialog, with the title in it.
title_bar_shown() {
  shot wayland
  [ "$by" -ge 20 ] || return 1
  local mean
  mean=$(convert "$out/wayland.png" -crop "${bw}x16+$bx+$((by - 20))" +repage -colorspace Gray -format '%[fx:mean]' info:)
  awk -v m="$mean" 'BEGIN { exit !(m < 0.35) }'
}
until_true "$patience" title_bar_shown ||
  fail "no title bar above the dialog in weston's picture (is libdecor-0-plugin-1-cairo installed?); see $out/wayland.png"

# Keys go to the window under the pointer (no X window manager): put it over the dialog's empty lower right
# corner, which weston hands on to the program as its keyboard focus when clicked.
# Weston may hand the focus on only some time after the click, and a key pressed before that reaches no one:
# click and press Escape again until the program ends.
escape_ended_it() {
  xdotool mousemove --sync $((bx + bw - 6)) $((by + bh - 6)) click 1
  xdotool key Escape
  until_true 2 app_ended
}
until_true "$patience" escape_ended_it
wait_exit "Escape on Wayland"
[ "$status" -eq 0 ] || fail "exit status $status after Escape: $(cat "$out/app.err")"
echo "PASS: the window was shown on Wayland (weston) with its title bar and Escape ended the program; screenshot $out/wayland.png"

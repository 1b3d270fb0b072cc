#!/usr/bin/env bash
# How the real program ends on X: its display going away ends it at once with one line on stderr and a
# non-zero status, every time; SIGTERM and SIGINT end it as the close box does, with status 0 and nothing said.
# Usage: exits.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where Xvfb or xdotool are missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo import convert

# Six times, as a fault that shows one start in six must not pass by luck.
for try in 1 2 3 4 5 6; do
  start_x
  start_app
  main_window
  stop "$xvfb_pid" TERM
  xvfb_pid=""
  wait_exit "display gone, try $try"
  [ "$status" -ne 0 ] || fail "display gone, try $try: exit status 0"
  [ "$(wc -l <"$out/app.err")" -eq 1 ] || fail "display gone, try $try: stderr is not one line: $(cat "$out/app.err")"
  grep -q "connection to the X server was lost" "$out/app.err" || fail "display gone, try $try: $(cat "$out/app.err")"
  stop_all
done

# The signals, with the main window alone and with the colour chooser open over it.
for case in "TERM main" "INT main" "TERM chooser" "INT chooser"; do
  set -- $case
  start_x
  start_app
  main_window
  if [ "$2" = chooser ]; then
    click 65 73  # Background page: Set Color
    [ -n "$(window_named Color)" ] || fail "the chooser did not open"
  fi
  kill "-$1" "$app_pid"
  wait_exit "SIG$1 with the $2 window"
  [ "$status" -eq 0 ] || fail "SIG$1 with the $2 window: exit status $status"
  [ ! -s "$out/app.err" ] || fail "SIG$1 with the $2 window said: $(cat "$out/app.err")"
  stop_all
done
echo "PASS"

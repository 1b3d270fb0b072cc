#!/usr/bin/env bash
# How the real program ends on X: its display going away ends it at once with one line on stderr and a
# non-zero status, every time; SIGTERM, SIGINT and SIGHUP end it as the close box does, with status 0 and nothing
# said; and a display that stops answering cannot hold a SIGTERM's end for more than a few seconds.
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

# The display going away while the program connects, at any moment of its first 50 ms, and a display no server
# answers on: the program's own one line every time, naming the display.
one_own_line() {  # what
  [ "$(wc -l <"$out/app.err")" -eq 1 ] || fail "$1: stderr is not one line (exit status $status): $(cat "$out/app.err")"
  grep -q "^OrvelButtonDemo.*DISPLAY=$DISPLAY\b" "$out/app.err" || fail "$1: $(cat "$out/app.err")"
}
for try in $(seq 1 10); do
  start_x
  start_app
  sleep "0.0$((RANDOM % 5))$((RANDOM % 10))"
  stop "$xvfb_pid" KILL
  xvfb_pid=""
  wait_exit "display killed at start, try $try"
  [ "$status" -ne 0 ] || fail "display killed at start, try $try: exit status 0"
  one_own_line "display killed at start, try $try"
  stop_all
done
n=$((1000 + RANDOM % 30000))
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((1000 + RANDOM % 30000)); done
export DISPLAY=:$n
start_app
wait_exit "a display nobody answers on"
one_own_line "a display nobody answers on"
grep -q "no X server answers on DISPLAY=$DISPLAY" "$out/app.err" || fail "a display nobody answers on: $(cat "$out/app.err")"

# The signals, with the main window alone and with the colour chooser open over it.
for case in "TERM main" "INT main" "HUP main" "TERM chooser" "INT chooser"; do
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
# The X server stopped (as a frozen or swapped-out server is): the close waits for answers that do not come, and
# the watchdog ends the program within 5 s, with one line at most. Twice, once with the chooser open.
for case in main chooser; do
  start_x
  start_app
  main_window
  [ "$case" = chooser ] && { click 65 73; [ -n "$(window_named Color)" ] || fail "the chooser did not open"; }
  kill -STOP "$xvfb_pid"
  started=$(date +%s%N)
  kill -TERM "$app_pid"
  until_true 20 app_ended || fail "SIGTERM with the X server stopped ($case): still running after 20 s"
  took=$((($(date +%s%N) - started) / 1000000))
  kill -CONT "$xvfb_pid"
  wait_exit "SIGTERM with the X server stopped"
  [ "$took" -le 5000 ] || fail "SIGTERM with the X server stopped ($case): it took $took ms to end"
  [ "$(wc -l <"$out/app.err")" -le 1 ] || fail "SIGTERM with the X server stopped ($case) said: $(cat "$out/app.err")"
  echo "SIGTERM with the X server stopped ($case): ended in $took ms, status $status: $(cat "$out/app.err")"
  stop_all
done
echo "PASS"

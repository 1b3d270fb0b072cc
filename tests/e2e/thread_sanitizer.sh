#!/usr/bin/env bash
# The real program built with ThreadSanitizer, started ten times on X and ten times headless (ORVEL_SNAPSHOT), as
# a user starts it: any report of the sanitizer fails. The threads that share data run at the start (the fonts'
# set-up beside the display's), and a race there shows in some starts only, so one start proves little.
# Usage: thread_sanitizer.sh <OrvelButtonDemo built with ORVEL_TSAN> <output dir>. Exit 77 where Xvfb or
# xdotool are missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo import convert
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"

reported() { grep -q "ThreadSanitizer" "$out/app.err"; }

for try in $(seq 1 10); do
  start_x
  start_app
  main_window
  kill -TERM "$app_pid"
  wait_exit "start $try on X"
  reported && fail "start $try on X: $(cat "$out/app.err")"
  [ "$status" -eq 0 ] || fail "start $try on X: exit status $status: $(cat "$out/app.err")"
  stop_all
done

for try in $(seq 1 10); do
  rm -f "$out/snapshot.png"
  env -u DISPLAY -u WAYLAND_DISPLAY ORVEL_SNAPSHOT="$out/snapshot.png" timeout 300 "$exe" >"$out/app.out" 2>"$out/app.err"
  status=$?
  reported && fail "headless start $try: $(cat "$out/app.err")"
  [ "$status" -eq 0 ] && [ -s "$out/snapshot.png" ] || fail "headless start $try: status $status: $(cat "$out/app.err")"
done
echo "PASS: ten starts on X and ten headless, no report"

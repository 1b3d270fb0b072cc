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

# An ordinary user whose compose table Xlib has kept in its cache loads the fonts on a thread of its own beside
# SDL_Init: run as root, the test starts the program five times more as the nobody user, with a home of its own
# that the first of those starts fills.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  real_exe=$(readlink -f "$exe")
  home=$(mktemp -d)
  chmod 0777 "$home"
  printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=%s XDG_CACHE_HOME=%s/.cache %s\n' \
    "$home" "$home" "$real_exe" >"$out/as-user.sh"
  chmod 0755 "$out/as-user.sh"
  exe="$out/as-user.sh"
  for try in $(seq 1 5); do
    start_x
    start_app
    main_window
    kill -TERM "$app_pid"
    wait_exit "start $try on X as an ordinary user"
    reported && fail "start $try on X as an ordinary user: $(cat "$out/app.err")"
    [ "$status" -eq 0 ] || fail "start $try on X as an ordinary user: exit status $status: $(cat "$out/app.err")"
    stop_all
  done
  ls "$home/.cache/OrvelButtonDemo/compose/"* >/dev/null 2>&1 || fail "no compose table was kept in the user's cache"
  exe=$real_exe
  rm -rf "$home"
fi

for try in $(seq 1 10); do
  rm -f "$out/snapshot.png"
  env -u DISPLAY -u WAYLAND_DISPLAY ORVEL_SNAPSHOT="$out/snapshot.png" timeout 300 "$exe" >"$out/app.out" 2>"$out/app.err"
  status=$?
  reported && fail "headless start $try: $(cat "$out/app.err")"
  [ "$status" -eq 0 ] && [ -s "$out/snapshot.png" ] || fail "headless start $try: status $status: $(cat "$out/app.err")"
done
echo "PASS: ten starts on X (five more as an ordinary user where run as root) and ten headless, no report"

# Helpers for the end-to-end scripts that run the real program on an X server of their own, sourced after
# setting `out` (the folder for logs and screenshots). Defines: need TOOL..., fail MESSAGE, start_x (Xvfb on a
# free display; DISPLAY and xvfb_pid), start_app ENV... (the program in the background; app_pid, its stderr in
# $out/app.err; no scale unless ENV gives one), main_window (waits for the main window: window, wx, wy, ww,
# wh), wait_exit, shot NAME, pixel NAME X Y (screen coordinates), geometry ID, window_named TITLE, popups,
# stop_all.

need() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (tools/setup.sh installs the test tools)"
      exit 77
    fi
  done
}

fail() { echo "FAIL: $*"; exit 1; }

start_x() {
  # A display number of our own, started where nobody holds its lock; its pid is the one we started.
  local n
  for _ in $(seq 1 50); do
    n=$((200 + RANDOM % 700))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "Xvfb did not start on :$n"
}

start_app() {
  # Job control on, so that the program does not inherit an ignored SIGINT as background jobs do.
  set -m
  env -u ORVEL_SCALE -u GDK_SCALE "$@" SDL_AUDIODRIVER=dummy "$exe" >"$out/app.out" 2>"$out/app.err" &
  app_pid=$!
  set +m
}

main_window() {
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name '^OrvelButtonDemo$' 2>/dev/null | tail -n 1)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$out/app.err")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window appeared"
  sleep 0.5
  read -r wx wy ww wh <<<"$(geometry "$window")"
}

# "x y width height" of a window's client area on the screen (under a window manager too).
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}

# The client window of the one visible top-level whose title is exactly $1, once it shows (up to 5 s).
window_named() {
  local found=""
  for _ in $(seq 1 50); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# The mapped override-redirect top-levels of the screen, one "id x y width height type" a line.
popups() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$id" | grep -q "Override Redirect State: yes" || continue
    xwininfo -id "$id" | grep -q "Map State: IsViewable" || continue
    echo "$id $(geometry "$id") $(xprop -id "$id" _NET_WM_WINDOW_TYPE | sed 's/.*= //')"
  done
}

# Waits up to $1 seconds for the program to end; sets status (or fails when it is still running).
wait_exit() {
  local tenths=$(( $1 * 10 ))
  for _ in $(seq 1 "$tenths"); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then
    kill -9 "$app_pid" 2>/dev/null
    fail "$2: the program was still running after $1 s"
  fi
  wait "$app_pid"
  status=$?
  app_pid=""
}

shot() { import -window root "$out/$1.png" >/dev/null 2>&1 || fail "screenshot $1"; }
pixel() {
  convert "$out/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}

stop_all() {
  [ -n "${app_pid:-}" ] && kill -9 "$app_pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  app_pid="" wm_pid="" xvfb_pid=""
  return 0
}

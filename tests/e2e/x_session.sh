# Helpers for the end-to-end scripts that run the real program on an X server of their own, sourced after
# setting `out` (the folder for logs and screenshots). Defines: need TOOL..., fail MESSAGE, start_x (Xvfb on a
# free display; DISPLAY and xvfb_pid), start_app ENV... (the program in the background; app_pid, its stderr in
# $out/app.err), main_window (waits for the main window: window, wx, wy, ww, wh), shot NAME, pixel NAME X Y
# (screen coordinates), stop_all.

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
  exec 3< <(Xvfb -displayfd 1 -screen 0 "${1:-1024x768x24}" -nolisten tcp 2>/dev/null)
  read -r -t 10 display <&3 || fail "Xvfb did not start"
  export DISPLAY=":$display"
  xvfb_pid=$(pgrep -n -f "Xvfb -displayfd")
}

start_app() {
  # Job control on, so that the program does not inherit an ignored SIGINT as background jobs do.
  set -m
  env SDL_AUDIODRIVER=dummy "$@" "$exe" >"$out/app.out" 2>"$out/app.err" &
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
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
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

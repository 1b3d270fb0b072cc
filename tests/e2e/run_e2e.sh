#!/usr/bin/env bash
# Starts the real OrvelButtonDemo with the SDL host under Xvfb, clicks and types through it with xdotool,
# takes screenshots, and checks pixels in them and the exit status.
# Usage: run_e2e.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where Xvfb or xdotool are missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"

for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/setup.sh installs xvfb, xdotool and imagemagick)"
    exit 77
  fi
done

fail() { echo "FAIL: $*"; exit 1; }

# A display number nobody uses: Xvfb picks one and tells us.
# Its own process id, not the newest Xvfb of the machine, which may be another run's.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 10 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"
cleanup() { [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT

SDL_AUDIODRIVER=dummy "$exe" >"$out/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^OrvelButtonDemo$' 2>/dev/null | tail -n 1)
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$out/app.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
sleep 1
window=$(xdotool search --onlyvisible --name '^OrvelButtonDemo$' 2>/dev/null | tail -n 1)
geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || fail "the window went away"
eval "$geometry"  # X, Y, WIDTH, HEIGHT
wx=$X
wy=$Y

# Dialog units to pixels inside the dialog: base units 6 x 13.
px() { echo $(( ($1 * 6 + 2) / 4 )); }
py() { echo $(( ($1 * 13 + 4) / 8 )); }

shot() { import -window root "$out/$1.png" >/dev/null 2>&1 || fail "screenshot $1"; }
# Colour of a pixel of a screenshot, in window coordinates, as "r,g,b".
pixel() {
  convert "$out/$1.png" -crop "1x1+$((wx + $2))+$((wy + $3))" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}
click_du() {  # click at the centre of a control given in dialog units: x y w h
  xdotool mousemove --sync $((wx + $(px $(($1 + $3 / 2))))) $((wy + $(py $(($2 + $4 / 2))))) click 1
  sleep 0.3
}

. "$(dirname "$0")/e2e_steps.sh"

kill -0 "$app_pid" 2>/dev/null && { sleep 1; }
if kill -0 "$app_pid" 2>/dev/null; then
  fail "Esc did not end the program"
fi
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: screenshots in $out"

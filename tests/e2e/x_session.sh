# Helpers for the end-to-end scripts that run the real program on an X server of their own, sourced after
# setting `out` (the folder for logs and screenshots) and `exe` (the program). Every wait is for a condition,
# up to $patience seconds (ORVEL_E2E_PATIENCE, 90 unless set): a slow or loaded machine makes a run slower,
# never wrong. Points are on the screen unless a helper says otherwise.
#   need TOOL...              skips (77) unless every tool is installed
#   fail MESSAGE              ends the script with a failure
#   until_true SECONDS CMD... runs CMD until it succeeds (true) or SECONDS have passed (false)
#   caught_up [KEYS...]       waits until the program has handled the input sent before (needs xclip), so that
#                             a check that something did not happen comes after the program had its chance
#   start_x [SCREEN]          an Xvfb of our own on a display nobody else holds: DISPLAY and xvfb_pid
#   start_app ENV...          the program in the background: app_pid, its stderr in $out/app.err
#   main_window               waits until the main window is shown and drawn: window, wx, wy, ww, wh
#   focused WINDOW            true when WINDOW has the X input focus
#   window_named TITLE        the visible top-level titled exactly TITLE, once it shows
#   click X Y                 a click at a point of the main window (window coordinates)
#   wait_exit WHAT            waits for the program to end: status (fails when it does not)
#   shot NAME, pixel NAME X Y a screenshot in $out/NAME.png; the colour "r,g,b" of one of its pixels
#   shows NAME X Y COLOUR     screenshots NAME until that pixel has that colour (false when it never does)
#   shot_settled NAME [X Y W H]  screenshots NAME until the screen (or that rectangle) stops changing
#   geometry ID, popups       a window's client area "x y width height"; the mapped override-redirect windows
#   stop_all                  ends what this script started, and only that
# Each script that sources this file ends what it started on its way out, whatever ends it.

patience=${ORVEL_E2E_PATIENCE:-90}

need() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (tools/setup.sh installs the test tools)"
      exit 77
    fi
  done
}

fail() { echo "FAIL: $*"; exit 1; }

until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# A program does what it must not do (end, close a window, restack) while it handles the input that asks for it.
# Input is handled in the order it comes, so once the program has answered keys that copy to the clipboard, it
# has handled everything before them. The clipboard is first given a marker, so that only the new copy ends the
# wait; an ended program never copies, and the wait fails. The main window copies its code on Ctrl+Shift+C,
# which changes nothing on the screen; a dialog can copy a field's text (Alt and its letter, then Ctrl+C).
caught_up() {  # [KEYS...] (default: ctrl+shift+c, for the main window)
  printf 'waiting for the program' | xclip -quiet -selection clipboard -i 2>/dev/null &
  until_true "$patience" clipboard_is 'waiting for the program' || fail "xclip did not take the clipboard"
  xdotool key --delay 100 "${@:-ctrl+shift+c}"
  until_true "$patience" clipboard_copied ||
    fail "the program did not copy on ${*:-ctrl+shift+c}: it has stopped handling keys (or ended)"
}
clipboard_copied() { local now; now=$(xclip -o -selection clipboard 2>/dev/null) && [ -n "$now" ] && [ "$now" != 'waiting for the program' ]; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

display_number_written() { [ -s "$1" ] && [ "$(wc -l <"$1")" -ge 1 ]; }
server_or_its_end() { display_number_written "$1" || ! kill -0 "$xvfb_pid" 2>/dev/null; }
start_x() {
  # A display number far above those of desktop sessions and of xvfb-run. Xvfb takes it only where nobody holds
  # its lock, else it ends and we try another; it writes the number to the -displayfd file once it takes
  # connections, so the server we talk to is always the one we started.
  local n file="$out/.display" try
  for try in $(seq 1 20); do
    n=$((1000 + RANDOM % 30000))
    rm -f "$file"
    Xvfb ":$n" -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$file" >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    until_true "$patience" server_or_its_end "$file" || fail "Xvfb on :$n neither started nor ended"
    if display_number_written "$file"; then
      export DISPLAY=":$n"
      until_true "$patience" xdpyinfo_answers || fail "Xvfb on :$n does not answer"
      return 0
    fi
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  fail "Xvfb did not start on any of 20 displays: $(tail -n 3 "$out/xvfb.log")"
}
xdpyinfo_answers() { xdpyinfo >/dev/null 2>&1; }

start_app() {
  # Job control on, so that the program does not inherit an ignored SIGINT as background jobs do.
  set -m
  env -u ORVEL_SCALE -u GDK_SCALE -u GDK_DPI_SCALE "$@" SDL_AUDIODRIVER=dummy "$exe" >"$out/app.out" 2>"$out/app.err" &
  app_pid=$!
  set +m
}

app_running() { kill -0 "$app_pid" 2>/dev/null; }

# The main window once its picture is drawn: the lower right corner of the dialog, clear of every control,
# has the face colour, and the window stays where it is between two looks.
main_window_drawn() {
  app_running || fail "the program ended at start: $(cat "$out/app.err")"
  window=$(xdotool search --onlyvisible --name '^OrvelButtonDemo$' 2>/dev/null | tail -n 1)
  [ -n "$window" ] || return 1
  local place
  place=$(geometry "$window")
  read -r wx wy ww wh <<<"$place"
  [ -n "$wh" ] && [ "$place" = "${last_place:-}" ] || { last_place=$place; return 1; }
  shows_now .main-window $((wx + ww - 6)) $((wy + wh - 6)) "192,192,192"
}
main_window() {
  window="" last_place=""
  until_true "$patience" main_window_drawn || fail "no main window was drawn (window '$window' at $last_place)"
  rm -f "$out/.main-window.png"
}

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# "x y width height" of a window's client area on the screen (under a window manager too).
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                       /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}

window_shown() { found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1) && [ -n "$found" ]; }
window_named() {
  found=""
  until_true "$patience" window_shown "$1"
  echo "$found"
}

# The move and the click go out in that order on one connection, so the click lands at the point. (Not
# `mousemove --sync`: it waits for a motion that never comes when the pointer is already there.)
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }

# The mapped override-redirect top-levels of the screen, one "id x y width height type" a line.
popups() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$id" | grep -q "Override Redirect State: yes" || continue
    xwininfo -id "$id" | grep -q "Map State: IsViewable" || continue
    echo "$id $(geometry "$id") $(xprop -id "$id" _NET_WM_WINDOW_TYPE | sed 's/.*= //')"
  done
}

app_ended() { ! app_running; }
wait_exit() {
  if ! until_true "$patience" app_ended; then
    kill -9 "$app_pid" 2>/dev/null
    fail "$1: the program was still running after $patience s"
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
shows_now() { shot "$1" && [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }
shows() { until_true "$patience" shows_now "$@"; }
# Still: the same as the screenshot before, in the rectangle X Y W H if one is given, else on the whole screen
# but for a blinking caret's few pixels.
screen_still() {
  shot "$1"
  local a="$out/$1.png" b="$out/.previous.png" allowed=64 same
  if [ $# -eq 5 ]; then
    convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage "$out/.now.png" && a="$out/.now.png"
    allowed=0
  fi
  same=$(compare -metric AE "$a" "$b" null: 2>&1)
  cp "$a" "$b"
  [ "${same%.*}" -le "$allowed" ] 2>/dev/null
}
shot_settled() {
  rm -f "$out/.previous.png"
  until_true "$patience" screen_still "$@" || fail "the screen did not stop changing for screenshot $1"
  rm -f "$out/.previous.png" "$out/.now.png"
}

stop() {  # pid signal: signals one process of ours and reaps it
  [ -n "$1" ] || return 0
  kill "-$2" "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
stop_all() {
  stop "${app_pid:-}" KILL
  stop "${wm_pid:-}" TERM
  stop "${xvfb_pid:-}" TERM
  app_pid="" wm_pid="" xvfb_pid=""
  return 0
}

trap stop_all EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

#!/usr/bin/env bash
# The real program under Xvfb with the selections of the X desktop: text selected in the caption is the primary
# selection another program reads, another program's primary selection is what the middle button pastes, Ctrl+C
# stays on CLIPBOARD, and what the program copied survives its exit with a clipboard manager running (a stand-in
# that keeps what it is handed).
# Usage: selections.sh <OrvelButtonDemo> <clipboard manager stand-in> <output dir>. Exit 77 where tools are missing.
set -uo pipefail
exe=$1
standin=$2
out=$3
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo xclip import convert

selection_is() { [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$2" ]; }
expect_selection() {  # selection text what
  until_true "$patience" selection_is "$1" "$2" || fail "$3: $1 holds '$(xclip -o -selection "$1" 2>&1)', expected '$2'"
}

start_x
"$standin" >"$out/manager.out" 2>"$out/manager.err" &
manager_pid=$!
trap 'stop "${manager_pid:-}" TERM; stop_all' EXIT
until_true "$patience" grep -q '^ready$' "$out/manager.out" || fail "the clipboard manager stand-in did not start"

start_app
main_window
click 156 22  # the Text page
click 115 69  # its caption field
xdotool type --delay 40 "hello"
xdotool key ctrl+a
expect_selection primary "hello" "the caption selected with Ctrl+A"
selection_is clipboard "hello" && fail "selecting alone put the caption on the clipboard"

# Another program's selection, pasted by the middle button where it clicks: past the end of the caption.
printf ' world' | xclip -selection primary
expect_selection primary " world" "xclip's own selection"
xdotool mousemove $((wx + 168)) $((wy + 69)) click 2
xdotool key ctrl+a ctrl+c
expect_selection clipboard "hello world" "Ctrl+C after the middle button pasted"
expect_selection primary "hello world" "the caption selected again"

# The sample takes the focus, so Esc reaches the main dialog and ends the program; the clipboard goes on.
click 437 60
xdotool key Escape
wait_exit "Esc on the main dialog"
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^saved hello world$' "$out/manager.out" || fail "the clipboard manager was handed nothing: $(cat "$out/manager.out")"
expect_selection clipboard "hello world" "the clipboard after the program's exit"
echo "PASS"

#!/usr/bin/env bash
# Large pastes into the real program on X: another program's 4 MB text (which it hands over in pieces, the
# incremental transfer) arrives in the caption field, cut to the field's limit; 20 MB, past what a paste takes,
# is refused whole and the caption stays as it was.
# Usage: paste.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where Xvfb, xdotool or xclip are missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo import convert xclip

clip_pid=""
offer() {  # file: xclip owns the clipboard with the file's text until another program copies
  xclip -quiet -selection clipboard -i "$1" 2>/dev/null &
  clip_pid=$!
  until_true "$patience" clipboard_offered || fail "xclip did not take the clipboard"
}
clipboard_offered() { xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1; }
# What the caption field holds, through the clipboard: select it all, copy it, read it back once the program
# owns the clipboard (a small text: what xclip offered is larger).
copied_back() { [ "$(xclip -o -selection clipboard 2>/dev/null | head -c 100000 | wc -c)" -le 30000 ]; }
caption() {
  xdotool key ctrl+a ctrl+c
  until_true "$patience" copied_back || fail "the caption was not copied back"
  xclip -o -selection clipboard
}

start_x
start_app
main_window
click 156 22  # the Text page
click 115 69  # its caption field
xdotool key ctrl+a
xdotool type "Hello"

head -c 4000000 /dev/zero | tr '\0' 'x' >"$out/4mb.txt"
offer "$out/4mb.txt"
started=$(date +%s%N)
xdotool key ctrl+a ctrl+v
text=$(caption)
took=$((($(date +%s%N) - started) / 1000000))
wait "$clip_pid" 2>/dev/null
[ "${#text}" -eq 30000 ] && [ -z "${text//x/}" ] || fail "the 4 MB paste left ${#text} characters: ${text:0:60}"
echo "4 MB paste: the field's 30000 characters in $took ms (paste and copy back)"

head -c 20000000 /dev/zero | tr '\0' 'y' >"$out/20mb.txt"
xdotool key ctrl+a
xdotool type "Hello"
offer "$out/20mb.txt"
xdotool key ctrl+a ctrl+v
text=$(caption)
kill "$clip_pid" 2>/dev/null
wait "$clip_pid" 2>/dev/null
[ "$text" = "Hello" ] || fail "the 20 MB paste was not refused whole: ${#text} characters: ${text:0:60}"
app_running || fail "the program ended: $(cat "$out/app.err")"
[ ! -s "$out/app.err" ] || fail "the program said: $(cat "$out/app.err")"
rm -f "$out/4mb.txt" "$out/20mb.txt"
echo "PASS: 4 MB arrives cut to the field's limit; 20 MB is refused whole"

#!/usr/bin/env bash
# The real program driven from the keyboard alone (xdotool keys, no pointer): it dresses the sample with a
# colour from the chooser, a caption, a font size, a picture with transparency, rounded corners and the
# check-box kind, and the sample's pixels must equal those of the same dress made with the mouse by the
# headless test MouseDress (run here first). On the way, Enter and Esc in the caption edit must leave the
# window open with the caption kept, and each page is shot with its keyboard cues showing.
# Usage: keyboard_e2e.sh <OrvelButtonDemo> <test_demo> <test output dir>. Exit 77 (skipped) where Xvfb,
# xdotool or ImageMagick are missing.
set -uo pipefail
exe=$1
test_demo=$2
out=$3/e2e-keyboard
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo import convert compare xclip

reference=$3/keyboard-dress/sample-by-mouse.ppm
rm -f "$reference"
"$test_demo" --gtest_filter=MouseDress.DressesTheSampleAndLeavesItsPicture >"$out/mouse-dress.log" 2>&1 ||
  fail "the headless mouse dress failed: $(tail -n 20 "$out/mouse-dress.log")"
[ -f "$reference" ] || fail "the headless mouse dress left no picture at $reference"

start_x
start_app
main_window
until_true "$patience" focused "$window" || fail "the main window did not get the keyboard focus"

# Keys reach the program in the order they are sent, a tenth of a second apart as a quick typist's; the steps
# wait only where a window opens or closes, and the screenshots are taken once the screen is still.
keys() { xdotool key --delay 100 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }
alive() {
  kill -0 "$app_pid" 2>/dev/null && [ -n "$(xdotool search --onlyvisible --name '^OrvelButtonDemo$' 2>/dev/null)" ]
}
chooser_open() { [ -n "$(xdotool search --onlyvisible --name '^Color$' 2>/dev/null)" ]; }
chooser_closed() { ! chooser_open; }

shot start

# Background page: Alt+S opens the colour chooser; its red, green and blue fields take the colour, Enter
# chooses it.
keys alt+s
until_true "$patience" chooser_open || fail "Alt+S did not open the colour chooser"
keys alt+r; type_text 40
keys alt+g; type_text 90
keys alt+u; type_text 160
shot_settled chooser-cues
keys Return
until_true "$patience" chooser_closed || fail "Enter did not close the colour chooser"
until_true "$patience" focused "$window" || fail "the main window did not get the keyboard focus back"

# Text page: the caption, then Enter and Esc in the edit, which must neither end the program nor lose it.
keys ctrl+Tab alt+e
type_text Keys
keys Return Escape
caught_up
alive || fail "Enter or Esc in the caption edit ended the program"
# The size list from 12 down to 24.
keys alt+z Down Down Down Down
shot_settled text-cues

# Bitmap page: the next picture (the label's letter reaches the browse buttons), applied with the preview
# button, then one page of transparency.
keys ctrl+Tab alt+i Tab space shift+Tab shift+Tab space alt+r Next
shot_settled bitmap-cues

# Focus page: only looked at.
keys ctrl+Tab Tab
shot_settled focus-cues

# Button page: one page of corner width and height, then the check-box kind from the type list.
keys ctrl+Tab alt+w Next Tab Next alt+e Down Down Down
shot_settled button-cues

# Background page again, with its cues.
keys ctrl+Tab Tab
alive || fail "the program ended while it was being dressed"

# The sample (262,19 60x32 dialog units: 393,31 90x52 pixels of the client area) against the mouse's dress;
# shot again until they agree, as a slow machine may still be painting.
convert "$reference" "$out/sample-by-mouse.png"
dressed_alike() {
  shot background-cues
  convert "$out/background-cues.png" -crop "90x52+$((wx + 393))+$((wy + 31))" +repage "$out/sample-by-keyboard.png"
  differing=$(compare -metric AE "$out/sample-by-keyboard.png" "$out/sample-by-mouse.png" \
    "$out/sample-difference.png" 2>&1 | cut -d' ' -f1)
  [ "$differing" = 0 ]
}
until_true "$patience" dressed_alike || fail "the sample dressed by keys differs from the mouse's dress in $differing pixels" \
  "(see $out/sample-difference.png)"

# The focus back on the main dialog ("Normal" ticked and cleared again by its letter), where Esc ends it.
keys alt+m alt+m Escape
wait_exit "Esc on the main dialog"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: screenshots in $out"

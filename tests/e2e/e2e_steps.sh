# The steps of the end-to-end run, sourced by run_e2e.sh after x_session.sh and main_window (window, wx, wy:
# the window's place on the screen). Points are in window coordinates. Input reaches the program in the order it
# is sent, so each step waits only for what it checks.

sample_corner="394 31"   # top row of the sample's outer frame
sample_fill="400 40"     # inside the sample, clear of its caption

. "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

expect_pixel start $sample_corner "255,255,255" "the sample starts raised"
expect_pixel start $sample_fill "192,192,192" "the sample starts with the face colour"

# Each tab shows its own page.
previous=start
for tab in "text 156" "bitmap 203" "focus 242" "button 285" "background 75"; do
  set -- $tab
  click "$2" 22
  expect_change "$previous" "tab-$1" 12 32 358 274 "the $1 tab"
  previous="tab-$1"
done

# A caption typed into the Text page shows on the sample.
click 156 22
click 115 69
xdotool type --delay 40 "Hello"
expect_change tab-text caption 393 31 90 52 "the caption typed on the Text page"

# Once the colour chooser has closed, the keys go to the main window again, with no window manager to help.
click 75 22
click 65 73
[ -n "$(window_named Color)" ] || fail "the colour chooser did not open"
xdotool key Return
until_true "$patience" focused "$window" || fail "the main window did not get the focus back from the chooser"
click 156 22
click 115 69
xdotool type --delay 40 " again"
expect_change caption caption-after-chooser 393 31 90 52 "typing after the colour chooser closed"

# Untick "Over", then sink the border: the normal look sinks, the over look stays raised.
click 75 22
click 403 203
click 310 124
expect_pixel sunken $sample_corner "96,96,96" "Down on the normal state"

xdotool mousemove --sync $((wx + 437)) $((wy + 60))
expect_pixel over $sample_corner "255,255,255" "the over look keeps its raised border"

xdotool mousedown 1
expect_pixel pressed $sample_corner "96,96,96" "the pressed sample"
xdotool mouseup 1

# The sample has the focus now, so Esc reaches the main dialog and ends the program.
xdotool key Escape

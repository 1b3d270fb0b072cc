# The steps of the end-to-end run, sourced by run_e2e.sh after x_session.sh and main_window (window, wx, wy:
# the window's place on the screen). Points are in window coordinates. Input reaches the program in the order it
# is sent, so each step waits only for what it checks.

sample_corner="394 31"   # top row of the sample's outer frame
sample_fill="400 40"     # inside the sample, clear of its caption

expect_pixel() {  # name x y colour what: screenshots until the pixel has that colour
  shows "$1" $((wx + $2)) $((wy + $3)) "$4" ||
    fail "$5: pixel ($2,$3) of $1.png is $(pixel "$1" $((wx + $2)) $((wy + $3))), expected $4"
}
# Number of pixels that differ between two screenshots inside a window rectangle x y w h.
differing() {
  local crop="$5x$6+$((wx + $3))+$((wy + $4))"
  convert "$out/$1.png" -crop "$crop" +repage "$out/.a.png"
  convert "$out/$2.png" -crop "$crop" +repage "$out/.b.png"
  compare -metric AE "$out/.a.png" "$out/.b.png" null: 2>&1 | cut -d' ' -f1
  rm -f "$out/.a.png" "$out/.b.png"
}
changed_now() {  # before after x y w h: screenshots `after`; true when it differs from `before` in the rectangle
  shot "$2"
  local n
  n=$(differing "$@")
  [ "${n%.*}" -gt 0 ] 2>/dev/null
}
expect_change() {  # before after x y w h what: screenshots `after` until the rectangle has changed, then until
  # it is still, so that `after` holds the whole change
  until_true "$patience" changed_now "$1" "$2" "$3" "$4" "$5" "$6" ||
    fail "$7: nothing changed between $1.png and $2.png"
  shot_settled "$2" $((wx + $3)) $((wy + $4)) "$5" "$6"
}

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

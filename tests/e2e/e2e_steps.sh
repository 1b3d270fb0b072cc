# The steps of the end-to-end run, sourced by run_e2e.sh, which defines: window, wx, wy (the window's place
# on the screen), shot NAME, pixel NAME X Y, fail MESSAGE. Points are in window coordinates.

sample_corner="394 31"   # top row of the sample's outer frame
sample_fill="400 40"     # inside the sample, clear of its caption

click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; sleep 0.4; }
expect_pixel() {  # name x y colour what
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel ($2,$3) of $1.png is $got, expected $4"
}
# Number of pixels that differ between two screenshots inside a window rectangle x y w h.
differing() {
  local crop="$5x$6+$((wx + $3))+$((wy + $4))"
  convert "$out/$1.png" -crop "$crop" +repage "$out/.a.png"
  convert "$out/$2.png" -crop "$crop" +repage "$out/.b.png"
  compare -metric AE "$out/.a.png" "$out/.b.png" null: 2>&1 | cut -d' ' -f1
  rm -f "$out/.a.png" "$out/.b.png"
}
expect_change() {  # before after x y w h what
  local n
  n=$(differing "$@")
  [ "${n%.*}" -gt 0 ] 2>/dev/null || fail "$7: nothing changed between $1.png and $2.png"
}

shot start
expect_pixel start $sample_corner "255,255,255" "the sample starts raised"
expect_pixel start $sample_fill "192,192,192" "the sample starts with the face colour"

# Each tab shows its own page.
previous=start
for tab in "text 156" "bitmap 203" "focus 242" "button 285" "background 75"; do
  set -- $tab
  click "$2" 22
  shot "tab-$1"
  expect_change "$previous" "tab-$1" 12 32 358 274 "the $1 tab"
  previous="tab-$1"
done

# A caption typed into the Text page shows on the sample.
click 156 22
click 115 69
xdotool type --delay 40 "Hello"
sleep 0.4
shot caption
expect_change tab-text caption 393 31 90 52 "the caption typed on the Text page"

# Once the colour chooser has closed, the keys go to the main window again, with no window manager to help.
click 75 22
click 65 73
xdotool key Return
sleep 0.6
click 156 22
click 115 69
xdotool type --delay 40 " again"
sleep 0.4
shot caption-after-chooser
expect_change caption caption-after-chooser 393 31 90 52 "typing after the colour chooser closed"

# Untick "Over", then sink the border: the normal look sinks, the over look stays raised.
click 75 22
click 403 203
click 310 124
shot sunken
expect_pixel sunken $sample_corner "96,96,96" "Down on the normal state"

xdotool mousemove --sync $((wx + 437)) $((wy + 60))
sleep 0.8
shot over
expect_pixel over $sample_corner "255,255,255" "the over look keeps its raised border"

xdotool mousedown 1
sleep 0.4
shot pressed
expect_pixel pressed $sample_corner "96,96,96" "the pressed sample"
xdotool mouseup 1
sleep 0.4

# The sample has the focus now, so Esc reaches the main dialog and ends the program.
xdotool key Escape
sleep 0.8

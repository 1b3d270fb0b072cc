# Checks of what the screen shows in the main window, sourced after x_session.sh and main_window (wx, wy: the
# window's place on the screen). Points and rectangles are in window coordinates.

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

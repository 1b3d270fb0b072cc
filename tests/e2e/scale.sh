#!/usr/bin/env bash
# The real program on a HiDPI display: the scale comes from ORVEL_SCALE, else GDK_SCALE, else the X server's
# Xft.dpi (192 or more: 2); at scale 2 the window is twice as large, every pixel of its picture is a crisp
# 2 x 2 block, and a click on a control lands on that control.
# Usage: scale.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where a tool is missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xprop xwininfo import convert compare

# The main dialog's client area is 494 x 392 of the program's pixels.
for case in "2 ORVEL_SCALE=2" "2 GDK_SCALE=2" "1 ORVEL_SCALE=1 GDK_SCALE=2" "2 Xft.dpi=192" "1 Xft.dpi=144" \
            "1 ORVEL_SCALE=junk"; do
  set -- $case
  scale=$1
  shift
  start_x 1280x1024x24
  settings=()
  for s in "$@"; do
    case $s in
      Xft.dpi=*) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${s#Xft.dpi=}" ;;
      *) settings+=("$s") ;;
    esac
  done
  start_app "${settings[@]}"
  main_window
  [ "$ww" -eq $((494 * scale)) ] && [ "$wh" -eq $((392 * scale)) ] ||
    fail "$*: the window is ${ww}x$wh, expected $((494 * scale))x$((392 * scale))"
  if [ "$scale" -eq 2 ]; then
    # A click on the Text tab, at its place in the scaled window, opens the Text page.
    xdotool mousemove --sync $((wx + 2 * 156)) $((wy + 2 * 22)) click 1
    shows "scale2-$1" $((wx + 2 * 116)) $((wy + 2 * 273)) "255,255,255" ||
      fail "$*: the click on the scaled Text tab did not open the Text page"
    convert "$out/scale2-$1.png" -crop "${ww}x$wh+$wx+$wy" +repage "$out/.window.png"
    convert "$out/.window.png" -sample 50% -sample 200% "$out/.blocks.png"
    blurred=$(compare -metric AE "$out/.window.png" "$out/.blocks.png" null: 2>&1 | cut -d' ' -f1)
    rm -f "$out/.window.png" "$out/.blocks.png"
    [ "$blurred" = 0 ] || fail "$*: $blurred pixels of the window are not part of a crisp 2 x 2 block"
  fi
  stop_all
done
echo "PASS: screenshots in $out"

#!/usr/bin/env bash
# The real program on a HiDPI display: the scale comes from ORVEL_SCALE, else GDK_SCALE x GDK_DPI_SCALE, else the X
# server's Xft.dpi / 96; a value that is no scale says so in one line and gives scale 1. At a scale s the window
# is s times as large, its text is drawn at the display's resolution (not the picture of scale 1 blown up), a
# click on the Text tab and on the Width slider land on them, and no window asks the compositor to stand aside.
# Usage: scale.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where a tool is missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xprop xwininfo import convert compare

# A logical point of the window (the main dialog's client area is 494 x 392 of them) on the screen at the scale.
at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int((v + 0.5) * s) }'; }
scaled_size() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
crop() { convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage "$out/$6.png"; }
differ() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]; }

for case in "2 ORVEL_SCALE=2" "1.5 ORVEL_SCALE=1.5" "2 GDK_SCALE=2" "1.5 GDK_SCALE=1 GDK_DPI_SCALE=1.5" \
            "1 ORVEL_SCALE=1 GDK_SCALE=2" "2 Xft.dpi=192" "1.5 Xft.dpi=144" "1 ORVEL_SCALE=garbage"; do
  set -- $case
  scale=$1
  shift
  name=$(echo "$*" | tr ' =' '__')
  start_x 2400x1800x24
  settings=()
  for s in "$@"; do
    case $s in
      Xft.dpi=*) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${s#Xft.dpi=}" ;;
      *) settings+=("$s") ;;
    esac
  done
  start_app "${settings[@]}"
  main_window
  [ "$ww" -eq "$(scaled_size 494)" ] && [ "$wh" -eq "$(scaled_size 392)" ] ||
    fail "$*: the window is ${ww}x$wh, expected $(scaled_size 494)x$(scaled_size 392)"
  case $* in
    *garbage*)
      [ "$(wc -l <"$out/app.err")" -eq 1 ] && grep -q 'ORVEL_SCALE="garbage"' "$out/app.err" ||
        fail "$*: expected one line naming ORVEL_SCALE, got: $(cat "$out/app.err")" ;;
    *) [ ! -s "$out/app.err" ] || fail "$*: the program said: $(cat "$out/app.err")" ;;
  esac
  xprop -id "$window" _NET_WM_BYPASS_COMPOSITOR | grep -Eq "not found|no such atom" ||
    fail "$*: the window asks the compositor to stand aside: $(xprop -id "$window" _NET_WM_BYPASS_COMPOSITOR)"
  if [ "$scale" != 1 ]; then
    # Text drawn at the display's resolution has edges inside the blocks a blown-up picture is made of.
    shot "$name-main"
    crop "$name-main" "$wx" "$wy" "$ww" "$wh" ".window"
    convert "$out/.window.png" -sample "$(awk -v s="$scale" 'BEGIN { print 100 / s }')%" -sample "${ww}x$wh!" \
      "$out/.blocks.png"
    sharp=$(compare -metric AE "$out/.window.png" "$out/.blocks.png" null: 2>&1 | cut -d' ' -f1)
    [ "${sharp%%.*}" -gt 2000 ] || fail "$*: only $sharp pixels differ from the picture of scale 1 blown up"
    # A click on the Text tab, at its place in the scaled window, opens the Text page.
    xdotool mousemove --sync $((wx + $(at 156))) $((wy + $(at 22))) click 1
    shows "$name-text" $((wx + $(at 116))) $((wy + $(at 273))) "255,255,255" ||
      fail "$*: the click on the scaled Text tab did not open the Text page"
    # On the Button page, a click on the Width slider left of its thumb moves it, and its figure changes.
    xdotool mousemove --sync $((wx + $(at 268))) $((wy + $(at 23))) click 1
    shows "$name-button" $((wx + $(at 290))) $((wy + $(at 250))) "255,255,255" ||
      fail "$*: the click on the scaled Button tab did not open the Button page"
    shot_settled "$name-before" $((wx + $(at 325))) $((wy + $(at 64))) "$(at 25)" "$(at 16)"
    crop "$name-before" $((wx + $(at 325))) $((wy + $(at 64))) "$(at 25)" "$(at 16)" ".figure-before"
    xdotool mousemove --sync $((wx + $(at 255))) $((wy + $(at 72))) click 1
    moved() {
      shot "$name-after"
      crop "$name-after" $((wx + $(at 325))) $((wy + $(at 64))) "$(at 25)" "$(at 16)" ".figure-after"
      differ .figure-before .figure-after
    }
    until_true "$patience" moved || fail "$*: the click on the scaled Width slider changed nothing"
    rm -f "$out"/.window.png "$out"/.blocks.png "$out"/.figure-*.png
  fi
  stop_all
done
echo "PASS: screenshots in $out"

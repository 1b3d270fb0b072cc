#!/usr/bin/env bash
# The real program follows the desktop's settings where an XSETTINGS manager runs (xsettingsd here), and keeps
# its own where none does: the caret in the Text page's caption blinks without a manager, and stays shown when
# the manager says Net/CursorBlink 0.
# Usage: desktop_settings.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where a tool is missing.
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo import convert compare xsettingsd

# The caption's edit box on the Text page, in the main window's coordinates.
caption="120x15+56+61"
look() {
  shot "$1"
  convert "$out/$1.png" -crop "$(awk -v c="$caption" -v x="$wx" -v y="$wy" \
    'BEGIN { split(c, a, /[x+]/); printf "%dx%d+%d+%d", a[1], a[2], a[3] + x, a[4] + y }')" +repage "$out/$1.png"
}
same() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]; }
changed_from_first() { look caret-now && ! same caret-first caret-now; }

# With the focus in the caption, the caret shows at once, then blinks (or not).
caret_in_caption() {
  main_window
  click 156 22  # the Text tab
  click 150 69  # the caption
  look caret-first
}

for setting in none steady; do
  start_x 1024x768x24
  if [ "$setting" = steady ]; then
    printf 'Net/CursorBlink 0\nNet/DoubleClickTime 400\n' >"$out/xsettingsd.conf"
    xsettingsd -c "$out/xsettingsd.conf" >"$out/xsettingsd.log" 2>&1 &
    wm_pid=$!
    manager_owns_settings() { grep -q "Took ownership of selection" "$out/xsettingsd.log"; }
    until_true "$patience" manager_owns_settings || fail "xsettingsd did not start: $(cat "$out/xsettingsd.log")"
  fi
  start_app
  caret_in_caption
  if [ "$setting" = none ]; then
    until_true "$patience" changed_from_first || fail "without a settings manager the caret never blinked"
  else
    # The classic caret would have blinked three times in this while.
    deadline=$((SECONDS + 2))
    while [ "$SECONDS" -lt "$deadline" ]; do
      look caret-now
      same caret-first caret-now || fail "the caret blinked though the desktop asked for a steady one"
    done
  fi
  stop_all
done
rm -f "$out"/caret-*.png
echo "PASS: the caret blinks without a settings manager and stays shown when the desktop asks for it"

#!/usr/bin/env bash
# The real program in German: --help, the main dialog, its tab names and the colour chooser, with LANG as a user
# sets it; and LANG=C exactly English. Screenshots go to the output dir for a person to look at.
# Usage: translations.sh <OrvelButtonDemo> <output dir>. Exit 77 (skipped) where Xvfb, xdotool or the de_DE.UTF-8
# locale are missing (tools/setup.sh makes the locale).
set -uo pipefail
exe=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/x_session.sh"
need Xvfb xdotool xwininfo import convert
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "SKIP: the locale de_DE.UTF-8 is not made on this machine (tools/setup.sh makes it)"
  exit 77
fi

env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$exe" --help >"$out/help-de.txt" 2>&1 ||
  fail "--help in German failed: $(cat "$out/help-de.txt")"
grep -q '^Aufruf: OrvelButtonDemo \[OPTION\]' "$out/help-de.txt" || fail "--help is not German: $(head -2 "$out/help-de.txt")"
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C "$exe" --help >"$out/help-c.txt" 2>&1
grep -q '^Usage: OrvelButtonDemo \[OPTION\]' "$out/help-c.txt" || fail "--help under LANG=C is not English"

# The windows are found by their class and told apart by _NET_WM_NAME, which holds a title in UTF-8 whatever the
# locale (WM_NAME, which xdotool's --name reads, cannot hold a translated title's umlauts).
titled_now() {
  local id
  for id in $(xdotool search --onlyvisible --classname OrvelButtonDemo 2>/dev/null); do
    if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1\""; then
      found=$id
      return 0
    fi
  done
  return 1
}
titled() { found=""; until_true "$patience" titled_now "$1"; echo "$found"; }

start_x
start_app -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8
window=$(titled OrvelButtonDemo)
[ -n "$window" ] || fail "no main window: $(cat "$out/app.err")"
read -r wx wy ww wh <<<"$(geometry "$window")"
shows main-de $((wx + ww - 6)) $((wy + wh - 6)) "192,192,192" || fail "the main window was not drawn"
shot_settled main-de "$wx" "$wy" "$ww" "$wh"

# The Background page's "Farbe wählen" opens the chooser, titled in German.
click 65 73
chooser=$(titled Farbe)
[ -n "$chooser" ] || fail "no colour chooser titled 'Farbe' opened"
read -r cx cy cw ch <<<"$(geometry "$chooser")"
shot_settled chooser-de "$cx" "$cy" "$cw" "$ch"
xdotool key Escape
until_true "$patience" focused "$window" || fail "the main window did not get the focus back from the chooser"
stop_all
echo "PASS: screenshots in $out"

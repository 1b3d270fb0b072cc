#!/usr/bin/env bash
# The Debian packages: packaging/build-debs.sh makes them from a Release build of its own under /usr, twice, and
# the two runs must give the same bytes (SOURCE_DATE_EPOCH). Then, for orvelbuttondemo, dpkg-deb reads its
# fields (Depends and Recommends name what the program links and what the SDL2 inside it loads) and contents;
# unpacked into a scratch root (dpkg -x) it holds the stripped program, its launcher entry
# and metainfo (both valid), every icon size, the manual page under both names, the changelog, the copyright and
# the licence, and no development files. liborvelbutton-dev holds the headers under one prefix, the archive and
# the package files in the multiarch libdir, and depends on the development packages orvelbutton.pc requires.
# lintian finds no error and no warning in either.
# Usage: check_package.sh <source dir> <version>. Exit 77 (skipped) where a packaging tool is missing.
set -uo pipefail
source=$1
version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-buildflags readelf desktop-file-validate appstreamcli lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/setup.sh installs dpkg-dev, binutils, desktop-file-utils, appstream and lintian)"
    exit 77
  fi
done
fail() { echo "FAIL: $*"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$source/packaging/build-debs.sh" "$scratch/out" "$scratch/build" >"$scratch/build.log" 2>&1 ||
  fail "build-debs.sh: $(tail -n 20 "$scratch/build.log")"
arch=$(dpkg --print-architecture)
deb=$scratch/out/orvelbuttondemo_${version}_$arch.deb
dev=$scratch/out/liborvelbutton-dev_${version}_$arch.deb
[ -f "$deb" ] && [ -f "$dev" ] || fail "build-debs.sh made: $(ls "$scratch/out")"
[ "$(ls "$scratch"/out/*.deb | wc -l)" -eq 2 ] || fail "build-debs.sh made more than two packages: $(ls "$scratch/out")"
mkdir "$scratch/first" && cp "$deb" "$dev" "$scratch/first/"
"$source/packaging/build-debs.sh" "$scratch/out" "$scratch/build" >"$scratch/build.log" 2>&1 ||
  fail "build-debs.sh, a second time: $(tail -n 20 "$scratch/build.log")"
for p in "$deb" "$dev"; do
  cmp -s "$p" "$scratch/first/$(basename "$p")" || fail "$(basename "$p") differs between two runs on one commit"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = orvelbuttondemo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends)
has() { grep -qE "(^|, |\| )$2( |,|$)" <<<"$1"; }
for dep in libpixman-1-0 libfreetype6 libfontconfig1 libc6 fonts-liberation2 fonts-dejavu-core; do
  has "$depends" "$dep" || fail "Depends lacks $dep: $depends"
done
dpkg-deb --contents "$deb" >"$scratch/contents" || fail "dpkg-deb cannot list the package"

root=$scratch/root
dpkg -x "$deb" "$root" || fail "dpkg -x"
usr=$root/usr
[ -x "$usr/bin/OrvelButtonDemo" ] || fail "no program in usr/bin"
readelf -S "$usr/bin/OrvelButtonDemo" | grep -q '\.symtab' && fail "the program is not stripped"
"$usr/bin/OrvelButtonDemo" --version | grep -qx "OrvelButtonDemo $version" || fail "the packaged program's --version"
# HarfBuzz and SDL2: the system's shared libraries, found by dpkg-shlibdeps; or lean ones inside the program. The
# lean SDL2 loads the libraries of its drivers itself: X11's are needed, sound's and Wayland's recommended.
if readelf -d "$usr/bin/OrvelButtonDemo" | grep -q 'NEEDED.*libharfbuzz'; then
  has "$depends" libharfbuzz0b || fail "Depends lacks libharfbuzz0b: $depends"
fi
if readelf -d "$usr/bin/OrvelButtonDemo" | grep -q 'NEEDED.*libSDL2'; then
  has "$depends" libsdl2-2.0-0 || fail "Depends lacks libsdl2-2.0-0: $depends"
else
  for dep in libx11-6 libxext6 libxcursor1 libxi6 libxrandr2 libxfixes3; do
    has "$depends" "$dep" || fail "the program loads SDL's X11 libraries, but Depends lacks $dep: $depends"
  done
  recommends=$(field Recommends)
  for dep in libpulse0 libasound2 libwayland-client0 libwayland-cursor0 libxkbcommon0 libdecor-0-0 libegl1; do
    has "$recommends" "$dep" || fail "the program loads SDL's libraries, but Recommends lacks $dep: $recommends"
  done
fi

entry=$usr/share/applications/orvelbuttondemo.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
for key in 'Exec=OrvelButtonDemo' 'Icon=orvelbuttondemo' 'StartupWMClass=OrvelButtonDemo' 'Keywords=.+'; do
  grep -qE "^$key\$" "$entry" || fail "the entry lacks $key"
done
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml 2>/dev/null)
[ -n "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q '<launchable type="desktop-id">orvelbuttondemo.desktop</launchable>' "$metainfo" || fail "metainfo launchable"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo has no screenshot"

for size in 16 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/orvelbuttondemo.png
  [ -s "$icon" ] || fail "no $size-pixel icon"
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "the $size-pixel icon is ${w}x$h"
done

man=$usr/share/man/man1/orvelbuttondemo.1.gz
gzip -t "$man" 2>/dev/null || fail "no compressed manual page"
zcat "$man" | grep -q '^\.TH ORVELBUTTONDEMO 1 ' || fail "the manual page has no title line"
if command -v man >/dev/null 2>&1; then
  MANPATH=$usr/share/man man -P cat 1 orvelbuttondemo 2>/dev/null | grep -q -- '--version' ||
    fail "man 1 orvelbuttondemo does not show the page"
fi
cmp -s "$usr/share/doc/orvelbuttondemo/LICENSE" "$(dirname "$0")/../../LICENSE" || fail "no LICENSE"
grep -q '^License: Expat' "$usr/share/doc/orvelbuttondemo/copyright" || fail "no copyright file"

grep -E '\./usr/(include|lib)/' "$scratch/contents" && fail "development files in the program's package"
[ -L "$usr/share/man/man1/OrvelButtonDemo.1.gz" ] || fail "no manual page under the program's own name"
zcat "$usr/share/doc/orvelbuttondemo/changelog.gz" | head -n 1 | grep -q "^orvelbuttondemo ($version) " ||
  fail "no changelog for $version"

# The development package.
[ "$(dpkg-deb --field "$dev" Section)" = libdevel ] || fail "liborvelbutton-dev's Section: $(dpkg-deb --field "$dev" Section)"
devdepends=$(dpkg-deb --field "$dev" Depends)
for dep in libsdl2-dev libpixman-1-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libpng-dev; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$devdepends" || fail "liborvelbutton-dev's Depends lacks $dep: $devdepends"
done
devroot=$scratch/devroot
dpkg -x "$dev" "$devroot" || fail "dpkg -x liborvelbutton-dev"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
for f in usr/include/orvelbutton/OrvelButton.h usr/lib/$multiarch/liborvelbutton.a usr/lib/$multiarch/pkgconfig/orvelbutton.pc \
         usr/lib/$multiarch/cmake/OrvelButton/OrvelButtonConfig.cmake usr/bin/orvel_rc usr/share/doc/liborvelbutton-dev/copyright; do
  [ -s "$devroot/$f" ] || fail "liborvelbutton-dev lacks $f"
done
readelf -S "$devroot/usr/bin/orvel_rc" | grep -q '\.symtab' && fail "orvel_rc is not stripped"
[ "$(ls "$devroot/usr/include")" = orvelbutton ] || fail "liborvelbutton-dev's include folder: $(ls "$devroot/usr/include")"

for p in "$deb" "$dev"; do
  said=$(lintian --tag-display-limit 0 "$p" 2>&1 | grep -E '^[EW]: ')
  [ -z "$said" ] || fail "lintian on $(basename "$p"): $said"
done
echo "PASS: $(basename "$deb") (Depends: $depends) and $(basename "$dev") (Depends: $devdepends)"

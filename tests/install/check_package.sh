#!/usr/bin/env bash
# The Debian package: cpack makes it from the program's part of the install; dpkg-deb reads its fields and
# contents; unpacked into a scratch root (dpkg -x) it holds the stripped program, its launcher entry and
# metainfo (both valid), every icon size, the manual page, the copyright and the licence, and no development
# files. Usage: check_package.sh <build dir> <version>. Exit 77 (skipped) where a packaging tool is missing.
set -uo pipefail
build=$1
version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps readelf desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/setup.sh installs dpkg-dev, binutils, desktop-file-utils and appstream)"
    exit 77
  fi
done
fail() { echo "FAIL: $*"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/out/*.deb 2>/dev/null)
[ "$(wc -w <<<"$deb")" -eq 1 ] || fail "cpack made $(wc -w <<<"$deb") packages, not one: $deb"
[ "$(basename "$deb")" = "orvelbuttondemo_${version}_$(dpkg --print-architecture).deb" ] || fail "package named $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = orvelbuttondemo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends)
for dep in libsdl2-2.0-0 libpixman-1-0 libfreetype6 libfontconfig1 libharfbuzz0b libc6 fonts-liberation2 fonts-dejavu-core; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
dpkg-deb --contents "$deb" >"$scratch/contents" || fail "dpkg-deb cannot list the package"

root=$scratch/root
dpkg -x "$deb" "$root" || fail "dpkg -x"
usr=$root/usr
[ -x "$usr/bin/OrvelButtonDemo" ] || fail "no program in usr/bin"
readelf -S "$usr/bin/OrvelButtonDemo" | grep -q '\.symtab' && fail "the program is not stripped"
"$usr/bin/OrvelButtonDemo" --version | grep -qx "OrvelButtonDemo $version" || fail "the packaged program's --version"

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
echo "PASS: $(basename "$deb"): Depends: $depends"

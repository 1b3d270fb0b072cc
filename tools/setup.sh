#!/usr/bin/env bash
# Installs what the build needs (only what is missing), then configures and builds.
# Usage: tools/setup.sh [--program] [build-dir [cmake options...]]   (default: build)
#   --program   only what building and running the program needs, and only the program target
#               (tools/run.sh); without it also the tests' and benchmarks' tools, and every target.
# Before apt-get runs it says what it will install and why; on a terminal it asks first, elsewhere (CI) it
# goes ahead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=all
if [ "${1:-}" = "--program" ]; then
  mode=program
  shift
fi
build=${1:-$here/build}
shift || true

# One package a line: the Debian name, then what it is for.
program_packages=(
  "build-essential   the C and C++ compilers"
  "cmake             the build system"
  "ninja-build       the build tool"
  "pkg-config        finds the libraries below"
  "libsdl2-dev       windows, input, cursors, clipboard and sound (for programs of the installed library, and the program where no lean SDL2 is built)"
  "dpkg-dev          unpacks Debian's source of SDL2 and HarfBuzz for the lean copies the program links (tools/lean-*.sh)"
  "debian-archive-keyring checks the signature of the archive the lean SDL2's and HarfBuzz's source comes from"
  "libx11-dev        the lean SDL2's X11 windows"
  "libxext-dev       the lean SDL2's X11 shared-memory pictures and shapes"
  "libxcursor-dev    the lean SDL2's X11 colour cursors"
  "libxi-dev         the lean SDL2's X11 mouse and touch input (XInput2)"
  "libxrandr-dev     the lean SDL2's X11 screens"
  "libxfixes-dev     the lean SDL2's X11 clipboard and pointer confinement"
  "libxss-dev        the lean SDL2's X11 screen saver control"
  "libwayland-dev    the lean SDL2's Wayland windows"
  "wayland-protocols the lean SDL2's Wayland windows"
  "libxkbcommon-dev  the lean SDL2's Wayland keyboard"
  "libdecor-0-dev    the lean SDL2's Wayland title bars"
  "libegl-dev        the lean SDL2's Wayland window pictures (through OpenGL ES)"
  "libgles-dev       the lean SDL2's Wayland window pictures (through OpenGL ES)"
  "libgl-dev         the lean SDL2's OpenGL"
  "libibus-1.0-dev   the lean SDL2's input methods (IBus)"
  "libpulse-dev      the lean SDL2's sound through PulseAudio"
  "libpipewire-0.3-dev the lean SDL2's sound through PipeWire"
  "libasound2-dev    the lean SDL2's sound through ALSA"
  "libpixman-1-dev   the software graphics"
  "libfreetype-dev   glyph rendering"
  "libfontconfig-dev font lookup"
  "libharfbuzz-dev   text shaping (for programs of the installed library, and the program where no lean HarfBuzz is built)"
  "libfribidi-dev    right-to-left and mixed-direction text"
  "libunibreak-dev   line breaks and word boundaries"
  "libpng-dev        the graphics' PNG writer"
  "libdbus-1-dev     the D-Bus header of the accessibility bridge and the lean SDL2's input methods (libdbus is loaded only where a bus runs)"
  "gettext           compiles the translations (msgfmt) and gathers their texts (xgettext)"
  "fonts-liberation2 the dialogs' fonts"
  "fonts-dejavu-core the fallback font"
  "fonts-droid-fallback the fallback font for other scripts"
  "fonts-noto-color-emoji the colour emoji"
)
test_packages=(
  "libgtest-dev      the unit tests (GoogleTest)"
  "libgmock-dev      the unit tests (GoogleMock)"
  "libbenchmark-dev  the benchmarks (Google Benchmark)"
  "libcairo2-dev     the benchmarks' reference renderer"
  "libxext-dev       the benchmarks' start on X (reads the window back through MIT-SHM)"
  "xvfb              the end-to-end run's X server"
  "xdotool           the end-to-end run's mouse and keyboard"
  "x11-apps          the end-to-end run's X tools"
  "x11-utils         the end-to-end run's window properties (xprop, xwininfo)"
  "imagemagick       the end-to-end run's screenshots"
  "openbox           the end-to-end run's window manager"
  "wmctrl            the end-to-end run's close box"
  "xclip             the end-to-end run's clipboard (large pastes from another program)"
  "clang             the fuzz targets"
  "libclang-rt-14-dev the fuzz targets' libFuzzer"
  "desktop-file-utils checks the launcher entry"
  "appstream         checks the software-centre metadata"
  "lintian           checks the Debian packages"
  "weston            the end-to-end run's Wayland compositor"
  "libdecor-0-plugin-1-cairo the title bar SDL draws on Wayland compositors that draw none (weston)"
  "xsettingsd        the end-to-end run's desktop settings (double-click time, caret blink)"
  "dbus-daemon       the accessibility run's session bus"
  "dbus-bin          the accessibility run's dbus-run-session and dbus-send"
  "at-spi2-core      the accessibility run's bus launcher and registry"
  "python3-pyatspi   the accessibility run's screen-reader view, and tools/a11y_dump.py"
  "python3-dbus      the accessibility run's switch (org.a11y.Status)"
  "locales           the translations' runs in German and French (de_DE.UTF-8, fr_FR.UTF-8, made below)"
  "po4a              translates the manual page"
  "xclip             the end-to-end run's primary selection and clipboard"
  "libx11-dev        the end-to-end run's clipboard manager stand-in"
  "ibus              the end-to-end run's input method"
  "ibus-libpinyin    the end-to-end run's input method engine (pinyin)"
  "fonts-tlwg-loma-otf the tests' Thai face (marks placed by shaping)"
  "fonts-lohit-deva  the tests' Devanagari face (conjuncts and reordering)"
)

wanted=("${program_packages[@]}")
[ "$mode" = all ] && wanted+=("${test_packages[@]}")

missing=()
reasons=()
for entry in "${wanted[@]}"; do
  read -r p why <<<"$entry"
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" && continue
  missing+=("$p")
  reasons+=("$(printf '  %-22s %s' "$p" "$why")")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$mode" = program ]; then
    echo "setup: building and running OrvelButtonDemo needs these Debian packages, which are not installed:"
  else
    echo "setup: building the program, its tests and its benchmarks needs these Debian packages, which are not installed:"
  fi
  printf '%s\n' "${reasons[@]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "setup: the command is: ${sudo_cmd:+$sudo_cmd }apt-get install ${missing[*]}"
  if [ -t 0 ]; then
    read -r -p "Install them now? [Y/n] " answer
    case "$answer" in
      "" | [Yy]*) ;;
      *) echo "setup: nothing installed; the build cannot go on without them"; exit 1 ;;
    esac
  fi
  export DEBIAN_FRONTEND=noninteractive
  lock=(-o DPkg::Lock::Timeout=600)
  $sudo_cmd apt-get "${lock[@]}" update -qq
  $sudo_cmd apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The end-to-end run in German needs its locale, and a person looking at the French layout needs fr_FR; Debian
# makes the locales named in /etc/locale.gen.
for loc in de_DE fr_FR; do
  if [ "$mode" = all ] && [ -f /etc/locale.gen ] && ! locale -a 2>/dev/null | grep -qi "^$loc\.utf-\?8\$"; then
    echo "setup: making the $loc.UTF-8 locale, for the translations' runs"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd sed -i "s/^# *\($loc\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$loc\.UTF-8 UTF-8" /etc/locale.gen || echo "$loc.UTF-8 UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    $sudo_cmd locale-gen >/dev/null
  fi
done

jobs=$(nproc 2>/dev/null || echo 2)
if [ "$mode" = program ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$build" -j "$jobs" --target OrvelButtonDemo
else
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DORVEL_BUILD_BENCH=ON "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
fi

#!/usr/bin/env bash
# Builds the SDL2 the program links: Debian's own source of the SDL2 the system has, built static (and
# position-independent) with every X11, Wayland and sound library loaded at run time, only when SDL uses it.
# Debian's libSDL2 links all of them, so that PulseAudio, ALSA, Wayland, libdecor and their codecs load at every
# start on X (37 libraries more than the program needs to show its window). The subsystems the program never
# starts (joysticks, haptics, sensors, power) are left out.
#
# Usage: tools/lean-sdl.sh PREFIX VERSION
#   Fetches the source package libsdl2 of that Debian VERSION with apt (tools/debian-source.sh) and installs the
#   result under PREFIX (lib/libSDL2.a, include/SDL2, the .pc).
#   Exits 2 when the source cannot be had (offline, an unknown version), 1 when the build fails.
set -euo pipefail
prefix=$1
version=$2
. "$(dirname "$0")/debian-source.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/lean-sdl.XXXXXX")
trap 'rm -rf "$work"' EXIT
fetch_debian_source libsdl2 "$version" "$work"
cd "$work"

# Our patches of that source (tools/patches/sdl2/, each saying what and why), each made against exactly this
# Debian version: applied without fuzz, and a patch that does not apply ends the build.
for change in "$(dirname "$0")"/patches/sdl2/*.patch; do
  [ -e "$change" ] || continue
  if ! patch -d source -p1 -F0 --forward --batch --silent <"$change" >patch.log 2>&1; then
    echo "lean-sdl: $change does not apply to Debian's SDL2 $version:" >&2
    cat patch.log >&2
    exit 1
  fi
done

# With Debian's flags and hardening, as Debian builds its own, but optimised for size: the program's drawing and
# its pictures' way to the screen do not go through SDL, and a smaller SDL is fewer pages of it in memory
# (-O2 to -Os: 270 KB less code). Without the folder's name in the objects (the same source built elsewhere gives
# the same bytes). The dynamic API (SDL_DYNAMIC_API) stays: it is how a user puts another SDL in.
cflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CFLAGS) -Os -ffile-prefix-map=$work=."
cflags="$cflags $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
flags=(
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-DNDEBUG" -DCMAKE_C_FLAGS="$cflags"
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
  -DSDL_VENDOR_INFO="Debian $version, built lean for OrvelButtonDemo"
  # What the program does not start.
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  -DSDL_KMSDRM=OFF -DSDL_VULKAN=OFF -DSDL_DIRECTFB=OFF -DSDL_LIBSAMPLERATE=OFF
  # No libudev: it finds joysticks and a text console's input devices, neither of which the program uses.
  -DHAVE_LIBUDEV_H=OFF
  -DSDL_ARTS=OFF -DSDL_ESD=OFF -DSDL_NAS=OFF -DSDL_SNDIO=OFF -DSDL_JACK=OFF -DSDL_FUSIONSOUND=OFF
  # Windows on X11 and Wayland, every library of them loaded when that driver is tried. OpenGL and GLES are
  # loaded only for Wayland, where SDL shows a window's picture through a texture.
  -DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON
  -DSDL_WAYLAND_LIBDECOR=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON -DSDL_OPENGL=ON -DSDL_OPENGLES=ON
  # Sound, loaded at the first sound: PipeWire, PulseAudio, ALSA; the disk and dummy drivers for tests.
  -DSDL_PIPEWIRE=ON -DSDL_PIPEWIRE_SHARED=ON -DSDL_PULSEAUDIO=ON -DSDL_PULSEAUDIO_SHARED=ON
  -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON -DSDL_DISKAUDIO=ON -DSDL_DUMMYAUDIO=ON
  # Input methods over D-Bus (libdbus is loaded by SDL itself), the off-screen and dummy video for tests.
  -DSDL_DBUS=ON -DSDL_IBUS=ON -DSDL_OFFSCREEN=ON -DSDL_DUMMYVIDEO=ON
)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if ! cmake -S source -B build "${generator[@]}" "${flags[@]}" >configure.log 2>&1; then
  echo "lean-sdl: SDL's configuration failed:" >&2
  tail -20 configure.log >&2
  exit 1
fi
# Each shared driver must have found its library's name, or SDL would silently leave the driver out.
for need in 'SDL_VIDEO_DRIVER_X11_DYNAMIC "libX11' 'SDL_VIDEO_DRIVER_WAYLAND_DYNAMIC "libwayland-client' \
            'SDL_AUDIO_DRIVER_PULSEAUDIO_DYNAMIC "libpulse' 'SDL_AUDIO_DRIVER_ALSA_DYNAMIC "libasound' \
            'SDL_USE_IME 1' 'SDL_VIDEO_DRIVER_X11_XINPUT2 1' 'SDL_VIDEO_DRIVER_X11_XCURSOR 1'; do
  grep -q "#define $need" build/include/SDL_config.h 2>/dev/null ||
    grep -rq "#define $need" build/include-config-*/ 2>/dev/null || {
      echo "lean-sdl: SDL was configured without '$need' (a development package missing?)" >&2
      exit 1
    }
done
jobs=$(nproc 2>/dev/null || echo 2)
if ! cmake --build build -j "$jobs" >build.log 2>&1; then
  echo "lean-sdl: SDL's build failed:" >&2
  tail -20 build.log >&2
  exit 1
fi
cmake --install build >/dev/null

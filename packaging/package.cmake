# The Debian packages (cpack -G DEB), one per install component: orvelbuttondemo holds the program's part of the
# install, liborvelbutton-dev the library's development files (headers, archive, resource compiler, CMake and
# pkg-config files). Their Depends: what dpkg-shlibdeps finds for the executables' shared libraries, plus the
# fonts for the program and, for the library, the development packages of the libraries its .pc requires.
# packaging/build-debs.sh makes both as a distribution would: a Release build under /usr with the hardening
# flags of dpkg-buildflags, reproducible from SOURCE_DATE_EPOCH.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvelbuttondemo)
set(CPACK_PACKAGE_VENDOR "The OrvelButtonDemo developers")
set(ORVEL_PACKAGE_MAINTAINER "OrvelButtonDemo developers <orvel@users.noreply.github.com>"
  CACHE STRING "The Debian packages' Maintainer field: a name and an address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORVEL_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program Development)
set(CPACK_COMPONENTS_GROUPING IGNORE)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME orvelbuttondemo)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION x11)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "Dress a button per state and see it live
OrvelButtonDemo shows off COrvelButton, an owner-drawn button whose whole look
is kept per visual state (normal, pushed, mouse over, disabled): background,
border, bitmap with transparency and colour keys, caption, focus effects,
shape, sounds, cursor and tooltip, all edited live on five pages.")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
if(ORVEL_LEAN_SDL_PREFIX)
  # The lean SDL2 inside the program loads the libraries of its X11, Wayland and sound drivers when it tries
  # them, so dpkg-shlibdeps sees none of them. X11 is the window system the program always has a driver for:
  # its libraries are needed. Wayland sessions and sound are wanted on a desktop, not everywhere.
  string(APPEND CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    ", libx11-6, libxext6, libxcursor1, libxi6, libxrandr2, libxfixes3, libxss1")
  # Sound through PipeWire's own interface, where no PulseAudio server (nor PipeWire's stand-in for one) runs.
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS "libpipewire-0.3-0")
endif()
# The libdecor plugin draws the title bar, close box and move handle on Wayland compositors that leave that to
# the program (weston, GNOME's mutter).
# Faces for captions in other scripts: Droid Sans Fallback covers Chinese, Japanese and Hangul; Noto the scripts
# whose shaping needs a face made for them, Thai and Devanagari among them.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS
    "fonts-droid-fallback, fonts-noto-color-emoji, fonts-noto-core, libdecor-0-plugin-1-cairo")
# With the lean SDL2: sound through PulseAudio (or ALSA), what Wayland sessions need (the window, its cursor and
# keyboard, libdecor, and OpenGL ES through EGL, which shows the window's picture there), and D-Bus for input
# methods and the accessibility bus.
if(ORVEL_LEAN_SDL_PREFIX)
  string(APPEND CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS ", libpulse0 | libasound2, libwayland-client0, "
    "libwayland-cursor0, libwayland-egl1, libxkbcommon0, libdecor-0-0, libegl1, libgles2, libdbus-1-3")
endif()

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME liborvelbutton-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "owner-drawn button whose whole look is data (development files)
COrvelButton is a C++20 button control whose look is kept per visual state
(normal, pushed, mouse over, disabled), with the compact MFC-shaped framework
it runs on, on SDL2, pixman, FreeType, fontconfig and HarfBuzz.
.
This package holds the headers, the static library, the resource compiler
orvel_rc, and the CMake and pkg-config files.")
# The development packages of the libraries orvelbutton.pc requires: the package that holds each .pc file.
set(orvel_dev_depends "")
find_program(ORVEL_DPKG_QUERY dpkg-query)
foreach(module IN LISTS ORVEL_PC_REQUIRES)
  execute_process(COMMAND pkg-config --variable=pcfiledir ${module} OUTPUT_VARIABLE pcdir
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(owner "")
  if(ORVEL_DPKG_QUERY AND pcdir)
    execute_process(COMMAND ${ORVEL_DPKG_QUERY} -S ${pcdir}/${module}.pc OUTPUT_VARIABLE owner ERROR_QUIET)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    string(REGEX REPLACE ":[a-z0-9]+$" "" owner "${owner}")
  endif()
  if(owner)
    list(APPEND orvel_dev_depends ${owner})
  endif()
endforeach()
list(REMOVE_DUPLICATES orvel_dev_depends)
string(REPLACE ";" ", " CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${orvel_dev_depends}")

# Each package's changelog and copyright, under its own doc folder: the changelog in Debian's format, one entry
# for this version, dated from SOURCE_DATE_EPOCH when set (so that two builds of one commit are the same).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(orvel_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP orvel_epoch "%s" UTC)
endif()
execute_process(COMMAND date -u -R -d @${orvel_epoch} OUTPUT_VARIABLE orvel_changelog_date
  OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(component_package IN ITEMS "program=orvelbuttondemo" "Development=liborvelbutton-dev")
  string(REPLACE "=" ";" pair "${component_package}")
  list(GET pair 0 component)
  list(GET pair 1 package)
  set(dir ${PROJECT_BINARY_DIR}/packaging/${package})
  file(WRITE ${dir}/changelog "${package} (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; what changed is in CHANGELOG.md of the sources.

 -- ${ORVEL_PACKAGE_MAINTAINER}  ${orvel_changelog_date}
")
  add_custom_command(OUTPUT ${dir}/changelog.gz COMMAND gzip -9nf -k ${dir}/changelog DEPENDS ${dir}/changelog
    COMMENT "Compressing the ${package} changelog")
  add_custom_target(orvel_changelog_${component} ALL DEPENDS ${dir}/changelog.gz)
  install(FILES ${dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/liborvelbutton-dev COMPONENT Development)
include(CPack)

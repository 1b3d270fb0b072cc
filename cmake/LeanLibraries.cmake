# Two libraries the program links are lean builds of the system's own: Debian's source of the same version (so the
# same headers and ABI), built static by a script of tools/ and kept in the user's cache folder (ORVEL_SDL_CACHE),
# built once for every build of every checkout.
# - SDL2 (tools/lean-sdl.sh): every X11, Wayland and sound library loaded only when SDL uses it, where Debian's
#   libSDL2 links them all and loads them at every start.
# - HarfBuzz (tools/lean-harfbuzz.sh): over FreeType alone, where Debian's links GLib and Graphite2.
# Where the source cannot be had (offline) the system's library is linked, as with -DORVEL_SYSTEM_SDL=ON or
# -DORVEL_SYSTEM_HARFBUZZ=ON.
#
# Either way the floors link PkgConfig::SDL2 and PkgConfig::HARFBUZZ, found by orvel_dependency; the installed
# library asks for sdl2 and harfbuzz again, so a program linking it links its own (the system's).
option(ORVEL_SYSTEM_SDL "Link the system's libSDL2 instead of the lean SDL2 built from Debian's source" OFF)
option(ORVEL_SYSTEM_HARFBUZZ "Link the system's libharfbuzz instead of the lean one built from Debian's source" OFF)
set(ORVEL_SDL_CACHE "" CACHE PATH "Where the lean libraries are built and kept (default: the user's cache folder)")

# orvel_lean_library(<out> <name> <Debian development package> <script> <archive>): the prefix of the lean build
# of that package's version, made by tools/<script> where it is not there yet; "" where it cannot be had.
function(orvel_lean_library out name dev_package script archive)
  set(${out} "" PARENT_SCOPE)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${dev_package}
    OUTPUT_VARIABLE version RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT version)
    message(STATUS "${name}: the system's (${dev_package}'s Debian version is unknown, so no lean one can be built)")
    return()
  endif()
  set(root "${ORVEL_SDL_CACHE}")
  if(NOT root)
    if(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
      set(root "$ENV{XDG_CACHE_HOME}/orvelbuttondemo")
    elseif(DEFINED ENV{HOME} AND IS_DIRECTORY "$ENV{HOME}")
      set(root "$ENV{HOME}/.cache/orvelbuttondemo")
    else()
      set(root "${PROJECT_BINARY_DIR}/lean")
    endif()
  endif()
  # A new recipe is a new folder: the scripts' own text is part of the name.
  file(MD5 "${PROJECT_SOURCE_DIR}/tools/${script}" recipe)
  file(MD5 "${PROJECT_SOURCE_DIR}/tools/debian-source.sh" fetch)
  # So are its patches of the source (tools/patches/<name>/).
  string(TOLOWER "${name}" patch_folder)
  file(GLOB patches "${PROJECT_SOURCE_DIR}/tools/patches/${patch_folder}/*.patch")
  list(SORT patches)
  if(patches)
    foreach(p IN LISTS patches)
      file(MD5 "${p}" patch_sum)
      string(APPEND recipe "${patch_sum}")
    endforeach()
    string(MD5 recipe "${recipe}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches})
  endif()
  string(SUBSTRING "${recipe}${fetch}" 0 10 recipe)
  string(TOLOWER "${name}-${version}-${recipe}" tag)
  string(REPLACE ":" "_" tag "${tag}")
  set(prefix "${root}/${tag}")
  if(NOT EXISTS "${prefix}/${archive}")
    file(MAKE_DIRECTORY "${root}")
    # Two configures at once (the test command's builds, another checkout) build it once.
    file(LOCK "${root}/${tag}.lock" GUARD FUNCTION TIMEOUT 1800)
    if(NOT EXISTS "${prefix}/${archive}")
      message(STATUS "${name}: building the lean ${name} from Debian's source of ${version}, once, in ${prefix}")
      file(REMOVE_RECURSE "${prefix}.partial")
      execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/tools/${script}" "${prefix}.partial" "${version}"
        RESULT_VARIABLE failed)
      if(failed)
        file(REMOVE_RECURSE "${prefix}.partial")
        # Offline (2) is expected; a build that fails (a patch of ours that no longer applies, say) is a fault.
        if(failed EQUAL 2)
          message(STATUS "${name}: the system's, since the source of the lean ${name} could not be fetched (see above)")
        else()
          message(WARNING "${name}: the system's, since the lean ${name} failed to build (see above)")
        endif()
        return()
      endif()
      # The .pc and CMake files name the folder they were installed to.
      file(GLOB_RECURSE installed_files "${prefix}.partial/lib/pkgconfig/*.pc" "${prefix}.partial/lib/cmake/*.cmake"
        "${prefix}.partial/bin/*-config")
      foreach(f IN LISTS installed_files)
        file(READ "${f}" text)
        string(REPLACE "${prefix}.partial" "${prefix}" text "${text}")
        file(WRITE "${f}" "${text}")
      endforeach()
      file(RENAME "${prefix}.partial" "${prefix}")
    endif()
  endif()
  message(STATUS "${name}: the lean ${name} of ${prefix}")
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()

# orvel_dependency(<prefix> <module>) through the lean build's .pc where there is one (<library> is the name of
# its archive). pkg-config's answers are cached: asked again at every configure, so that a change of the choice
# takes effect.
macro(orvel_lean_dependency prefix module library lean_prefix)
  unset(__pkg_config_checked_${prefix} CACHE)
  unset(pkgcfg_lib_${prefix}_${library} CACHE)
  if(${lean_prefix})
    set(saved_pkg_config_path "$ENV{PKG_CONFIG_PATH}")
    set(ENV{PKG_CONFIG_PATH} "${${lean_prefix}}/lib/pkgconfig:$ENV{PKG_CONFIG_PATH}")
    orvel_dependency(${prefix} ${module})
    set(ENV{PKG_CONFIG_PATH} "${saved_pkg_config_path}")
  else()
    orvel_dependency(${prefix} ${module})
  endif()
endmacro()

set(ORVEL_LEAN_SDL_PREFIX "")
if(NOT ORVEL_SYSTEM_SDL)
  orvel_lean_library(ORVEL_LEAN_SDL_PREFIX SDL2 libsdl2-dev lean-sdl.sh lib/libSDL2.a)
endif()
orvel_lean_dependency(SDL2 sdl2 SDL2 ORVEL_LEAN_SDL_PREFIX)
set(ORVEL_LEAN_HARFBUZZ_PREFIX "")
if(NOT ORVEL_SYSTEM_HARFBUZZ)
  orvel_lean_library(ORVEL_LEAN_HARFBUZZ_PREFIX HarfBuzz libharfbuzz-dev lean-harfbuzz.sh lib/libharfbuzz.a)
endif()
orvel_lean_dependency(HARFBUZZ harfbuzz harfbuzz ORVEL_LEAN_HARFBUZZ_PREFIX)

# The SDL2 the program links. By default a lean one: Debian's own source of the SDL2 the system has (the same
# version, so the same headers and ABI), built by tools/lean-sdl.sh static and with every X11, Wayland and sound
# library loaded only when SDL uses it, where Debian's libSDL2 links them all and loads them at every start. It is
# built once and kept in the user's cache folder (ORVEL_SDL_CACHE), shared by every build of every checkout.
# Where the source cannot be had (offline) the system's libSDL2 is linked, as with -DORVEL_SYSTEM_SDL=ON.
#
# Either way the floors link PkgConfig::SDL2, found by orvel_dependency(SDL2 sdl2); the installed library asks
# for sdl2 again, so a program linking it links its own SDL (the system's).
option(ORVEL_SYSTEM_SDL "Link the system's libSDL2 instead of the lean SDL2 built from Debian's source" OFF)
set(ORVEL_SDL_CACHE "" CACHE PATH "Where the lean SDL2 is built and kept (default: the user's cache folder)")

function(orvel_find_lean_sdl out)
  set(${out} "" PARENT_SCOPE)
  if(ORVEL_SYSTEM_SDL)
    return()
  endif()
  execute_process(COMMAND dpkg-query -W -f=\${Version} libsdl2-dev
    OUTPUT_VARIABLE version RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT version)
    message(STATUS "SDL2: the system's (libsdl2-dev's Debian version is unknown, so no lean SDL2 can be built)")
    return()
  endif()
  set(root "${ORVEL_SDL_CACHE}")
  if(NOT root)
    if(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
      set(root "$ENV{XDG_CACHE_HOME}/orvelbuttondemo")
    elseif(DEFINED ENV{HOME} AND IS_DIRECTORY "$ENV{HOME}")
      set(root "$ENV{HOME}/.cache/orvelbuttondemo")
    else()
      set(root "${PROJECT_BINARY_DIR}/lean-sdl")
    endif()
  endif()
  # A new recipe is a new folder: the script's own text is part of the name.
  file(MD5 "${PROJECT_SOURCE_DIR}/tools/lean-sdl.sh" recipe)
  string(SUBSTRING "${recipe}" 0 10 recipe)
  string(REPLACE ":" "_" tag "sdl2-${version}-${recipe}")
  set(prefix "${root}/${tag}")
  if(NOT EXISTS "${prefix}/lib/libSDL2.a")
    file(MAKE_DIRECTORY "${root}")
    # Two configures at once (the test command's builds, another checkout) build it once.
    file(LOCK "${root}/${tag}.lock" GUARD FUNCTION TIMEOUT 1800 RESULT_VARIABLE locked)
    if(NOT EXISTS "${prefix}/lib/libSDL2.a")
      message(STATUS "SDL2: building the lean SDL2 from Debian's source of libsdl2 ${version}, once, in ${prefix}")
      file(REMOVE_RECURSE "${prefix}.partial")
      execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/tools/lean-sdl.sh" "${prefix}.partial" "${version}"
        RESULT_VARIABLE failed)
      if(failed)
        file(REMOVE_RECURSE "${prefix}.partial")
        message(STATUS "SDL2: the system's, since the lean SDL2 could not be fetched or built (see above; "
          "-DORVEL_SYSTEM_SDL=ON says so for good)")
        return()
      endif()
      # The .pc and CMake files name the folder they were installed to.
      file(GLOB_RECURSE installed_files "${prefix}.partial/lib/pkgconfig/*.pc" "${prefix}.partial/lib/cmake/*.cmake"
        "${prefix}.partial/bin/sdl2-config")
      foreach(f IN LISTS installed_files)
        file(READ "${f}" text)
        string(REPLACE "${prefix}.partial" "${prefix}" text "${text}")
        file(WRITE "${f}" "${text}")
      endforeach()
      file(RENAME "${prefix}.partial" "${prefix}")
    endif()
  endif()
  message(STATUS "SDL2: the lean SDL2 of ${prefix}")
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()

orvel_find_lean_sdl(ORVEL_LEAN_SDL_PREFIX)
# pkg-config's answer is cached: asked again at every configure, so that a change of the choice takes effect.
unset(__pkg_config_checked_SDL2 CACHE)
unset(pkgcfg_lib_SDL2_SDL2 CACHE)
if(ORVEL_LEAN_SDL_PREFIX)
  set(saved_pkg_config_path "$ENV{PKG_CONFIG_PATH}")
  set(ENV{PKG_CONFIG_PATH} "${ORVEL_LEAN_SDL_PREFIX}/lib/pkgconfig")
  orvel_dependency(SDL2 sdl2)
  set(ENV{PKG_CONFIG_PATH} "${saved_pkg_config_path}")
else()
  orvel_dependency(SDL2 sdl2)
endif()

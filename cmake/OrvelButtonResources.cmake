# orvel_add_resources(<target> <script.rc> [TEXT_DOMAIN <domain>] [POT <file>])
#
# Compiles a program's resource script (dialogs, bitmaps, sounds, cursors, icons) with the resource compiler and
# compiles the tables into <target>, an executable or an object library: the library carries no program's data,
# and a program without a script has no resources (its dialogs are built in code). One script per program.
# The tables are an object library of their own, <target>_resources, which other executables that need the
# program's resources without its code (tests) link too.
# With TEXT_DOMAIN the dialogs' texts are shown in the user's language, translated in that gettext domain (which
# the program's catalogs provide); POT also writes the script's translation template to <file>.
function(orvel_add_resources target script)
  cmake_parse_arguments(R "" "TEXT_DOMAIN;POT" "" ${ARGN})
  get_filename_component(script_path "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  set(sources "${out_dir}/resources_data.cpp" "${out_dir}/resources_dialogs.cpp")
  set(options "")
  set(byproducts "")
  if(R_TEXT_DOMAIN)
    list(APPEND options --text-domain "${R_TEXT_DOMAIN}")
  endif()
  if(R_POT)
    list(APPEND options --pot "${R_POT}")
    list(APPEND byproducts "${R_POT}")
  endif()
  add_custom_command(
    OUTPUT ${sources} ${byproducts}
    COMMAND OrvelButton::orvel_rc "${script_path}" "${out_dir}" --depfile "${out_dir}/resources.d" ${options}
    MAIN_DEPENDENCY "${script_path}"
    DEPENDS OrvelButton::orvel_rc
    DEPFILE "${out_dir}/resources.d"
    COMMENT "Compiling the resource script ${script}"
    VERBATIM)
  # The tables are compiled once, as an object library, and their objects go into <target>: linked directly by
  # an executable, or, for an object library, handed on to whatever links it.
  add_library(${target}_resources OBJECT ${sources})
  # Only the headers (<orvelbutton/...>): the executable that takes these tables links the library itself.
  target_include_directories(${target}_resources PRIVATE
    $<TARGET_PROPERTY:OrvelButton::OrvelButton,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_features(${target}_resources PRIVATE cxx_std_20)
  if(TARGET orvelbutton_headers)  # built from the tree: the headers are staged by the build
    add_dependencies(${target}_resources orvelbutton_headers)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "OBJECT_LIBRARY")
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources>)
    add_dependencies(${target} ${target}_resources)
  else()
    target_link_libraries(${target} PRIVATE ${target}_resources)
  endif()
endfunction()

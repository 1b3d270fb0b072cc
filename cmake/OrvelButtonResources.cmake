# orvel_add_resources(<target> <script.rc>)
#
# Compiles a program's resource script (dialogs, bitmaps, sounds, cursors, icons) with the resource compiler and
# links the tables into <target>, an executable: the library carries no program's data, and a program without
# a script has no resources (its dialogs are built in code). One script per program. The tables are also an
# object library of their own, <target>_resources, for other executables that need the same resources (tests).
function(orvel_add_resources target script)
  get_filename_component(script_path "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  set(sources "${out_dir}/resources_data.cpp" "${out_dir}/resources_dialogs.cpp")
  add_custom_command(
    OUTPUT ${sources}
    COMMAND OrvelButton::orvel_rc "${script_path}" "${out_dir}" --depfile "${out_dir}/resources.d"
    MAIN_DEPENDENCY "${script_path}"
    DEPENDS OrvelButton::orvel_rc
    DEPFILE "${out_dir}/resources.d"
    COMMENT "Compiling the resource script ${script}"
    VERBATIM)
  add_library(${target}_resources OBJECT ${sources})
  # Only the headers: the program links the library itself.
  target_include_directories(${target}_resources PRIVATE
    $<TARGET_PROPERTY:OrvelButton::OrvelButton,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_features(${target}_resources PRIVATE cxx_std_20)
  target_link_libraries(${target} PRIVATE ${target}_resources)
endfunction()

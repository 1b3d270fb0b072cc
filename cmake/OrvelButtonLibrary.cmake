# OrvelButton::OrvelButton, the one library a program links, under the same name inside this tree
# (add_subdirectory) and from the installed package (find_package).
#
# It is static. The control and the platform beneath it are MFC-shaped C++ whose classes show their members
# (a program writes m_crBackground directly) and whose headers are full of inline code, so any change is an
# ABI change: a shared library would need a new SONAME nearly every release and could still not keep old
# programs working. Linked statically, each program carries exactly the library it was built and tested with.
# The objects are position-independent, so the archive can also go into a program's own shared objects.
file(GLOB ORVEL_ENTRY_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/entry/*.cpp)

set(floor_objects "")
foreach(floor IN LISTS ORVEL_FLOORS)
  get_target_property(type ${floor} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    list(APPEND floor_objects $<TARGET_OBJECTS:${floor}>)
  endif()
endforeach()

add_library(orvelbutton STATIC ${ORVEL_ENTRY_SOURCES} ${floor_objects})
add_library(OrvelButton::OrvelButton ALIAS orvelbutton)
set_target_properties(orvelbutton PROPERTIES EXPORT_NAME OrvelButton POSITION_INDEPENDENT_CODE ON)
target_compile_features(orvelbutton PUBLIC cxx_std_20)

# A program reaches the headers through one prefix, #include <orvelbutton/OrvelButton.h>, in this tree as
# installed: the public headers are staged under include/orvelbutton/ of the build (cmake/stage_headers.cmake,
# on every build, touching only what changed) and installed from there, so a program needs no include folder
# that one of its own headers could shadow. The floors themselves keep including from the source tree.
set(ORVEL_STAGED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
set(floor_include_dirs ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
add_custom_target(orvelbutton_headers
  COMMAND ${CMAKE_COMMAND} "-Dcompiler=${CMAKE_CXX_COMPILER}" "-Dinclude_dirs=${floor_include_dirs}"
    "-Dstub=${PROJECT_SOURCE_DIR}/cmake/public_headers.cpp"
    "-Droots=${PROJECT_BINARY_DIR}/generated/;${PROJECT_SOURCE_DIR}/" "-Dout=${ORVEL_STAGED_INCLUDE_DIR}"
    -P ${PROJECT_SOURCE_DIR}/cmake/stage_headers.cmake
  COMMENT "Staging the public headers under include/orvelbutton"
  VERBATIM)
add_dependencies(orvelbutton orvelbutton_headers)
target_include_directories(orvelbutton PRIVATE ${floor_include_dirs})  # its own entry sources
target_include_directories(orvelbutton PUBLIC
  $<BUILD_INTERFACE:${ORVEL_STAGED_INCLUDE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

# The libraries beneath: exactly those the floors link, each of which must have come through orvel_dependency
# so that the package and orvelbutton.pc can ask for it again.
set(ORVEL_EXTERNAL_TARGETS "")
set(ORVEL_PC_REQUIRES "")
foreach(floor IN LISTS ORVEL_FLOORS)
  get_target_property(links ${floor} INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link MATCHES "^PkgConfig::(.+)$")
      list(APPEND ORVEL_EXTERNAL_TARGETS ${link})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES ORVEL_EXTERNAL_TARGETS)
foreach(link IN LISTS ORVEL_EXTERNAL_TARGETS)
  string(REGEX REPLACE "^PkgConfig::" "" prefix ${link})
  set(module "")
  foreach(dependency IN LISTS ORVEL_DEPENDENCIES)
    if(dependency MATCHES "^${prefix}=(.+)$")
      set(module ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT module)
    message(FATAL_ERROR "A floor links ${link}, which was not found with orvel_dependency(${prefix} <module>): "
      "the installed package could not find it again")
  endif()
  list(APPEND ORVEL_PC_REQUIRES ${module})
endforeach()
target_link_libraries(orvelbutton PUBLIC ${ORVEL_EXTERNAL_TARGETS})

# In the build tree, liborvel_system.a is not an archive but a linker input script (as glibc's libc.so is)
# naming the system libraries beneath the floors, so that a build's floor archives link by their names alone:
#   c++ probe.o -Wl,--start-group build/liborvel_*.a -Wl,--end-group
set(system_libraries "")
foreach(link IN LISTS ORVEL_EXTERNAL_TARGETS)
  string(APPEND system_libraries " $<JOIN:$<TARGET_PROPERTY:${link},INTERFACE_LINK_LIBRARIES>, >")
endforeach()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/liborvel_system.a
  CONTENT "/* The system libraries the orvel_* floor archives need; see cmake/OrvelButtonLibrary.cmake. */\nINPUT(${system_libraries} )\n")

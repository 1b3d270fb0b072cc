# The library's development files, in their own install component (Development) so that a package of the
# program alone can leave them out:
#   include/orvelbutton/     control/ and the platform/ headers a user of the control includes, with the same
#                            relative includes as in this tree, and platform/base/version.h
#   lib/liborvelbutton.a     OrvelButton::OrvelButton
#   bin/orvel_rc             the resource compiler, OrvelButton::orvel_rc
#   lib/cmake/OrvelButton/   the CMake package, with orvel_add_resources
#   lib/pkgconfig/orvelbutton.pc
include(CMakePackageConfigHelpers)
set(orvel_cmake_dir lib/cmake/OrvelButton)

install(TARGETS orvelbutton orvel_rc EXPORT OrvelButtonTargets
  ARCHIVE DESTINATION lib COMPONENT Development
  RUNTIME DESTINATION bin COMPONENT Development)
install(EXPORT OrvelButtonTargets NAMESPACE OrvelButton:: DESTINATION ${orvel_cmake_dir} COMPONENT Development)

# The public headers are the entry headers and whatever they include from this tree, as the compiler finds them
# at install time, so the set follows the code.
set(ORVEL_PUBLIC_HEADERS_STUB ${PROJECT_SOURCE_DIR}/cmake/public_headers.cpp)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/install_headers.cmake
  CONTENT "set(compiler \"${CMAKE_CXX_COMPILER}\" ${CMAKE_CXX_COMPILER_ARG1})
set(include_dirs \"$<TARGET_PROPERTY:orvelbutton,INCLUDE_DIRECTORIES>\")
set(stub \"${ORVEL_PUBLIC_HEADERS_STUB}\")
set(roots \"${PROJECT_BINARY_DIR}/generated/\" \"${PROJECT_SOURCE_DIR}/\")
include(\"${PROJECT_SOURCE_DIR}/cmake/install_headers.cmake\")
")
install(SCRIPT ${PROJECT_BINARY_DIR}/install_headers.cmake COMPONENT Development)

string(REPLACE ";" " " ORVEL_PC_REQUIRES_LINE "${ORVEL_PC_REQUIRES}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvelbutton.pc.in ${PROJECT_BINARY_DIR}/orvelbutton.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvelbutton.pc DESTINATION lib/pkgconfig COMPONENT Development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvelButtonConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvelButtonConfig.cmake INSTALL_DESTINATION ${orvel_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvelButtonConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvelButtonConfig.cmake ${PROJECT_BINARY_DIR}/OrvelButtonConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/OrvelButtonResources.cmake
  DESTINATION ${orvel_cmake_dir} COMPONENT Development)

# The library's development files, in their own install component (Development) so that a package of the
# program alone can leave them out; the folders are GNUInstallDirs' (lib/<multiarch> under /usr on Debian):
#   include/orvelbutton/        the public headers as staged in the build (cmake/stage_headers.cmake)
#   lib/liborvelbutton.a        OrvelButton::OrvelButton
#   bin/orvel_rc                the resource compiler, OrvelButton::orvel_rc
#   lib/cmake/OrvelButton/      the CMake package, with orvel_add_resources
#   lib/pkgconfig/orvelbutton.pc
include(CMakePackageConfigHelpers)
set(orvel_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/OrvelButton)

install(TARGETS orvelbutton orvel_rc EXPORT OrvelButtonTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Development)
install(EXPORT OrvelButtonTargets NAMESPACE OrvelButton:: DESTINATION ${orvel_cmake_dir} COMPONENT Development)
install(DIRECTORY ${ORVEL_STAGED_INCLUDE_DIR}/orvelbutton DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT Development)

string(REPLACE ";" " " ORVEL_PC_REQUIRES_LINE "${ORVEL_PC_REQUIRES}")
# The prefix as seen from the .pc file's folder, so that an installed tree can be moved (or staged) whole.
file(RELATIVE_PATH ORVEL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvelbutton.pc.in ${PROJECT_BINARY_DIR}/orvelbutton.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvelbutton.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvelButtonConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvelButtonConfig.cmake INSTALL_DESTINATION ${orvel_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvelButtonConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvelButtonConfig.cmake ${PROJECT_BINARY_DIR}/OrvelButtonConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/OrvelButtonResources.cmake
  DESTINATION ${orvel_cmake_dir} COMPONENT Development)

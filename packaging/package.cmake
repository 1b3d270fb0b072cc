# The Debian package (cpack -G DEB): the program's component of the install and nothing else, so that the
# development files the install also lays down stay out of it. Its Depends are what dpkg-shlibdeps finds for the
# program's shared libraries, plus the fonts the dialogs are drawn with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvelbuttondemo)
set(CPACK_PACKAGE_VENDOR "The OrvelButtonDemo developers")
set(ORVEL_PACKAGE_MAINTAINER "The OrvelButtonDemo developers" CACHE STRING "The Debian package's Maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dress a button per state and see it live")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "OrvelButtonDemo shows off COrvelButton, an owner-drawn button whose whole look
is kept per visual state (normal, pushed, mouse over, disabled): background,
border, bitmap with transparency and colour keys, caption, focus effects,
shape, sounds, cursor and tooltip, all edited live on five pages.")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORVEL_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-droid-fallback, fonts-noto-color-emoji")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)

# The Debian package, built with CPack from the components below:
#   cmake --build build && (cd build && cpack -G DEB)
# It holds what Debian's policy asks of a game: the program in /usr/games
# (a plain `cmake --install` keeps GNUInstallDirs' bin), stripped the way
# dh_strip does, the manual page in section 6, the machine-readable copyright
# file and the Debian changelog.

set(KALVIX_DEBIAN_MAINTAINER "KALVIX developers <kalvix@example.org>")
# The Debian revision of the package; the upstream version is the project's.
set(KALVIX_DEBIAN_REVISION 1)
set(KALVIX_DEBIAN_DOC_DIR share/doc/kalvix)

# The package links the C++ library dynamically even where the build links
# it into the program (KALVIX_STATIC_CXX_LIBRARY): a copy of a library that
# Debian ships would miss that library's security and bug fixes, as Debian's
# policy on convenience copies says, and it would about double the package
# (docs/PERFORMANCE.md, "Against the floors"); lintian is silent on both.
# The program for the package is then linked once more from the same objects.
if(KALVIX_STATIC_CXX_LIBRARY)
  add_executable(kalvix_package src/main.cpp)
  target_link_libraries(kalvix_package PRIVATE kalvixcore)
  set_target_properties(kalvix_package PROPERTIES OUTPUT_NAME kalvix
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/package)
  install(TARGETS kalvix_package RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
else()
  install(TARGETS kalvix RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
endif()
# CPACK_STRIP_FILES leaves the .comment and .note sections, which lintian
# reports; these are the options dh_strip uses.
if(CMAKE_STRIP)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                  --remove-section=.note --strip-unneeded
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/kalvix\"
                  COMMAND_ERROR_IS_FATAL ANY)"
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()

set(KALVIX_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
if(KALVIX_GZIP)
  add_custom_command(
    OUTPUT ${KALVIX_DEBIAN_CHANGELOG}
    COMMAND ${KALVIX_GZIP} -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
            > ${KALVIX_DEBIAN_CHANGELOG}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
  add_custom_target(debianchangelog ALL DEPENDS ${KALVIX_DEBIAN_CHANGELOG})
  install(FILES ${KALVIX_DEBIAN_CHANGELOG} DESTINATION ${KALVIX_DEBIAN_DOC_DIR}
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${KALVIX_DEBIAN_DOC_DIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides DESTINATION share/lintian/overrides
        RENAME kalvix COMPONENT debian EXCLUDE_FROM_ALL)

# One package of the components that belong in it.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL debian manual)

set(CPACK_PACKAGE_NAME kalvix)
set(CPACK_PACKAGE_VENDOR "KALVIX developers")
set(CPACK_PACKAGE_CONTACT "${KALVIX_DEBIAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "character generator for the Starvellion science-fiction role-playing game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "KALVIX rolls up characters for the Starvellion science-fiction role-playing\n"
  "game on an 80x25 colour text screen driven by single keys: class,\n"
  "characteristics, planet of birth, race, gender and the finished sheet with\n"
  "its physical factors and skill points.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALVIX_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KALVIX_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps (package dpkg-dev) reads the libraries the program links;
# without it the dependencies are stated by hand.
find_program(KALVIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
# The PDF library is opened only for a roster, not linked, so dpkg-shlibdeps
# does not see it: it is named by hand either way (CPack adds what
# dpkg-shlibdeps finds to these).
if(KALVIX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libhpdf-2.3.0")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libncursesw6 (>= 6), libtinfo6 (>= 6), libhpdf-2.3.0")
endif()
include(CPack)

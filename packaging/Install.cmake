# Installing and packaging: the game, its application folder, and the files a
# desktop needs to show it in its menu. The simulator and level compiler stay
# tools of the build.

# `make install` and cpack install what is built; they never start a build of their own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(MORAVELS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
configure_file(${MORAVELS_PACKAGING_DIR}/com.kestrova.moravels.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/com.kestrova.moravels.metainfo.xml @ONLY)
configure_file(${MORAVELS_PACKAGING_DIR}/moravels.6.in ${CMAKE_BINARY_DIR}/packaging/moravels.6 @ONLY)

install(TARGETS moravels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MORAVELS_APP_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/moravels)
install(FILES ${MORAVELS_PACKAGING_DIR}/moravels.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.kestrova.moravels.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${MORAVELS_ICONS_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/packaging/moravels.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(MORAVELS_MAINTAINER "Moravels developers <moravels@example.org>" CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moravels)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION "Four creatures with different skills are steered one at a time through tile-map
levels to push a prize into a portal: Yelba jumps and lets down her braids, Brixo climbs and lays a bridge,
Tolbo climbs, pushes and works levers, Gurdok digs and pushes.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORAVELS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Headless runs render through Mesa's EGL; a desktop's GL comes with its drivers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

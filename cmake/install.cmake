# Installing the game (cmake --install) and packaging it as a Debian package (cpack -G DEB).
#
# The executable finds its resources at <prefix>/share/tidyhouse/resources from <prefix>/bin, so the
# layout below is fixed to bin/ and share/ rather than taken from GNUInstallDirs.

set(TIDYHOUSE_APP_ID org.tidyhouse.TidyHouse)
set(TIDYHOUSE_RELEASE_DATE 2026-12-23)
# Where the project's pages and the screenshots named in the AppStream file are published.
set(TIDYHOUSE_WEB_URL "https://tidyhouse.example" CACHE STRING "Home page; its screenshots/ holds home.png and selection.png")
set(TIDYHOUSE_MAINTAINER "The Tidy House developers <maintainers@tidyhouse.example>" CACHE STRING
    "Maintainer field of the Debian package")

set(TIDYHOUSE_PACKAGING ${CMAKE_SOURCE_DIR}/packaging/linux)

install(TARGETS tidyhouse RUNTIME DESTINATION bin)
install(DIRECTORY ${TIDYHOUSE_RESOURCES}/ DESTINATION share/tidyhouse/resources)

install(FILES ${TIDYHOUSE_PACKAGING}/${TIDYHOUSE_APP_ID}.desktop DESTINATION share/applications)
configure_file(${TIDYHOUSE_PACKAGING}/${TIDYHOUSE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${TIDYHOUSE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TIDYHOUSE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Every size tools/assets/gen_icons.py drew goes into the hicolor theme under the application's id.
# (The web app's maskable icons, "tidyhouse-maskable-N.png", are not theme icons.)
file(GLOB TIDYHOUSE_ICONS CONFIGURE_DEPENDS ${TIDYHOUSE_RESOURCES}/icons/tidyhouse-[0-9]*.png)
foreach(icon ${TIDYHOUSE_ICONS})
  string(REGEX MATCH "tidyhouse-([0-9]+)\\.png$" _ ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps
          RENAME ${TIDYHOUSE_APP_ID}.png)
endforeach()

# The Debian package: installs under /usr, dependencies found by dpkg-shlibdeps from the executable.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tidyhouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "housekeeping game for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "The child tidies a kitchen, a bathroom and a bedroom and dresses a\n\
character: taps germs away, drags trash and toys into their places and\n\
rubs stains off with a sponge, rewarded with sparkles and spoken praise.\n\
Made for children of 3 to 6; nothing to read.")
set(CPACK_PACKAGE_CONTACT "${TIDYHOUSE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TIDYHOUSE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TIDYHOUSE_WEB_URL}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

if(TIDYHOUSE_TESTS)
  # The installed files: the desktop entry and the AppStream file validate, the layout is complete,
  # and the game installed under a temporary prefix plays a script from another folder.
  add_test(NAME install.validate COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/validate.sh ${CMAKE_BINARY_DIR})
  add_test(NAME install.prefix_play
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/prefix_play.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:tidyhouse>)
  add_test(NAME install.play_check COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/play_check.sh)
  # The Debian package, in the plain build only: a sanitizer build's package would depend on the
  # sanitizer runtimes and is never shipped.
  if(NOT TIDYHOUSE_SANITIZE)
    add_test(NAME install.deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/deb.sh ${CMAKE_BINARY_DIR})
  endif()
endif()

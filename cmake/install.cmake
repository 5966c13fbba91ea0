# Installing the game (cmake --install) and packaging it as Debian packages (cpack -G DEB): the
# component "game" (package tidyhouse) and, when the JNI library is built, "dev" (libtidyhouse-dev:
# the library, its header, pkg-config and CMake files, the Java classes as a jar).
#
# The executable and the library find their resources at <prefix>/share/tidyhouse/resources from
# <prefix>/bin and <prefix>/lib, so the layout below is fixed to bin/, lib/ and share/ rather than
# taken from GNUInstallDirs.

set(TIDYHOUSE_APP_ID org.tidyhouse.TidyHouse)
set(TIDYHOUSE_RELEASE_DATE 2026-12-23)
# Where the project's pages and the screenshots named in the AppStream file are published.
set(TIDYHOUSE_WEB_URL "https://tidyhouse.example" CACHE STRING "Home page; its screenshots/ holds home.png and selection.png")
set(TIDYHOUSE_MAINTAINER "The Tidy House developers <maintainers@tidyhouse.example>" CACHE STRING
    "Maintainer field of the Debian package")

set(TIDYHOUSE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging/linux)

install(TARGETS tidyhouse RUNTIME DESTINATION bin COMPONENT game)
install(DIRECTORY ${TIDYHOUSE_RESOURCES}/ DESTINATION share/tidyhouse/resources COMPONENT game)

install(FILES ${TIDYHOUSE_PACKAGING}/${TIDYHOUSE_APP_ID}.desktop DESTINATION share/applications COMPONENT game)
configure_file(${TIDYHOUSE_PACKAGING}/${TIDYHOUSE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${TIDYHOUSE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${TIDYHOUSE_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)

# Every size tools/assets/gen_icons.py drew goes into the hicolor theme under the application's id.
# (The web app's maskable icons, "tidyhouse-maskable-N.png", are not theme icons.)
file(GLOB TIDYHOUSE_ICONS CONFIGURE_DEPENDS ${TIDYHOUSE_RESOURCES}/icons/tidyhouse-[0-9]*.png)
foreach(icon ${TIDYHOUSE_ICONS})
  string(REGEX MATCH "tidyhouse-([0-9]+)\\.png$" _ ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps
          RENAME ${TIDYHOUSE_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${TIDYHOUSE_RESOURCES}/icons/tidyhouse.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${TIDYHOUSE_APP_ID}.svg COMPONENT game)

# For host authors: the library with the C interface, found by pkg-config (tidyhouse.pc) or by
# CMake (find_package(tidyhouse) gives tidyhouse::tidyhouse), and the Java classes with the keep
# rules an app that shrinks its code needs.
if(TARGET tidyhouse_jni)
  set_target_properties(tidyhouse_jni PROPERTIES EXPORT_NAME tidyhouse)
  target_include_directories(tidyhouse_jni INTERFACE $<INSTALL_INTERFACE:include>)
  install(TARGETS tidyhouse_jni EXPORT tidyhouseTargets LIBRARY DESTINATION lib COMPONENT dev)
  install(FILES ${PROJECT_SOURCE_DIR}/app/tidyhouse.h DESTINATION include COMPONENT dev)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/dev/tidyhouse.pc.in ${PROJECT_BINARY_DIR}/tidyhouse.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/tidyhouse.pc DESTINATION lib/pkgconfig COMPONENT dev)
  include(CMakePackageConfigHelpers)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/tidyhouseConfigVersion.cmake COMPATIBILITY SameMajorVersion)
  install(EXPORT tidyhouseTargets NAMESPACE tidyhouse:: DESTINATION lib/cmake/tidyhouse COMPONENT dev)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/dev/tidyhouseConfig.cmake.in DESTINATION lib/cmake/tidyhouse
          RENAME tidyhouseConfig.cmake COMPONENT dev)
  install(FILES ${PROJECT_BINARY_DIR}/tidyhouseConfigVersion.cmake DESTINATION lib/cmake/tidyhouse COMPONENT dev)
  if(JAVA_JAR)
    install(FILES ${JAVA_JAR} ${PROJECT_SOURCE_DIR}/hosts/java/tidyhouse.pro DESTINATION share/java COMPONENT dev)
  endif()
  set(CPACK_COMPONENTS_ALL game dev)
else()
  set(CPACK_COMPONENTS_ALL game)
endif()

# Packages are made of the whole project only, never of a project that takes this tree in.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

# The Debian packages: install under /usr, dependencies found by dpkg-shlibdeps from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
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
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tidyhouse)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtidyhouse-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The library plays with the game's installed resources.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "tidyhouse (= ${PROJECT_VERSION})")
# (CPack puts the one summary above every package's description.)
set(CPACK_DEBIAN_DEV_DESCRIPTION "The game as a library for a host application (development files):\n\
libtidyhouse.so with the C interface tidyhouse.h, pkg-config and CMake\n\
files to build against it, and the Java classes (tidyhouse.jar) with the\n\
keep rules for an app that shrinks its code.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

if(TIDYHOUSE_TESTS)
  # The installed files: the desktop entry and the AppStream file validate, the layout is complete,
  # and the game installed under a temporary prefix plays a script from another folder.
  add_test(NAME install.validate COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/validate.sh ${PROJECT_BINARY_DIR})
  add_test(NAME install.prefix_play
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/prefix_play.sh ${PROJECT_BINARY_DIR} $<TARGET_FILE:tidyhouse>)
  add_test(NAME install.play_check COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/play_check.sh)
  # The Debian packages and the developer files, in the plain build only: a sanitizer build's
  # library would need the sanitizer runtimes in every host and is never shipped.
  if(TARGET tidyhouse_jni AND NOT TIDYHOUSE_SANITIZE)
    add_test(NAME install.dev COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/dev.sh ${PROJECT_BINARY_DIR}
                                      ${Java_JAVAC_EXECUTABLE} ${Java_JAVA_EXECUTABLE})
    # The build's cross-toolchain branch (no pkg-config), with this machine's compiler.
    add_test(NAME install.cross COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/cross.sh "${JNI_INCLUDE_DIRS}")
    set_tests_properties(install.cross PROPERTIES TIMEOUT 1200)
    # The tree as a part of another CMake project, linked through tidyhouse::tidyhouse.
    add_test(NAME install.subproject COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/subproject.sh)
    set_tests_properties(install.subproject PROPERTIES TIMEOUT 1200)
  endif()
  if(NOT TIDYHOUSE_SANITIZE)
    add_test(NAME install.deb COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/deb.sh ${PROJECT_BINARY_DIR})
  endif()
endif()

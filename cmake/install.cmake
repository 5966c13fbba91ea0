# Installing the game (cmake --install) and packaging it as Debian packages (cpack -G DEB): the
# component "game" (package tidyhouse), and when the JNI library is built, "lib" (libtidyhouse1, the
# library) and "dev" (libtidyhouse-dev: its header, the .so link, pkg-config and CMake files, the
# Java classes as a jar).
#
# The folders come from GNUInstallDirs (a /usr prefix on Debian puts the library in the multiarch
# folder). The executable and the library find their resources relative to where they are
# installed, so an installed tree can be moved; scripts/package installs the game in games/.

include(GNUInstallDirs)
set(TIDYHOUSE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Folder of the tidyhouse executable under the prefix (the Debian package: games)")

set(TIDYHOUSE_APP_ID org.tidyhouse.TidyHouse)
# Where the project's pages and the screenshots named in the AppStream file are published.
set(TIDYHOUSE_WEB_URL "https://tidyhouse.example" CACHE STRING "Home page; its screenshots/ holds home.png and selection.png")
set(TIDYHOUSE_MAINTAINER "The Tidy House developers <maintainers@tidyhouse.example>" CACHE STRING
    "Maintainer field of the Debian package")

set(TIDYHOUSE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(TIDYHOUSE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tidyhouse/resources)

# The installed resources as seen from the installed executable and library. The game looks there
# and beside itself, nothing else: the build tree's programs find the source tree's resources
# through the link made below, an installed copy never reads the folder it was built from.
function(tidyhouse_relative out from)
  cmake_path(ABSOLUTE_PATH from BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE from)
  cmake_path(ABSOLUTE_PATH TIDYHOUSE_DATA_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE to)
  file(RELATIVE_PATH rel ${from} ${to})
  set(${out} ${rel} PARENT_SCOPE)
endfunction()
tidyhouse_relative(exe_to_data ${TIDYHOUSE_INSTALL_BINDIR})
tidyhouse_relative(lib_to_data ${CMAKE_INSTALL_LIBDIR})
target_compile_definitions(th_capi PRIVATE TIDYHOUSE_EXE_TO_RESOURCES="${exe_to_data}"
                                           TIDYHOUSE_LIB_TO_RESOURCES="${lib_to_data}")
if(NOT EMSCRIPTEN)
  file(CREATE_LINK ${TIDYHOUSE_RESOURCES} ${PROJECT_BINARY_DIR}/resources SYMBOLIC)
endif()

# The manual page, and the documents of every Debian package (the copyright file and the changelog,
# in each package's folder), compressed as Debian wants them (gzip -9n: no name, no time).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${TIDYHOUSE_RELEASE_DATE}T12:00:00Z" OUTPUT_VARIABLE TIDYHOUSE_RELEASE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${TIDYHOUSE_PACKAGING}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
configure_file(${TIDYHOUSE_PACKAGING}/linux/tidyhouse.6 ${PROJECT_BINARY_DIR}/debian/tidyhouse.6 @ONLY)
foreach(doc changelog tidyhouse.6)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/${doc}.gz
                     COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/debian/${doc} > ${PROJECT_BINARY_DIR}/debian/${doc}.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/debian/${doc} COMMENT "gzip: ${doc}")
endforeach()
add_custom_target(tidyhouse_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz ${PROJECT_BINARY_DIR}/debian/tidyhouse.6.gz)
function(tidyhouse_package_docs component package)
  install(FILES ${TIDYHOUSE_PACKAGING}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endfunction()

install(TARGETS tidyhouse RUNTIME DESTINATION ${TIDYHOUSE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${TIDYHOUSE_RESOURCES}/ DESTINATION ${TIDYHOUSE_DATA_DIR} COMPONENT game)
install(FILES ${PROJECT_BINARY_DIR}/debian/tidyhouse.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
tidyhouse_package_docs(game tidyhouse)

install(FILES ${TIDYHOUSE_PACKAGING}/linux/${TIDYHOUSE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
        COMPONENT game)
configure_file(${TIDYHOUSE_PACKAGING}/linux/${TIDYHOUSE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${TIDYHOUSE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${TIDYHOUSE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo
        COMPONENT game)

# Every size tools/assets/gen_icons.py drew goes into the hicolor theme under the application's id.
# (The web app's maskable icons, "tidyhouse-maskable-N.png", are not theme icons.)
file(GLOB TIDYHOUSE_ICONS CONFIGURE_DEPENDS ${TIDYHOUSE_RESOURCES}/icons/tidyhouse-[0-9]*.png)
foreach(icon ${TIDYHOUSE_ICONS})
  string(REGEX MATCH "tidyhouse-([0-9]+)\\.png$" _ ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps
          RENAME ${TIDYHOUSE_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${TIDYHOUSE_RESOURCES}/icons/tidyhouse.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${TIDYHOUSE_APP_ID}.svg COMPONENT game)

# For host authors: the library with the C interface, found by pkg-config (tidyhouse.pc) or by
# CMake (find_package(tidyhouse) gives tidyhouse::tidyhouse), and the Java classes with the keep
# rules an app that shrinks its code needs. The jar has the versioned name Debian's Java packages
# use, with tidyhouse.jar as a link to it.
if(TARGET tidyhouse_jni)
  set_target_properties(tidyhouse_jni PROPERTIES EXPORT_NAME tidyhouse)
  target_include_directories(tidyhouse_jni INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS tidyhouse_jni EXPORT tidyhouseTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT lib NAMELINK_COMPONENT dev)
  tidyhouse_package_docs(lib libtidyhouse1)
  tidyhouse_package_docs(dev libtidyhouse-dev)
  install(FILES ${PROJECT_SOURCE_DIR}/app/tidyhouse.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
  # pkg-config's and CMake's files find the prefix from where they lie.
  file(RELATIVE_PATH TIDYHOUSE_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" TIDYHOUSE_PC_TO_PREFIX "${TIDYHOUSE_PC_TO_PREFIX}")
  configure_file(${TIDYHOUSE_PACKAGING}/dev/tidyhouse.pc.in ${PROJECT_BINARY_DIR}/tidyhouse.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/tidyhouse.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
  include(CMakePackageConfigHelpers)
  set(TIDYHOUSE_JAVA_DIR ${CMAKE_INSTALL_DATADIR}/java)
  configure_package_config_file(${TIDYHOUSE_PACKAGING}/dev/tidyhouseConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/tidyhouseConfig.cmake
                                INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tidyhouse
                                PATH_VARS TIDYHOUSE_JAVA_DIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/tidyhouseConfigVersion.cmake COMPATIBILITY SameMajorVersion)
  install(EXPORT tidyhouseTargets NAMESPACE tidyhouse:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tidyhouse COMPONENT dev)
  install(FILES ${PROJECT_BINARY_DIR}/tidyhouseConfig.cmake ${PROJECT_BINARY_DIR}/tidyhouseConfigVersion.cmake
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tidyhouse COMPONENT dev)
  if(JAVA_JAR)
    install(FILES ${JAVA_JAR} DESTINATION ${TIDYHOUSE_JAVA_DIR} RENAME tidyhouse-${PROJECT_VERSION}.jar COMPONENT dev)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/java/link)
    file(CREATE_LINK tidyhouse-${PROJECT_VERSION}.jar ${PROJECT_BINARY_DIR}/java/link/tidyhouse.jar SYMBOLIC)
    install(FILES ${PROJECT_BINARY_DIR}/java/link/tidyhouse.jar ${PROJECT_SOURCE_DIR}/hosts/java/tidyhouse.pro
            DESTINATION ${TIDYHOUSE_JAVA_DIR} COMPONENT dev)
  endif()
  set(CPACK_COMPONENTS_ALL game lib dev)
else()
  set(CPACK_COMPONENTS_ALL game)
endif()

# Packages are made of the whole project only, never of a project that takes this tree in.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

# The Debian packages: installed under /usr, dependencies found by dpkg-shlibdeps from the binaries.
# scripts/package configures the build for them (the distribution's hardening flags, /usr, games/).
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME tidyhouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put that one line above every package's own.
set(CPACK_PACKAGE_CONTACT "${TIDYHOUSE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TIDYHOUSE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TIDYHOUSE_WEB_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tidyhouse)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION "housekeeping game for young children\n\
The child tidies a kitchen, a bathroom and a bedroom and dresses a\n\
character: taps germs away, drags trash and toys into their places and\n\
rubs stains off with a sponge, rewarded with sparkles and spoken praise.\n\
Made for children of 3 to 6; nothing to read.")

# The library: the dynamic loader's cache is refreshed by libc's ldconfig trigger, and the shlibs
# file tells packages linked to it which package to depend on. Its own dependencies are found when
# cpack runs (cmake/deb-lib-depends.cmake): CPack's own search would also add maintainer scripts
# that run ldconfig.
set(CPACK_DEBIAN_LIB_PACKAGE_NAME libtidyhouse1)
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIB_PACKAGE_SHLIBDEPS OFF)
file(WRITE ${PROJECT_BINARY_DIR}/debian/lib/triggers "activate-noawait ldconfig\n")
file(WRITE ${PROJECT_BINARY_DIR}/debian/lib/shlibs
     "libtidyhouse ${PROJECT_VERSION_MAJOR} libtidyhouse1 (>= ${PROJECT_VERSION})\n")
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA
    "${PROJECT_BINARY_DIR}/debian/lib/triggers;${PROJECT_BINARY_DIR}/debian/lib/shlibs")
set(CPACK_DEBIAN_LIB_DESCRIPTION "Tidy House housekeeping game as a library for host programs\n\
The game for a host application that owns the window or the screen:\n\
the C interface of tidyhouse.h and the native side of the Java classes,\n\
in one shared library. It plays with the resources of the tidyhouse\n\
package.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtidyhouse-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libtidyhouse1 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Tidy House housekeeping game as a library - development files\n\
What a host program is built with: the header tidyhouse.h, the link to\n\
libtidyhouse.so, pkg-config and CMake files, and the Java classes\n\
(tidyhouse.jar) with the keep rules for an app that shrinks its code.")
if(TARGET tidyhouse_jni)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/deb-lib-depends.cmake ${PROJECT_BINARY_DIR}/debian/lib-depends.cmake.in @ONLY)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/debian/lib-depends.cmake INPUT ${PROJECT_BINARY_DIR}/debian/lib-depends.cmake.in)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/debian/lib-depends.cmake)
endif()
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
    set_tests_properties(install.deb PROPERTIES TIMEOUT 1200)
  endif()
  # The README's code blocks, run in a copy of the tree (its builds included); the Java host's
  # comes from this build.
  if(TARGET java_host AND NOT TIDYHOUSE_SANITIZE)
    add_test(NAME install.readme
             COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/install/readme.py ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    set_tests_properties(install.readme PROPERTIES TIMEOUT 1800)
  endif()
endif()

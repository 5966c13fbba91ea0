# libtidyhouse.so, the game for a Java host (JNI entry points over the C interface), the Java host's
# classes built with javac, and the JVM tests.
if(EMSCRIPTEN)
  return()
endif()
find_package(Java 17 COMPONENTS Development)
if(CMAKE_CROSSCOMPILING)
  # A cross build (the Android NDK's) takes jni.h from the toolchain's sysroot, or from
  # -DTIDYHOUSE_JNI_INCLUDE=DIR; the library needs no JDK. The jar is made when the build machine
  # has one.
  find_path(TIDYHOUSE_JNI_INCLUDE jni.h REQUIRED DOC "Folders with jni.h (and jni_md.h)")
  set(JNI_INCLUDE_DIRS ${TIDYHOUSE_JNI_INCLUDE})
else()
  if(Java_FOUND AND NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    # The JDK of the javac found (Debian: /usr/bin/javac -> /usr/lib/jvm/java-17-openjdk-*/bin/javac).
    get_filename_component(javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
    get_filename_component(JAVA_HOME ${javac_real} DIRECTORY)
    get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
  endif()
  find_package(JNI COMPONENTS JVM)
  if(NOT Java_FOUND OR NOT JNI_FOUND)
    message(STATUS "No JDK: libtidyhouse.so and the Java host are not built")
    return()
  endif()
endif()

# On Android the engine's log goes to the system log (liblog).
if(ANDROID)
  target_link_libraries(th_engine PUBLIC log)
endif()

# Everything that goes into the shared library is position independent.
set_target_properties(th_engine th_headless th_sdl th_game th_capi PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(tidyhouse_jni SHARED hosts/jni/tidyhouse_jni.cpp)
set_target_properties(tidyhouse_jni PROPERTIES OUTPUT_NAME tidyhouse)
# Only the JNI hooks and the C interface are exported; the JVM provides the JNI functions at run time.
target_include_directories(tidyhouse_jni PRIVATE ${JNI_INCLUDE_DIRS})
target_link_libraries(tidyhouse_jni PRIVATE th_capi)
target_link_options(tidyhouse_jni PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/hosts/jni/exports.map
                    -Wl,--no-undefined)
set_target_properties(tidyhouse_jni PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/hosts/jni/exports.map)

if(NOT Java_FOUND)
  message(STATUS "No JDK on the build machine: the Java classes and their jar are not built")
  return()
endif()

set(JAVA_HOST_SOURCES ${CMAKE_SOURCE_DIR}/hosts/java/src/tidyhouse/TidyHouse.java ${CMAKE_SOURCE_DIR}/hosts/java/src/tidyhouse/Host.java)
set(JAVA_TEST_SOURCES ${CMAKE_SOURCE_DIR}/hosts/java/test/tidyhouse/HostTest.java)
set(JAVA_CLASSES ${CMAKE_BINARY_DIR}/java/classes)
set(JAVA_TEST_CLASSES ${CMAKE_BINARY_DIR}/java/test-classes)
add_custom_command(OUTPUT ${JAVA_CLASSES}/tidyhouse/Host.class
                   COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -Xlint:all -Werror -d ${JAVA_CLASSES} ${JAVA_HOST_SOURCES}
                   DEPENDS ${JAVA_HOST_SOURCES} COMMENT "javac: the Java host")
add_custom_command(OUTPUT ${JAVA_TEST_CLASSES}/tidyhouse/HostTest.class
                   COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -Xlint:all -Werror -cp ${JAVA_CLASSES}
                           -d ${JAVA_TEST_CLASSES} ${JAVA_TEST_SOURCES}
                   DEPENDS ${JAVA_TEST_SOURCES} ${JAVA_CLASSES}/tidyhouse/Host.class COMMENT "javac: the Java host's test")
# The classes as one jar, what a Java or Android host builds against (installed with the library).
set(JAVA_JAR ${CMAKE_BINARY_DIR}/java/tidyhouse.jar)
add_custom_command(OUTPUT ${JAVA_JAR}
                   COMMAND ${Java_JAR_EXECUTABLE} --create --file ${JAVA_JAR} -C ${JAVA_CLASSES} tidyhouse
                   DEPENDS ${JAVA_CLASSES}/tidyhouse/Host.class COMMENT "jar: the Java host's classes")
add_custom_target(java_host ALL DEPENDS ${JAVA_CLASSES}/tidyhouse/Host.class ${JAVA_JAR} tidyhouse_jni)

# A JVM cannot run an ASan-instrumented library (the sanitizer runtime must come first in the
# process and the JVM's own signal use and allocations trip it), so the JVM tests are registered in
# the plain build only; the C interface's create-destroy-create test runs under the sanitizers.
if(TIDYHOUSE_TESTS AND NOT TIDYHOUSE_SANITIZE)
  add_custom_target(java_host_tests ALL DEPENDS ${JAVA_TEST_CLASSES}/tidyhouse/HostTest.class)
  add_test(NAME java.host
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/java/java_host.sh ${Java_JAVA_EXECUTABLE}
                   "${JAVA_CLASSES}:${JAVA_TEST_CLASSES}" $<TARGET_FILE_DIR:tidyhouse_jni> $<TARGET_FILE:tidyhouse>
                   ${TIDYHOUSE_RESOURCES} ${CMAKE_SOURCE_DIR}/tests/scripts/first_play.script)
endif()

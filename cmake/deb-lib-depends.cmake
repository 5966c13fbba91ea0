# Read by cpack: the dependencies of the package libtidyhouse1, from dpkg-shlibdeps run on the
# built library (configured into the build folder with the library's path), and the game's package
# of the same version, whose resources the library plays with.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(_dir "@PROJECT_BINARY_DIR@/debian/shlibdeps")
  file(MAKE_DIRECTORY "${_dir}/debian")
  file(WRITE "${_dir}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O "$<TARGET_FILE:tidyhouse_jni>" WORKING_DIRECTORY "${_dir}"
                  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0 OR NOT _out MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps on the library: ${_err}")
  endif()
  set(CPACK_DEBIAN_LIB_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, tidyhouse (= @PROJECT_VERSION@)")
endif()

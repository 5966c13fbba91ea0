# A cross toolchain (the Android NDK's, for one) has no pkg-config for its target. SDL2, its three
# libraries and pugixml come from the CMake package files their own builds install, found through
# CMAKE_PREFIX_PATH or CMAKE_FIND_ROOT_PATH, or given one by one (-DSDL2_DIR=... -Dpugixml_DIR=...).
# They are gathered under the names the native build's pkg-config gives them, so nothing else in
# the build tells the two apart.
# The tests and benchmarks run on the build machine, in a native build.
set(TIDYHOUSE_TESTS OFF)
set(TIDYHOUSE_BENCH OFF)

find_package(SDL2 2.0.18 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf 2.20 CONFIG REQUIRED)    # TTF_SetFontWrappedAlign
find_package(SDL2_mixer 2.6 CONFIG REQUIRED)   # its own MP3 decoder
find_package(pugixml CONFIG REQUIRED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
                      SDL2_mixer::SDL2_mixer)
add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
if(TARGET pugixml::pugixml)
  target_link_libraries(PkgConfig::PUGIXML INTERFACE pugixml::pugixml)
else()
  target_link_libraries(PkgConfig::PUGIXML INTERFACE pugixml)
endif()

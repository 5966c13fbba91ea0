# The window's full-screen test: platform_tests under a virtual X server without a window manager,
# reading the window's real size from the X server (Xlib comes with SDL2's development files).
pkg_check_modules(X11 QUIET IMPORTED_TARGET x11)
if(X11_FOUND)
  target_link_libraries(platform_tests PRIVATE PkgConfig::X11)
  target_compile_definitions(platform_tests PRIVATE TIDYHOUSE_TEST_X11=1)
  # Fails unless the test really ran there (a filter that matches nothing, or a skip, passes in gtest).
  add_test(NAME window.fullscreen_xvfb
           COMMAND bash -c "out=$(bash \"$1\" \"$0\" --gtest_filter=WindowOnX.* 2>&1); \
status=$?; echo \"$out\"; [ $status = 0 ] && grep -q 'PASSED  ] 1 test' <<< \"$out\""
                   $<TARGET_FILE:platform_tests> ${PROJECT_SOURCE_DIR}/tests/scripts/lib/on-x.sh)
  # The X and GL libraries leave allocations at exit that no leak suppression can name (see
  # window_smoke.sh); the same window code runs with leak checks on the dummy driver.
  set_tests_properties(window.fullscreen_xvfb PROPERTIES ENVIRONMENT "TIDYHOUSE_X11_TESTS=1;ASAN_OPTIONS=detect_leaks=0")
endif()

# The browser game as an installable, offline app with a parents' corner: the C interface's store
# settings test here; the page's service worker, manifest and corner are tested in Chromium
# (tests/web/pwa_test.js).
if(NOT TIDYHOUSE_TESTS OR EMSCRIPTEN)
  return()
endif()

add_executable(store_settings_tests tests/capi/store_settings_test.cpp)
target_link_libraries(store_settings_tests PRIVATE th_capi th_headless GTest::gtest_main)
target_compile_definitions(store_settings_tests PRIVATE TIDYHOUSE_RESOURCES="${TIDYHOUSE_RESOURCES}")
gtest_discover_tests(store_settings_tests DISCOVERY_TIMEOUT 60)

# The app in a real headless Chromium: offline start, build updates, installability, the grown-ups'
# corner. Plain build only, like the page tests (cmake/web.cmake), whose fixture builds the site and
# installs the Node packages.
if(NOT TIDYHOUSE_SANITIZE AND TEST web.site)
  add_test(NAME web.pwa COMMAND ${TIDYHOUSE_NODE} ${CMAKE_SOURCE_DIR}/tests/web/pwa_test.js)
  set_tests_properties(web.pwa PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 600)
endif()

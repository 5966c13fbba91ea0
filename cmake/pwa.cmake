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
# corner. Plain build only: the page runs WebAssembly built by scripts/web, which the sanitizers do
# not instrument, so a sanitizer run would repeat the same test.
if(NOT TIDYHOUSE_SANITIZE)
  find_program(TIDYHOUSE_NODE node)
  find_program(TIDYHOUSE_CHROMIUM NAMES chromium chromium-browser)
  if(TIDYHOUSE_NODE AND TIDYHOUSE_CHROMIUM)
    # The site (libraries built once, then seconds) and the Node packages the tests drive Chromium with.
    add_test(NAME web.pwa.site
             COMMAND bash -c "scripts/web --build-only && { [ -d tests/web/node_modules/puppeteer-core ] || npm ci --prefix tests/web --no-audit --no-fund; }"
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(web.pwa.site PROPERTIES FIXTURES_SETUP web_pwa_site TIMEOUT 3600)
    add_test(NAME web.pwa COMMAND ${TIDYHOUSE_NODE} tests/web/pwa_test.js WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(web.pwa PROPERTIES FIXTURES_REQUIRED web_pwa_site TIMEOUT 600
                         ENVIRONMENT "TIDYHOUSE_SITE=${CMAKE_SOURCE_DIR}/build-web/site")
  endif()
endif()

# The browser game as an installable, offline app with a parents' corner: the page's service worker,
# manifest and corner are tested in Chromium (tests/web/pwa_test.js); the C interface's store
# settings are in capi_tests.
if(NOT TIDYHOUSE_TESTS OR EMSCRIPTEN)
  return()
endif()

# The app in a real headless Chromium: offline start, build updates, installability, the grown-ups'
# corner. Plain build only, like the page tests (cmake/web.cmake), whose fixture builds the site and
# installs the Node packages.
if(NOT TIDYHOUSE_SANITIZE AND TEST web.site)
  add_test(NAME web.pwa COMMAND ${TIDYHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/pwa_test.js)
  set_tests_properties(web.pwa PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 600)
endif()

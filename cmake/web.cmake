# The browser build (only under emcmake; see scripts/web): the game as WebAssembly with the page
# from hosts/web/ as its host. The libraries come from build-web/prefix (hosts/web/build-libs.sh).
# In the native build: the page tests in headless Chromium, and in Firefox ESR and WebKitGTK.
if(NOT EMSCRIPTEN)
  find_program(TIDYHOUSE_NODE node)
  # Plain build only: the page runs the WebAssembly build, which a sanitizer build of the native
  # game does not change.
  if(TIDYHOUSE_TESTS AND NOT TIDYHOUSE_SANITIZE AND TIDYHOUSE_NODE)
    # Builds the site (kept libraries make it quick after the first time) and installs the test's
    # Node packages, once per run.
    add_test(NAME web.site COMMAND bash ${PROJECT_SOURCE_DIR}/tests/web/setup.sh)
    set_tests_properties(web.site PROPERTIES FIXTURES_SETUP web_site TIMEOUT 3000)
    # Alone, because one of its checks compares the game's time with the page's clock.
    add_test(NAME web.page COMMAND ${CMAKE_COMMAND} -E env TIDYHOUSE_BIN=$<TARGET_FILE:tidyhouse>
             ${TIDYHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/page_test.js)
    set_tests_properties(web.page PROPERTIES FIXTURES_REQUIRED web_site RUN_SERIAL TRUE TIMEOUT 900)
    # The site server's encodings and ranges.
    add_test(NAME web.serve COMMAND ${TIDYHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/serve_test.js)
    # The resources in packs over a fast, a slow 4G and a cut network, and over a bad network.
    add_test(NAME web.packs COMMAND ${TIDYHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/packs_test.js)
    set_tests_properties(web.packs PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 900)
    # The site's re-encoded pictures show no loss against their sources, and the game reads their sizes.
    add_executable(web_pictures_test tests/web/pictures_test.cpp)
    target_link_libraries(web_pictures_test PRIVATE th_engine PkgConfig::SDL2 nlohmann_json::nlohmann_json GTest::gtest)
    add_test(NAME web.pictures COMMAND web_pictures_test ${PROJECT_SOURCE_DIR}/build-web/site ${PROJECT_SOURCE_DIR}/resources)
    set_tests_properties(web.pictures PROPERTIES FIXTURES_REQUIRED web_site)
    # The page in each browser engine a tablet uses: Chromium, Firefox ESR and WebKitGTK.
    foreach(engine chromium firefox webkit)
      add_test(NAME web.engine.${engine} COMMAND ${CMAKE_COMMAND} -E env TIDYHOUSE_BIN=$<TARGET_FILE:tidyhouse>
               ${TIDYHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/engines_test.js ${engine})
      set_tests_properties(web.engine.${engine} PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 900)
    endforeach()
  endif()
  return()
endif()

add_executable(tidyhouse_web hosts/web/web_main.cpp)
target_link_libraries(tidyhouse_web PRIVATE th_capi)
set_target_properties(tidyhouse_web PROPERTIES OUTPUT_NAME tidyhouse SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/out)

# SDL's browser audio calls these JavaScript helpers; they are named in a file because a "$" on the
# command line does not survive the generator's quoting.
set(web_js_funcs ${PROJECT_BINARY_DIR}/web_js_funcs.json)
file(WRITE ${web_js_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]")

# (-Oz: the link's own optimisation of the whole .wasm for size, after the -Os of the sources.)
target_link_options(tidyhouse_web PRIVATE
  -Oz
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sMIN_WEBGL_VERSION=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_js_funcs}"
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency]"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]")
# The resources are not bundled: the page fetches them in packs (hosts/web/make-packs.js).
target_compile_definitions(tidyhouse_web PRIVATE TIDYHOUSE_VERSION="${PROJECT_VERSION}")

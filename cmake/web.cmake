# The browser build (only under emcmake; see scripts/web): the game as WebAssembly with the page
# from platform/web/ as its host. The libraries come from build-web/prefix (platform/web/build-libs.sh).
if(NOT EMSCRIPTEN)
  return()
endif()

add_executable(tidyhouse_web platform/web/web_main.cpp)
target_link_libraries(tidyhouse_web PRIVATE th_capi)
set_target_properties(tidyhouse_web PROPERTIES OUTPUT_NAME tidyhouse SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/out)

# SDL's browser audio calls these JavaScript helpers; they are named in a file because a "$" on the
# command line does not survive the generator's quoting.
set(web_js_funcs ${CMAKE_BINARY_DIR}/web_js_funcs.json)
file(WRITE ${web_js_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]")

target_link_options(tidyhouse_web PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sMIN_WEBGL_VERSION=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_js_funcs}"
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency]"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  "--preload-file=${TIDYHOUSE_RESOURCES}@/resources")
target_compile_definitions(tidyhouse_web PRIVATE TIDYHOUSE_VERSION="${PROJECT_VERSION}")

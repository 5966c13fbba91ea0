# The game's C interface (app/tidyhouse.h) over the runtimes, and the tidyhouse executable, one host
# of it.
add_library(th_capi STATIC app/tidyhouse.cpp app/th_main.cpp app/th_host_loop.cpp)
target_link_libraries(th_capi PUBLIC th_game th_sdl PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(th_capi PRIVATE TIDYHOUSE_VERSION="${PROJECT_VERSION}")

add_executable(tidyhouse hosts/desktop/main.cpp)
target_link_libraries(tidyhouse PRIVATE th_capi)

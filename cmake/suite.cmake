# Robustness suite: random play, the crash tests of saving and the fuzz targets.

# Random play over every scene; a short deterministic run, only in the sanitizer build, where it
# also catches memory and undefined-behaviour faults (the plain build would only repeat it).
find_package(Python3 COMPONENTS Interpreter)
if(TIDYHOUSE_TESTS AND TIDYHOUSE_SANITIZE AND Python3_FOUND)
  add_test(NAME monkey.short
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/monkey --binary $<TARGET_FILE:tidyhouse>
                   --events 9000 --seed 1 --jobs 2 --faults ${PROJECT_BINARY_DIR}/monkey-faults)
  set_tests_properties(monkey.short PROPERTIES TIMEOUT 600)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)

# Crash tests of saving: games that save every frame, killed at random moments.
if(TIDYHOUSE_TESTS)
  add_executable(store_writer tests/crash/store_writer.cpp)
  target_link_libraries(store_writer PRIVATE th_headless)
  add_executable(store_kill_tests tests/crash/store_kill_test.cpp)
  target_link_libraries(store_kill_tests PRIVATE GTest::gtest_main nlohmann_json::nlohmann_json)
  target_compile_definitions(store_kill_tests PRIVATE STORE_WRITER="$<TARGET_FILE:store_writer>")
  add_dependencies(store_kill_tests store_writer)
  gtest_discover_tests(store_kill_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endif()

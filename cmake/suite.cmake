# Robustness suite: random play, the crash tests of saving and the fuzz targets.

# Random play over every scene; a short deterministic run, only in the sanitizer build, where it
# also catches memory and undefined-behaviour faults (the plain build would only repeat it).
find_package(Python3 COMPONENTS Interpreter)
if(TIDYHOUSE_TESTS AND TIDYHOUSE_SANITIZE AND TARGET tidyhouse AND Python3_FOUND)
  add_test(NAME monkey.short
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/monkey --binary $<TARGET_FILE:tidyhouse>
                   --events 9000 --seed 1 --jobs 2 --faults ${CMAKE_BINARY_DIR}/monkey-faults)
  set_tests_properties(monkey.short PROPERTIES TIMEOUT 600)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)

# libFuzzer targets for every parser of outside input: the store file, particle files, scripts and
# the host's incoming messages. Clang only; scripts/fuzz configures its own build with them.
option(TIDYHOUSE_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
set(TIDYHOUSE_FUZZ_TARGETS fuzz_store fuzz_particles fuzz_script fuzz_host_message)
if(TIDYHOUSE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TIDYHOUSE_FUZZ needs clang (CXX=clang++)")
  endif()
  # Coverage feedback from the code under test, not only from the targets.
  foreach(lib th_engine th_headless th_game)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  foreach(t ${TIDYHOUSE_FUZZ_TARGETS})
    add_executable(${t} tests/fuzz/${t}.cpp)
    target_compile_options(${t} PRIVATE -fsanitize=fuzzer)
    target_link_options(${t} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${t} PRIVATE th_headless th_resources)
  endforeach()
  target_link_libraries(fuzz_host_message PRIVATE th_game)
  # scripts/fuzz builds and runs the targets named here.
  file(WRITE ${PROJECT_BINARY_DIR}/fuzz_targets.txt "${TIDYHOUSE_FUZZ_TARGETS}\n")
endif()

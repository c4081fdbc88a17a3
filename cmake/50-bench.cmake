# Benchmarks (Google Benchmark): each bench/<name>_bench.cpp is one program,
# <build>/bin/vorlane-bench-<name>, run by hand or by scripts/bench; they print
# figures and assert nothing about time.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(source ${bench_sources})
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "_bench$" "" name ${stem})
    string(REPLACE "_" "-" name ${name})
    add_executable(vorlane-bench-${name} ${source} ${CMAKE_SOURCE_DIR}/tests/support/test_machine.cpp)
    target_include_directories(vorlane-bench-${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(vorlane-bench-${name} PRIVATE vorlane_frontend benchmark::benchmark)
    target_compile_definitions(vorlane-bench-${name} PRIVATE VORLANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      VORLANE_BINARY_DIR="${CMAKE_BINARY_DIR}" VORLANE_HOME_DIR="${VORLANE_HOME_DIR}")
  endforeach()
endif()

# Benchmarks (Google Benchmark): vorlane_bench prints figures; nothing asserts times.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  add_executable(vorlane_bench ${bench_sources} ${CMAKE_SOURCE_DIR}/tests/support/test_machine.cpp)
  target_include_directories(vorlane_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(vorlane_bench PRIVATE vorlane_frontend benchmark::benchmark)
endif()

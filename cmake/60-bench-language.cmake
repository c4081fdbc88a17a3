# Benchmarks of the course language (statements, a counting loop beside bwbasic).
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(vorlane_bench_language ${CMAKE_SOURCE_DIR}/bench/language_bench.cpp)
  target_link_libraries(vorlane_bench_language PRIVATE vorlane_frontend benchmark::benchmark)
endif()

# Benchmarks of the course language (statements, a counting loop beside bwbasic).
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(vorlane-bench-language ${CMAKE_SOURCE_DIR}/bench/language_bench.cpp)
  target_link_libraries(vorlane-bench-language PRIVATE vorlane_frontend benchmark::benchmark)
endif()

# Screen store figures (Google Benchmark), run by hand: <build>/bin/vorlane-bench-store
find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB store_bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/store_*.cpp)
  add_executable(vorlane-bench-store ${store_bench_sources})
  target_link_libraries(vorlane-bench-store PRIVATE vorlane_frontend benchmark::benchmark)
endif()

# Benchmarks (Google Benchmark): built when the library is installed, run by hand:
#   <build>/bin/vorlane-bench-gfx
find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB gfx_bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/gfx_*.cpp)
  add_executable(vorlane-bench-gfx ${gfx_bench_sources})
  target_link_libraries(vorlane-bench-gfx PRIVATE vorlane_frontend benchmark::benchmark)
endif()

# Fuzz targets (libFuzzer, clang only): each fuzz/<name>_fuzz.cpp is one program,
# <build>/bin/vorlane-fuzz-<name>, run by scripts/fuzz. In this configuration the
# player's libraries are built with coverage instrumentation and the address and
# undefined-behaviour sanitizers, so that every input reaches them instrumented.
option(VORLANE_FUZZ "Build the libFuzzer fuzz targets (needs clang)" OFF)
if(VORLANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORLANE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Address and undefined-behaviour sanitizers by default; a long campaign may add a
  # lighter build (undefined) that runs the slow targets about twice as often.
  set(VORLANE_FUZZ_SANITIZERS "address,undefined" CACHE STRING "Sanitizers of the fuzz build")
  set(fuzz_sanitizers -fsanitize=${VORLANE_FUZZ_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  foreach(folder ${VORLANE_FOLDERS})
    target_compile_options(vorlane_${folder} PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
  endforeach()
  # The pixel loops compare coordinates and the course text's walk compares bytes with
  # blanks and digits, not values an input could not guess: tracing those comparisons
  # would cost half of every run for no new paths. They keep their edge coverage and
  # the sanitizers.
  file(GLOB hot_loop_sources ${CMAKE_SOURCE_DIR}/src/platform/video.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/memory.cpp ${CMAKE_SOURCE_DIR}/src/course/course_text.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/gfx*.cpp ${CMAKE_SOURCE_DIR}/src/gfx/blit_bits.cpp
       ${CMAKE_SOURCE_DIR}/src/gfx/ellipse_engine.cpp ${CMAKE_SOURCE_DIR}/src/gfx/area_ops.cpp)
  set_source_files_properties(${hot_loop_sources} PROPERTIES COMPILE_OPTIONS
                              -fno-sanitize-coverage=trace-cmp)
  # Whatever links the instrumented libraries needs the sanitizers' run-time.
  target_link_options(vorlane_platform INTERFACE -fsanitize=${VORLANE_FUZZ_SANITIZERS})

  file(GLOB fuzz_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/support/*.cpp)
  add_library(vorlane_fuzz_support STATIC ${fuzz_support_sources})
  target_compile_options(vorlane_fuzz_support PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
  target_include_directories(vorlane_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(vorlane_fuzz_support PUBLIC vorlane_frontend)
  target_compile_definitions(vorlane_fuzz_support PUBLIC
    VORLANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORLANE_HOME_DIR="${VORLANE_HOME_DIR}")

  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  set(fuzz_programs "")
  foreach(source ${fuzz_sources})
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name ${stem})
    string(REPLACE "_" "-" name ${name})
    add_executable(vorlane-fuzz-${name} ${source})
    target_compile_options(vorlane-fuzz-${name} PRIVATE -fsanitize=fuzzer ${fuzz_sanitizers})
    target_link_options(vorlane-fuzz-${name} PRIVATE -fsanitize=fuzzer ${fuzz_sanitizers})
    target_link_libraries(vorlane-fuzz-${name} PRIVATE vorlane_fuzz_support)
    list(APPEND fuzz_programs vorlane-fuzz-${name})
  endforeach()
  # The targets read the home's fonts and the demo's pictures; the seed corpora are
  # made from the test suite's files with vorlane-asm and vorlane-dump.
  add_custom_target(fuzz DEPENDS ${fuzz_programs} vorlane-asm vorlane-dump)
  foreach(target fonts demo)
    if(TARGET ${target})
      add_dependencies(fuzz ${target})
    endif()
  endforeach()
endif()

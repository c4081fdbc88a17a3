# The SDL2 window, a program of its own: vorlane-window, which vorlane starts in its
# place for a run that opens a window (frontend/window_program.h), so that SDL and the
# libraries it pulls in cost headless runs and the tools nothing. Without SDL2 the
# window sources compile to a window that cannot be opened and the key map tests skip
# themselves.
list(TRANSFORM VORLANE_WINDOW_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/frontend/)
add_library(vorlane_window STATIC ${VORLANE_WINDOW_SOURCES})
target_link_libraries(vorlane_window PUBLIC vorlane_frontend)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
if(SDL2_FOUND)
  target_link_libraries(vorlane_window PUBLIC PkgConfig::SDL2)
  target_compile_definitions(vorlane_window PUBLIC VORLANE_HAVE_SDL=1)
else()
  message(STATUS "SDL2 (pkg-config sdl2) not found: building without the window")
endif()

add_executable(vorlane-window ${CMAKE_SOURCE_DIR}/src/frontend/main.cpp)
target_link_libraries(vorlane-window PRIVATE vorlane_window)
target_compile_definitions(vorlane-window PRIVATE VORLANE_VERSION="${PROJECT_VERSION}"
                                                  VORLANE_WINDOW_PROGRAM=1)
# vorlane is of no use in a window without it.
add_dependencies(vorlane vorlane-window)

if(TARGET vorlane_tests)
  target_link_libraries(vorlane_tests PRIVATE vorlane_window)
endif()
if(TARGET vorlane-bench-window-audio)
  target_link_libraries(vorlane-bench-window-audio PRIVATE vorlane_window)
endif()

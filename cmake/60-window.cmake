# The SDL2 window. Without SDL2 the player still builds and runs headless; the window
# sources compile to nothing and the key map tests skip themselves.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
if(SDL2_FOUND)
  target_link_libraries(vorlane_frontend PUBLIC PkgConfig::SDL2)
  target_compile_definitions(vorlane_frontend PUBLIC VORLANE_HAVE_SDL=1)
else()
  message(STATUS "SDL2 (pkg-config sdl2) not found: building without the window")
endif()

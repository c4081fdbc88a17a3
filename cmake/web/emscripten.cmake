# The browser build (Debian's emscripten, under emcmake): the player for node, the same
# command line as the native one on the real file system, and the page's worker.
# Configured and built by cmake/85-web.cmake of a native build, which brings the home
# (setup file, fonts, demo) and the site's own files.
set(CMAKE_EXECUTABLE_SUFFIX ".js")

# The command line under node. Node 18 and later have a fetch() that this emscripten
# would use for the .wasm beside the script, so the pre-js hands it the bytes itself.
add_executable(vorlane src/frontend/main.cpp)
target_link_libraries(vorlane PRIVATE vorlane_frontend)
target_compile_definitions(vorlane PRIVATE VORLANE_VERSION="${PROJECT_VERSION}")
target_link_options(vorlane PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1 --pre-js ${CMAKE_SOURCE_DIR}/web/node_pre.js)
set_property(TARGET vorlane APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node_pre.js)

# The page's player, run in its worker (web/worker.js): the native command line with
# the web host, sleeping on shared memory (so the page must be cross-origin isolated).
include(${CMAKE_CURRENT_LIST_DIR}/web_library.cmake)
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
list(FILTER web_sources EXCLUDE REGEX "/web_main\\.cpp$")
vorlane_web_library(vorlane_web ${web_sources})
add_executable(vorlane-web ${CMAKE_SOURCE_DIR}/src/web/web_main.cpp)
target_link_libraries(vorlane-web PRIVATE vorlane_web)
# -O2: a third quicker to its first frame than -Os, for 30 KB more (gzipped).
target_link_options(vorlane-web PRIVATE -O2 -sMALLOC=emmalloc -sENVIRONMENT=worker -sMODULARIZE=1
                    -sEXPORT_NAME=createVorlane -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0
                    "-sEXPORTED_RUNTIME_METHODS=[FS,callMain]"
                    --js-library ${CMAKE_SOURCE_DIR}/web/bridge.js)
set_property(TARGET vorlane-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/bridge.js)

# The web host's folder as a library, with an include view of its own as every folder
# of src/ has (see the top CMakeLists.txt): vorlane_web_library(NAME SOURCE...).
function(vorlane_web_library name)
  set(view ${VORLANE_INCLUDE_ROOT}/web)
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/web ${view}/web SYMBOLIC)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${view})
  target_link_libraries(${name} PUBLIC vorlane_frontend)
endfunction()

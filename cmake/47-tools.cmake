# Tools checked against independent readers: vorlane-picture's PCX files as Pillow
# reads them and as the player shows them. Debian's python3-pil belongs to Debian's
# python3, which may not be the first python3 on the PATH.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND AND TARGET vorlane-picture)
  set(pillow_python ${Python3_EXECUTABLE})
  execute_process(COMMAND ${pillow_python} -c "import PIL" RESULT_VARIABLE no_pillow
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_pillow AND EXISTS /usr/bin/python3)
    set(pillow_python /usr/bin/python3)
  endif()
  add_test(NAME tools.picture
           COMMAND ${pillow_python} ${CMAKE_SOURCE_DIR}/tests/tools/picture_test.py
                   ${CMAKE_BINARY_DIR}/bin ${VORLANE_HOME_DIR})
  set_tests_properties(tools.picture PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# Courses as shelves hold them: read-only folders, zips and CD images.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME shelves.read_only
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/shelves/read_only_test.py
                   ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(shelves.read_only PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
if(Python3_FOUND)
  add_test(NAME shelves.archives
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/shelves/archives_test.py
                   ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR})
  set_tests_properties(shelves.archives PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# The guides' examples: every course and every group of lines in the authors' guide is
# assembled, checked and played headless, so the guide cannot drift from the player.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME docs.writing_courses
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/docs/guide_test.py
                   ${CMAKE_BINARY_DIR}/bin ${VORLANE_HOME_DIR}
                   ${CMAKE_SOURCE_DIR}/docs/writing-courses.md)
  set_tests_properties(docs.writing_courses PROPERTIES TIMEOUT 300)
endif()

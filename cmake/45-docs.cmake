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

# The archive recipe, run as written over the end-to-end courses and the demo; what it
# made is kept in archive-out/ for the search page's test in Chromium (web.page_search).
if(Python3_FOUND)
  add_test(NAME docs.archives
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/docs/archives_test.py
                   ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR} ${VORLANE_HOME_DIR}
                   ${CMAKE_BINARY_DIR}/archive-out)
  set_tests_properties(docs.archives PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()

# The several-machines variant of the recipe, against an sshd the test starts on a free
# port of 127.0.0.1 with throwaway keys (skipped without openssh-server and rsync).
if(Python3_FOUND)
  add_test(NAME docs.archives_ssh
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/docs/archives_ssh_test.py
                   ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR} ${VORLANE_HOME_DIR})
  set_tests_properties(docs.archives_ssh PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()

# End-to-end cases: every folder under tests/e2e/ with an expect.txt is one test.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  file(GLOB e2e_cases LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*)
  foreach(case ${e2e_cases})
    if(IS_DIRECTORY ${case} AND EXISTS ${case}/expect.txt)
      get_filename_component(name ${case} NAME)
      add_test(NAME e2e.${name}
               COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/run_case.py
                       $<TARGET_FILE:vorlane> ${case} ${CMAKE_BINARY_DIR}/bin/vorlane-asm)
      set_tests_properties(e2e.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
    endif()
  endforeach()
endif()

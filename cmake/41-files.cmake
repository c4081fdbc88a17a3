# The player and the tools among odd files: links and FIFOs where they write, a full
# disk, folders and FIFOs where they read, signals, summer time, rights.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  foreach(case links full_disk signals report_folder_gone archive_index tools_on_odd_files
               stamp_restore_goes_on stamp_summer_time fifo_course config_home)
    add_test(NAME files.${case}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/files/files_test.py
                     ${case} ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR})
    set_tests_properties(files.${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
  endforeach()
endif()

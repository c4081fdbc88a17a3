# The build's check of the command descriptions (src/course/command_fields.h) rejects
# broken rows: each case of tests/course/broken_descriptions/ must fail to compile with
# the broken rule in the message, and the sound case must compile.
if(VORLANE_TESTS)
  set(broken ${CMAKE_SOURCE_DIR}/tests/course/broken_descriptions/broken_description.cpp)
  set(broken_cases
      "0|"
      "1|a_field_does_not_start_where_the_field_before_it_ends"
      "2|a_field_does_not_start_where_the_field_before_it_ends"
      "3|a_field_name_stands_twice_in_one_line"
      "4|the_fields_do_not_end_with_one_that_runs_to_the_end_of_the_line"
      "5|a_condition_names_no_number_of_an_earlier_field"
      "6|a_field_follows_the_field_that_runs_to_the_end_of_the_line")
  foreach(entry ${broken_cases})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 number)
    list(LENGTH parts n)
    add_test(NAME descriptions.broken_${number}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -DCASE=${number}
                     -I${VORLANE_INCLUDE_ROOT}/course ${broken})
    if(n GREATER 1)
      list(GET parts 1 rule)
    else()
      set(rule "")
    endif()
    if(rule)
      set_tests_properties(descriptions.broken_${number} PROPERTIES
                           PASS_REGULAR_EXPRESSION "${rule}")
    endif()
  endforeach()
endif()

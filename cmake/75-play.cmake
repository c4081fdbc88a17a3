# What playing needs and nothing more: the player, its home's fonts and the demo course.
# scripts/play builds only this target, so the first picture does not wait for the
# tests, the benchmarks or the web build.
add_custom_target(play)
add_dependencies(play vorlane)
foreach(target fonts demo)
  if(TARGET ${target})
    add_dependencies(play ${target})
  endif()
endforeach()

# scripts/play's reading of its options, with a stand-in player.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME scripts.play_options
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/play_options_test.py
                   ${CMAKE_SOURCE_DIR} $<TARGET_FILE:vorlane> ${CMAKE_COMMAND})
  add_test(NAME scripts.test_help
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/test_help_test.py
                   ${CMAKE_SOURCE_DIR})
  set_tests_properties(scripts.play_options scripts.test_help PROPERTIES TIMEOUT 120)
endif()

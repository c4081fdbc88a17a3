# Every test runs with a home and XDG folders of its own in the build folder, so that
# nothing a test, or a program a test starts, writes (configuration, recent courses,
# caches, a browser's profile, GNU parallel's notes) lands in the real home. ctest
# reads this file before it starts any test; the tests inherit what it sets.
set(test_places ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${test_places})
set(places_script ${CMAKE_BINARY_DIR}/test-places.cmake)
file(CONFIGURE OUTPUT ${places_script} CONTENT [[
file(MAKE_DIRECTORY "@test_places@/config" "@test_places@/cache" "@test_places@/data"
     "@test_places@/state")
set(ENV{HOME} "@test_places@")
set(ENV{XDG_CONFIG_HOME} "@test_places@/config")
set(ENV{XDG_CACHE_HOME} "@test_places@/cache")
set(ENV{XDG_DATA_HOME} "@test_places@/data")
set(ENV{XDG_STATE_HOME} "@test_places@/state")
]] @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${places_script})

find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME scripts.test_places
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/test_places_test.py
                   ${CMAKE_BINARY_DIR})
endif()

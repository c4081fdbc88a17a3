# The browser build, made beside the native one: Debian's emscripten builds the same
# sources once under <build>/web (the player for node and the page's worker), the site
# is staged in <build>/web/site with the home this build made (setup file, fonts,
# demo), and the tests run the node player and the page in headless Chromium.
# Sanitizer and fuzz builds leave it out: the wasm is no different there.
find_program(VORLANE_EMCMAKE emcmake)
find_program(VORLANE_NODE node)
find_program(VORLANE_NPM npm)
find_program(VORLANE_CHROMIUM NAMES chromium chromium-browser)
set(VORLANE_EMSCRIPTEN_NODE_PATH /usr/share/nodejs CACHE PATH
    "NODE_PATH that Debian's emscripten needs for its own node modules")
set(web_dir ${CMAKE_BINARY_DIR}/web)

# The page's input mapping is plain C++: the native tests check it.
include(${CMAKE_CURRENT_LIST_DIR}/web/web_library.cmake)
vorlane_web_library(vorlane_web_input ${CMAKE_SOURCE_DIR}/src/web/web_input.cpp)
if(TARGET vorlane_tests)
  target_link_libraries(vorlane_tests PRIVATE vorlane_web_input)
endif()
set(web_site ${web_dir}/site)

# vorlane-web-export (a course folder as a site for any static host) is a script: the
# build puts it beside the other tools with the version filled in, and installs it with
# them (cmake/90-install.cmake, the global property vorlane_script_tools).
configure_file(${CMAKE_SOURCE_DIR}/scripts/web-export ${CMAKE_BINARY_DIR}/bin/vorlane-web-export
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set_property(GLOBAL APPEND PROPERTY vorlane_script_tools vorlane-web-export)

function(vorlane_web_skip name why)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "${name} skipped: ${why}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
endfunction()

if(VORLANE_SANITIZE OR VORLANE_FUZZ)
  # Nothing here: the web tests run in the plain build.
elseif(NOT VORLANE_EMCMAKE OR NOT VORLANE_NODE)
  message(STATUS "emscripten or node not found (scripts/deps web): no browser build")
  vorlane_web_skip(web.build "emscripten (emcmake) or node not found; scripts/deps web installs them")
else()
  include(ExternalProject)
  set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=${VORLANE_EMSCRIPTEN_NODE_PATH})
  set(web_warnings "")
  if(CMAKE_COMPILE_WARNING_AS_ERROR)
    set(web_warnings -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
  endif()
  ExternalProject_Add(vorlane_web
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${web_dir}
    CONFIGURE_COMMAND ${web_env} ${VORLANE_EMCMAKE} ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR}
      -B ${web_dir} -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
      -DVORLANE_TESTS=OFF
      -DCMAKE_CROSSCOMPILING_EMULATOR=${VORLANE_NODE} ${web_warnings}
    BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build ${web_dir}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)

  # The site: the page's files, the worker's wasm and the home, each folder with the
  # manifest.json that lists its files.
  add_custom_target(web_site ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DBUILT=${web_dir}/bin
            -DHOME=${VORLANE_HOME_DIR} -DOUT=${web_site}
            -P ${CMAKE_SOURCE_DIR}/cmake/web/stage_site.cmake
    COMMENT "Staging the web site in ${web_site}" VERBATIM)
  add_dependencies(web_site vorlane_web)
  foreach(target fonts demo)
    if(TARGET ${target})
      add_dependencies(web_site ${target})
    endif()
  endforeach()

  add_test(NAME web.node_demo
           COMMAND ${VORLANE_NODE} ${CMAKE_SOURCE_DIR}/tests/web/node_demo_test.js
                   ${web_dir}/bin/vorlane.js $<TARGET_FILE:vorlane> ${VORLANE_HOME_DIR}
                   ${CMAKE_SOURCE_DIR})
  set_tests_properties(web.node_demo PROPERTIES TIMEOUT 120)
  add_test(NAME web.serve_port
           COMMAND ${VORLANE_NODE} ${CMAKE_SOURCE_DIR}/tests/web/serve_port_test.js ${web_site}
                   ${CMAKE_SOURCE_DIR})

  # playwright-core from the lockfile, into the build folder; it drives Debian's
  # Chromium and never downloads a browser.
  set(npm_dir ${web_dir}/npm)
  set(playwright ${npm_dir}/node_modules/playwright-core/package.json)
  if(VORLANE_NPM AND VORLANE_CHROMIUM)
    add_custom_command(OUTPUT ${playwright}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${npm_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/web/package.json
              ${CMAKE_SOURCE_DIR}/tests/web/package-lock.json ${npm_dir}
      # Without the registry the page tests skip themselves, saying so; the build goes on.
      # npm's cache and logs stay in the build folder, not in the home.
      COMMAND sh -c "PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \"$0\" ci --prefix \"$1\" --cache \"$1/cache\" --no-audit --no-fund --silent || echo 'npm ci failed: the page tests will be skipped'"
              ${VORLANE_NPM} ${npm_dir}
      DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/package-lock.json
      COMMENT "npm ci: playwright-core for the page tests" VERBATIM)
    add_custom_target(web_playwright ALL DEPENDS ${playwright})
    file(GLOB page_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/page_*_test.js)
    foreach(test ${page_tests})
      get_filename_component(name ${test} NAME_WE)
      string(REGEX REPLACE "^page_(.*)_test$" "\\1" name ${name})
      add_test(NAME web.page_${name}
               COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${npm_dir}/node_modules
                       VORLANE_CHROMIUM=${VORLANE_CHROMIUM}
                       ${VORLANE_NODE} ${test} ${web_site} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
      set_tests_properties(web.page_${name} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
    endforeach()
    # The search page of the archive recipe's run, which docs.archives keeps.
    if(TEST web.page_search AND TEST docs.archives)
      set_tests_properties(web.page_search PROPERTIES DEPENDS docs.archives)
    endif()
  else()
    vorlane_web_skip(web.page "Chromium or npm not found; scripts/deps web installs them")
  endif()
endif()

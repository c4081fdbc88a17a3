# Installing: `cmake --install B --prefix P` lays out the same tree as the build folder
# (the player in P/bin, its home in P/share/vorlane), plus man pages, documents, a desktop
# entry with an icon and the MIME types of course files. CPack turns it into a .deb.
include(GNUInstallDirs)

# The player looks for its home in ../share/vorlane beside its own folder.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "vorlane finds its home in ../share/vorlane from its program's folder; "
                  "with BINDIR '${CMAKE_INSTALL_BINDIR}' and DATADIR '${CMAKE_INSTALL_DATADIR}' "
                  "the installed player needs --home")
endif()

# The player and every tool that this build has.
set(vorlane_programs vorlane)
file(GLOB tool_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*)
foreach(dir ${tool_dirs})
  get_filename_component(tool ${dir} NAME)
  if(TARGET vorlane-${tool})
    list(APPEND vorlane_programs vorlane-${tool})
  endif()
endforeach()
install(TARGETS ${vorlane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window program lies beside the player, which starts it (no command of its own:
# no man page, not in the lists of programs the tests ask for --help and --version).
install(TARGETS vorlane-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The archive index is a script too: bin/vorlane-archive-index, with the version.
configure_file(${CMAKE_SOURCE_DIR}/scripts/archive-index ${CMAKE_BINARY_DIR}/bin/vorlane-archive-index
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set_property(GLOBAL APPEND PROPERTY vorlane_script_tools vorlane-archive-index)
# Tools that are scripts, which their own cmake files put into the build's bin/.
get_property(script_tools GLOBAL PROPERTY vorlane_script_tools)
foreach(tool ${script_tools})
  install(PROGRAMS ${CMAKE_BINARY_DIR}/bin/${tool} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
list(APPEND vorlane_programs ${script_tools})
# The web page's site, when this build made it (vorlane-web-export copies it from here).
if(TARGET web_site)
  install(DIRECTORY ${web_site}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlane/web)
endif()

# The whole home as the build made it: setup.vrr, VRFONTS/ with the fonts and their
# licences, the text-mode font, the demo course.
install(DIRECTORY ${VORLANE_HOME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlane)

# Man pages, compressed as Debian ships them, their header carrying the release date
# and the version: ".TH NAME 1 DATE "vorlane VERSION" ...".
file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
set(man_outputs)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
foreach(page ${man_pages})
  get_filename_component(name ${page} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
  file(READ ${page} text)
  string(REGEX REPLACE "^\\.TH ([^ \n]+) ([0-9]+) (\"[^\"\n]*\"|[^ \n]+)( (\"[^\"\n]*\"|[^ \n]+))?"
         ".TH \\1 \\2 \"${VORLANE_RELEASE_DATE}\" \"vorlane ${PROJECT_VERSION}\"" text "${text}")
  set(dated ${CMAKE_BINARY_DIR}/man/${name})
  file(WRITE ${dated}.new "${text}")
  file(COPY_FILE ${dated}.new ${dated} ONLY_IF_DIFFERENT)
  file(REMOVE ${dated}.new)
  set(out ${dated}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${dated} ${out}
    DEPENDS ${dated}
    COMMENT "Compressing man page ${name}" VERBATIM)
  list(APPEND man_outputs ${out})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})
install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's copyright file: the project's licence, then the copyright files of the font
# packages that the home's fonts are made from.
set(copyright ${CMAKE_BINARY_DIR}/copyright)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
string(CONCAT copyright_text "vorlane ${PROJECT_VERSION}\n\n"
    "The programs, the demo course and everything else of vorlane are under the MIT\n"
    "(Expat) licence below. The fonts in /usr/share/vorlane/VRFONTS/ and\n"
    "/usr/share/vorlane/textmode.fnt are made at build time from bitmap fonts of the\n"
    "Debian packages named further down, under their licences (which lie beside the\n"
    "fonts too).\n\n${license_text}")
foreach(pair "misc|xfonts-base" "75dpi|xfonts-75dpi" "terminus|xfonts-terminus")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 package)
  if(EXISTS "${license_${key}}")
    file(READ ${license_${key}} package_text)
    string(APPEND copyright_text "\n---- Fonts from the Debian package ${package} ----\n\n"
           "${package_text}")
  endif()
endforeach()
file(WRITE ${copyright}.new "${copyright_text}")
file(COPY_FILE ${copyright}.new ${copyright} ONLY_IF_DIFFERENT)
file(REMOVE ${copyright}.new)
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

file(GLOB doc_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${doc_files}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Desktop integration: a file manager opens .VRC and .VRL files with the player.
install(FILES ${CMAKE_SOURCE_DIR}/data/vorlane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/vorlane-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vorlane.xml)
install(FILES ${CMAKE_SOURCE_DIR}/data/vorlane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package. Its dependencies are what dpkg-shlibdeps finds the programs
# linked against (libc, libstdc++, libpng, SDL2), not a list kept by hand.
set(VORLANE_PACKAGE_MAINTAINER "The vorlane authors <vorlane@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The vorlane authors")
set(CPACK_PACKAGE_CONTACT ${VORLANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "vorlane plays interactive courses (.VRC and .VRL files, with their .VRF fonts and\n"
    "PCX pictures) written for a 1990s MS-DOS courseware player, in a window or\n"
    "headless with scripted input and PNG screenshots. A small emulated PC of its own\n"
    "stands in for DOS, the BIOS, the mouse driver and the display adapters.\n"
    "With it come the course tools vorlane-asm and vorlane-dump, the course checker\n"
    "vorlane-check, vorlane-stamp for scrambled courses that lost their time stamps, the\n"
    "font converter vorlane-font, the picture converter vorlane-picture,\n"
    "vorlane-archive-index for a shelf of course runs, and vorlane-web-export, which\n"
    "makes a course folder into a web site that plays it.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORLANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tools that are scripts (vorlane_script_tools) run on Python 3.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3")
# libarchive is loaded at run time, so dpkg-shlibdeps finds no link to it: the package
# that holds the library the build was made with is named here.
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY AND VORLANE_ARCHIVE_FILE)
  execute_process(COMMAND ${DPKG_QUERY} -S ${VORLANE_ARCHIVE_FILE} OUTPUT_VARIABLE archive_owner
                  RESULT_VARIABLE archive_query ERROR_QUIET)
  if(archive_query EQUAL 0 AND archive_owner MATCHES "^([^:]+):")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
  endif()
endif()
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/")
include(CPack)

# Tests of the installed tree and of the package (they run the install and CPack
# themselves, so they see what a user would get).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME install.prefix
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/install_test.py
                   ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
                   ${VORLANE_RELEASE_DATE} ${PROJECT_VERSION})
  add_test(NAME install.help_version
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/help_version_test.py
                   ${CMAKE_BINARY_DIR}/bin ${PROJECT_VERSION} ${vorlane_programs})
  add_test(NAME install.man_pages
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/man_test.py
                   ${CMAKE_BINARY_DIR}/bin ${CMAKE_SOURCE_DIR}/docs/man ${vorlane_programs})
  add_test(NAME install.deb
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/package_test.py
                   contents ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
                   ${PROJECT_VERSION})
  add_test(NAME install.deb_dpkg
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/install/package_test.py
                   dpkg ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
                   ${PROJECT_VERSION})
  set_tests_properties(install.prefix install.help_version install.man_pages install.deb
                       install.deb_dpkg PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

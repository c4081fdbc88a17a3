# The player's fonts, made at build time from freely licensed bitmap fonts that Debian
# ships (xfonts-base, xfonts-terminus, xfonts-75dpi): PCF -> BDF with pcf2bdf, then
# BDF -> .VRF with vorlane-font. No font bytes live in the repository.

set(VORLANE_X11_FONTS /usr/share/fonts/X11 CACHE PATH "Folder holding the misc and 75dpi X11 fonts")
find_program(PCF2BDF pcf2bdf)

set(font_dir ${VORLANE_HOME_DIR}/VRFONTS)
set(bdf_dir ${CMAKE_BINARY_DIR}/fonts-bdf)
file(MAKE_DIRECTORY ${font_dir} ${bdf_dir})

# name | primary | fallbacks (comma-separated) | vorlane-font options (comma-separated)
set(vorlane_fonts
  "VORLANE|75dpi/helvR14|misc/ter-u16n_unicode,misc/7x14|--name,Helvetica 14"
  "HELVB14|75dpi/helvB14|misc/ter-u16b_unicode,misc/7x14B|--name,Helvetica Bold 14"
  "TIMES18|75dpi/timR18|misc/9x18|--name,Times 18"
  "TERM24|misc/ter-u24b_unicode||--proportional,--name,Terminus Bold 24"
  "FIXED13|misc/6x13||--name,Fixed 6x13")
# Debian package of each source folder and the licence file installed beside the fonts.
set(license_75dpi /usr/share/doc/xfonts-75dpi/copyright)
set(license_terminus /usr/share/doc/xfonts-terminus/copyright)
set(license_misc /usr/share/doc/xfonts-base/copyright)

set(missing "")
foreach(f ${PCF2BDF} ${license_75dpi} ${license_terminus} ${license_misc}
          ${VORLANE_X11_FONTS}/75dpi/helvR14.pcf.gz ${VORLANE_X11_FONTS}/misc/ter-u16n_unicode.pcf.gz)
  if(NOT EXISTS ${f})
    list(APPEND missing ${f})
  endif()
endforeach()
if(NOT PCF2BDF)
  set(missing pcf2bdf)
endif()

if(missing)
  message(WARNING "Fonts are not built; missing: ${missing}. "
                  "Install the Debian packages pcf2bdf xfonts-base xfonts-terminus xfonts-75dpi.")
else()
  set(font_outputs "")
  # One BDF per PCF source, shared by the fonts that use it.
  set(bdf_made "")
  function(vorlane_bdf source out_var)
    get_filename_component(base ${source} NAME)
    set(bdf ${bdf_dir}/${base}.bdf)
    if(NOT base IN_LIST bdf_made)
      add_custom_command(OUTPUT ${bdf}
        COMMAND ${PCF2BDF} -o ${bdf} ${VORLANE_X11_FONTS}/${source}.pcf.gz
        DEPENDS ${VORLANE_X11_FONTS}/${source}.pcf.gz
        COMMENT "pcf2bdf ${base}" VERBATIM)
      list(APPEND bdf_made ${base})
      set(bdf_made ${bdf_made} PARENT_SCOPE)
    endif()
    set(${out_var} ${bdf} PARENT_SCOPE)
  endfunction()

  foreach(entry ${vorlane_fonts})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 primary)
    list(GET parts 2 fallbacks)
    list(GET parts 3 options)
    string(REPLACE "," ";" fallbacks "${fallbacks}")
    string(REPLACE "," ";" options "${options}")
    vorlane_bdf(${primary} primary_bdf)
    set(args ${options})
    set(deps ${primary_bdf})
    foreach(fb ${fallbacks})
      vorlane_bdf(${fb} fb_bdf)
      list(APPEND args --fallback ${fb_bdf})
      list(APPEND deps ${fb_bdf})
    endforeach()
    set(out ${font_dir}/${name}.VRF)
    add_custom_command(OUTPUT ${out}
      COMMAND vorlane-font --quiet ${args} ${primary_bdf} ${out}
      DEPENDS vorlane-font ${deps}
      COMMENT "vorlane-font ${name}.VRF" VERBATIM)
    list(APPEND font_outputs ${out})
  endforeach()

  # The 8x16 character set of the text screen, code page 437.
  vorlane_bdf(misc/ter-u16n_unicode text_bdf)
  set(text_font ${VORLANE_HOME_DIR}/textmode.fnt)
  add_custom_command(OUTPUT ${text_font}
    COMMAND vorlane-font --quiet --text-mode ${text_bdf} ${text_font}
    DEPENDS vorlane-font ${text_bdf}
    COMMENT "vorlane-font textmode.fnt" VERBATIM)
  list(APPEND font_outputs ${text_font})

  # Licences beside the fonts made from them.
  foreach(pair "75dpi|xfonts-75dpi" "terminus|xfonts-terminus" "misc|xfonts-base")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 package)
    configure_file(${license_${key}} ${font_dir}/${package}.copyright COPYONLY)
  endforeach()
  configure_file(${license_terminus} ${VORLANE_HOME_DIR}/textmode.fnt.copyright COPYONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/../data/fonts.txt ${font_dir}/FONTS.TXT COPYONLY)

  add_custom_target(fonts ALL DEPENDS ${font_outputs})
  # Tests draw with the real fonts.
  if(TARGET vorlane_tests)
    add_dependencies(vorlane_tests fonts)
  endif()
endif()

# The tool's tests run the tool itself.
if(TARGET vorlane_tests)
  add_dependencies(vorlane_tests vorlane-font)
endif()

# The text benchmark draws with the home's default font (bench programs are made
# later, in 50-bench.cmake).
function(vorlane_text_bench_fonts)
  if(TARGET vorlane-bench-text AND TARGET fonts)
    add_dependencies(vorlane-bench-text fonts)
  endif()
endfunction()
cmake_language(DEFER CALL vorlane_text_bench_fonts)

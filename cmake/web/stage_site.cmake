# Lays out the web site (cmake -P): the page's own files from SOURCE, the built worker
# and player from BUILT, the home from HOME under home/ (its demo under demo/), and in
# home/ and demo/ a manifest.json listing their files, the form in which the page
# fetches any course folder.
foreach(var SOURCE BUILT HOME OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage_site.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB site_files ${SOURCE}/*.html ${SOURCE}/*.js ${SOURCE}/*.css ${SOURCE}/*.svg)
list(FILTER site_files EXCLUDE REGEX "/(node_pre|bridge)\\.js$")
foreach(f ${site_files} ${BUILT}/vorlane-web.js ${BUILT}/vorlane-web.wasm)
  if(EXISTS ${f})
    file(COPY ${f} DESTINATION ${OUT})
  endif()
endforeach()

# A folder copied with its manifest: {"files": ["A.VRC", "SUB/B.PCX", ...]}.
function(stage_folder from to exclude)
  file(REMOVE_RECURSE ${to})
  file(GLOB_RECURSE names RELATIVE ${from} ${from}/*)
  set(listed "")
  foreach(name ${names})
    if(exclude AND name MATCHES "${exclude}")
      continue()
    endif()
    get_filename_component(dir ${to}/${name} DIRECTORY)
    file(COPY ${from}/${name} DESTINATION ${dir})
    list(APPEND listed "\"${name}\"")
  endforeach()
  list(SORT listed)
  string(JOIN ", " json ${listed})
  file(WRITE ${to}/manifest.json "{\"files\": [${json}]}\n")
endfunction()

stage_folder(${HOME} ${OUT}/home "^demo/")
stage_folder(${HOME}/demo ${OUT}/demo "")

# The home and the demo once more as one file each, which the page loads at start (one
# request, nothing to unpack): NAME.bin holds the files one after the other, NAME.json
# their paths and sizes in that order.
foreach(folder home demo)
  file(GLOB_RECURSE names RELATIVE ${OUT}/${folder} ${OUT}/${folder}/*)
  list(REMOVE_ITEM names manifest.json)
  list(SORT names)
  set(entries "")
  foreach(name ${names})
    file(SIZE ${OUT}/${folder}/${name} size)
    list(APPEND entries "{\"path\": \"${name}\", \"size\": ${size}}")
  endforeach()
  string(JOIN ", " json ${entries})
  file(WRITE ${OUT}/${folder}.json "{\"files\": [${json}]}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${names} OUTPUT_FILE ${OUT}/${folder}.bin
                  WORKING_DIRECTORY ${OUT}/${folder} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot make ${OUT}/${folder}.bin")
  endif()
endforeach()

# Finishes the site folder: puts the built game and the page's own files in it,
# their scripts shrunk for sending, and writes the service worker with the list
# of every file and the build's content hash, so that any change to any file
# makes a new worker and a new cache.
# Run as: cmake -DSOURCE=<engine/backends/web/page> -DSITE=<site folder> [-DPROGRAM=<linked game>] -P make_site.cmake
# (without PROGRAM, the game already in SITE stays as it is).
find_program(UPSHOT_NODE NAMES node nodejs REQUIRED)
set(minifier ${CMAKE_CURRENT_LIST_DIR}/../../../../cmake/minify_js.mjs)
function(upshot_minify input output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${UPSHOT_NODE} ${minifier} ${input} ${output} ${ARGN}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not shrink ${input} (is Debian's node-terser installed?)")
  endif()
endfunction()

if(PROGRAM)
  configure_file(${PROGRAM}/upshot.wasm ${SITE}/upshot.wasm COPYONLY)
  # The page reaches the module's script only through `Module`.
  upshot_minify(${PROGRAM}/upshot.js ${SITE}/upshot.js --top-level)
endif()
foreach(file index.html manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
upshot_minify(${SOURCE}/page.js ${SITE}/page.js)

file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(quoted "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  # The page is kept once, as './', the address it is visited at.
  if(file STREQUAL "index.html")
    set(file "")
  endif()
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "['./${file}', '${digest}']")
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING ${hash} 0 16 UPSHOT_SITE_HASH)
set(UPSHOT_SITE_FILES ${quoted})
string(RANDOM LENGTH 8 scratch)
set(worker ${SITE}/../sw-${scratch}.js)
configure_file(${SOURCE}/sw.js.in ${worker} @ONLY)
upshot_minify(${worker} ${SITE}/sw.js)
file(REMOVE ${worker})

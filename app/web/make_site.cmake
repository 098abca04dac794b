# Finishes the site folder: copies the page's own files next to the built game and
# writes the service worker with the list of every file and the build's content
# hash, so that any change to any file makes a new worker and a new cache.
# Run as: cmake -DSOURCE=<app/web> -DSITE=<site folder> -P make_site.cmake
foreach(file index.html page.js manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()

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
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)

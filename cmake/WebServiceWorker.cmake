# cmake -DSOURCE=web/page -DPAGE=build/web/page -P WebServiceWorker.cmake: copies the page's
# files beside the game and writes its service worker from sw.js.in, with the list of files
# it keeps for playing offline and a cache named after their contents.
file(GLOB sources ${SOURCE}/*)
foreach(f ${sources})
  if(NOT f MATCHES "\\.in$")
    file(COPY ${f} DESTINATION ${PAGE})
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(list "")
foreach(f ${files})
  file(SHA256 ${PAGE}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
  string(APPEND list "  \"./${f}\",\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 BUSYDAY_CACHE_VERSION)
set(BUSYDAY_PAGE_FILES "  \"./\",\n${list}")
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js @ONLY)

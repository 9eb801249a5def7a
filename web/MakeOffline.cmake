# Writes the site's service worker from web/sw.js.in: the list of files it keeps for offline play
# (every file of the site but itself and this list) and a build id made of their contents, so
# that any change to any of them makes a new cache. Also writes offline-files.txt, the same list,
# for scripts/bench. Run by web/CMakeLists.txt once the site is assembled:
#   cmake -DSITE=<site folder> -DTEMPLATE=web/sw.js.in -P web/MakeOffline.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js offline-files.txt)
list(SORT files)
set(hashes "")
set(quoted "'./'")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND quoted ", '${f}'")
endforeach()
string(SHA256 id "${hashes}")
string(SUBSTRING ${id} 0 16 XE_BUILD_ID)
set(XE_OFFLINE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
string(REPLACE ";" "\n" lines "${files}")
file(WRITE ${SITE}/offline-files.txt "${lines}\n")

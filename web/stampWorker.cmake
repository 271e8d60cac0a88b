# Writes the site's service worker (SITE/serviceWorker.js) from its template
# (TEMPLATE, web/serviceWorker.js): the names of every other file of the site,
# and the build's hash, the SHA-256 of one line "NAME SHA256\n" per file in
# that order, as the worker checks it. Rewritten only when it changes.
#   cmake -DSITE=build-web/site -DTEMPLATE=web/serviceWorker.js -P web/stampWorker.cmake
file(GLOB names LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names serviceWorker.js)
list(SORT names)
set(summary "")
set(quoted "")
foreach(name IN LISTS names)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND summary "${name} ${hash}\n")
    list(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 ZANDREL_BUILD "${summary}")
list(JOIN quoted ", " ZANDREL_FILES)
configure_file(${TEMPLATE} ${SITE}/serviceWorker.js @ONLY)

# cmake -P stamp_site.cmake: writes the service worker into the site with the
# list of the site's files and a digest of their contents. Run after every
# build of the site, so that a changed file changes the digest.
# Takes SITE (the site folder), TEMPLATE (sw.js.in) and FILES (,-separated).
string(REPLACE "," ";" FILES "${FILES}")
set(contents "")
set(quoted "\"./\"")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND contents "${file}:${hash}\n")
  string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING "${digest}" 0 16 SITE_DIGEST)
set(SITE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)

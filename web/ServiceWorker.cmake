# Writes SITE/sw.js from TEMPLATE for the files FILES (comma-separated names
# in SITE): the list of files to keep for offline use, and a build version
# made from their contents, so that any change to any of them is a new
# version and a browser that kept the old files fetches them all again.
#   cmake -DSITE=dir -DFILES=a,b -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(quoted "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 KALVIX_BUILD)
string(JOIN ", " KALVIX_FILES ${quoted})
file(READ ${TEMPLATE} template)
string(CONFIGURE "${template}" worker @ONLY)
file(WRITE ${SITE}/sw.js "${worker}")

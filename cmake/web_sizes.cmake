# Writes SITE/sizes.js: the byte size of each file the page downloads, for its loading bar.
set(entries)
foreach(name hopline.js hopline.wasm hopline.data)
  file(SIZE ${SITE}/${name} size)
  list(APPEND entries "\"${name}\": ${size}")
endforeach()
list(JOIN entries ", " joined)
file(WRITE ${SITE}/sizes.js "self.HOPLINE_SIZES = {${joined}};\n")

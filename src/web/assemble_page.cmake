# Puts the page's style, script and the compiled core into its HTML: one file, nothing fetched.
# cmake -DPAGE_DIR=... -DCORE=ranvelo_core.js -DWASM=ranvelo_core.wasm.txt -DOUT=ranvelo.html
#       -DVERSION=x.y.z -P this
cmake_minimum_required(VERSION 3.25)
file(READ ${PAGE_DIR}/ranvelo.html page)
file(READ ${PAGE_DIR}/page.css style)
file(READ ${PAGE_DIR}/page.js script)
file(READ ${CORE} core)
file(READ ${WASM} wasm)
foreach(part style script core)
  # Inside <script> and <style>, only "</" could end the element early.
  string(REPLACE "</" "<\\/" ${part} "${${part}}")
endforeach()
string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@CORE@*/" "${core}" page "${page}")
string(REPLACE "@CORE_WASM@" "${wasm}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
file(SIZE ${CORE} core_size)
file(WRITE ${OUT} "${page}")
file(SIZE ${OUT} size)
# The page is to stay small enough to mail and to open at once: 200 KB with every calculator.
if(size GREATER 204800)
  message(FATAL_ERROR "ranvelo.html is ${size} bytes, more than 200 KB")
endif()
message(STATUS "ranvelo.html: ${size} bytes (core ${core_size})")

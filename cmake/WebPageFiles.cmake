# cmake -DSOURCE=<source tree> -DFOLDER=<page folder> -P WebPageFiles.cmake
# Puts the page's manifest and icons beside dropwheel.html, .js and .wasm in FOLDER, then writes
# sw.js, the service worker that keeps exactly these files for play without the network, in a
# cache named by the build: a digest of every file, so that any change of any of them is a new
# build, which replaces the old one whole.
foreach(name dropwheel.webmanifest)
  file(COPY_FILE ${SOURCE}/platform/web/${name} ${FOLDER}/${name} ONLY_IF_DIFFERENT)
endforeach()
foreach(name icon-192.png icon-512.png)
  file(COPY_FILE ${SOURCE}/res/web/${name} ${FOLDER}/${name} ONLY_IF_DIFFERENT)
endforeach()

set(names dropwheel.html dropwheel.js dropwheel.wasm dropwheel.webmanifest icon-192.png icon-512.png)
set(digests "")
set(DROPWHEEL_PAGE_FILES "")
foreach(name ${names})
  if(NOT EXISTS ${FOLDER}/${name})
    message(FATAL_ERROR "the page's file ${FOLDER}/${name} is missing")
  endif()
  file(SHA256 ${FOLDER}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND DROPWHEEL_PAGE_FILES "\"${name}\", ")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 DROPWHEEL_PAGE_BUILD)
configure_file(${SOURCE}/platform/web/service_worker.js ${FOLDER}/sw.js @ONLY)

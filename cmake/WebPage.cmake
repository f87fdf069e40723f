# The browser build's program as a page, in a folder of its own that holds the page's files and
# nothing else: dropwheel.html, dropwheel.js and dropwheel.wasm (with the fonts it draws with
# inside), the web app manifest and its icons, and sw.js, which keeps them for play without the
# network under a name made from their contents (cmake/WebPageFiles.cmake). The message loop's one
# wait yields to the browser through Asyncify, so that the program's blocking loops run unchanged.
set(DROPWHEEL_WEB_FONT_FOLDER /usr/share/fonts/truetype/dejavu)
set(DROPWHEEL_WEB_FONTS DejaVuSans.ttf DejaVuSansCondensed-Bold.ttf)

# dropwheel_make_web_page(target folder [TEST_HOOKS]): the page of target in folder. TEST_HOOKS
# makes the tests' page: the program's clock in the test's hands ("?clock=MS") and the cues it
# plays told to the test (platform/web/test_hooks.js); the page a player gets has neither.
function(dropwheel_make_web_page target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "TEST_HOOKS" "" "")
  set(page ${PROJECT_SOURCE_DIR}/platform/web/page.html)
  set(script ${PROJECT_SOURCE_DIR}/platform/web/page.js)
  set(hooks ${PROJECT_SOURCE_DIR}/platform/web/test_hooks.js)
  # FreeType's functions, by the prefixes of their names: FreeType never calls back into anything
  # that waits, so Asyncify leaves them as they are, whatever indirect calls they make: a smaller
  # page and faster text (6% less WebAssembly).
  set(never_waiting ${PROJECT_SOURCE_DIR}/platform/web/freetype_functions.txt)
  set(options
    -sASYNCIFY -sASYNCIFY_IMPORTS=PageWaitForEvents -sASYNCIFY_REMOVE=@${never_waiting} -sASYNCIFY_STACK_SIZE=262144 -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sFORCE_FILESYSTEM
    -sENVIRONMENT=web -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_dropwheel_page_leaving,_dropwheel_page_wheel,_dropwheel_page_orientation,_dropwheel_page_left_stick,_dropwheel_page_right_stick,_dropwheel_page_audio_block "SHELL:--shell-file ${page}" "SHELL:--pre-js ${DROPWHEEL_PAGE_CONSTANTS}" "SHELL:--pre-js ${script}")
  set(depends ${page} ${DROPWHEEL_PAGE_CONSTANTS} ${script} ${never_waiting})
  if(arg_TEST_HOOKS)
    list(APPEND options "SHELL:--pre-js ${hooks}")
    list(APPEND depends ${hooks})
  endif()
  foreach(font ${DROPWHEEL_WEB_FONTS})
    list(APPEND options "SHELL:--embed-file ${DROPWHEEL_WEB_FONT_FOLDER}/${font}@/fonts/${font}")
    list(APPEND depends ${DROPWHEEL_WEB_FONT_FOLDER}/${font})
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  add_dependencies(${target} dropwheel_page_constants_js)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME dropwheel
    SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS "${depends}")
  # The rest of the page's files, and the offline copy's name, once the program is linked.
  set(files ${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake ${PROJECT_SOURCE_DIR}/platform/web/service_worker.js
      ${PROJECT_SOURCE_DIR}/platform/web/dropwheel.webmanifest ${PROJECT_SOURCE_DIR}/res/web/icon-192.png
      ${PROJECT_SOURCE_DIR}/res/web/icon-512.png)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DFOLDER=${folder} -P ${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake
    VERBATIM)
  # A change of those files alone links the page again, which makes them again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
endfunction()

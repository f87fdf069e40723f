# The browser build's program as a page: dropwheel.html, dropwheel.js and dropwheel.wasm at the top
# of the build folder, with the fonts it draws with inside. The message loop's one wait yields to
# the browser through Asyncify, so that the program's blocking loops run unchanged.
set(DROPWHEEL_WEB_FONT_FOLDER /usr/share/fonts/truetype/dejavu)
set(DROPWHEEL_WEB_FONTS DejaVuSans.ttf DejaVuSansCondensed-Bold.ttf)

function(dropwheel_make_web_page target)
  set(page ${PROJECT_SOURCE_DIR}/platform/web/page.html)
  set(script ${PROJECT_SOURCE_DIR}/platform/web/page.js)
  # FreeType's functions, by the prefixes of their names: FreeType never calls back into anything
  # that waits, so Asyncify leaves them as they are, whatever indirect calls they make: a smaller
  # page and faster text (6% less WebAssembly).
  set(never_waiting ${PROJECT_SOURCE_DIR}/platform/web/freetype_functions.txt)
  set(options
    -sASYNCIFY -sASYNCIFY_IMPORTS=PageWaitForEvents -sASYNCIFY_REMOVE=@${never_waiting} -sASYNCIFY_STACK_SIZE=262144 -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sFORCE_FILESYSTEM
    -sENVIRONMENT=web -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_dropwheel_page_leaving,_dropwheel_page_wheel,_dropwheel_page_orientation,_dropwheel_page_left_stick,_dropwheel_page_right_stick "SHELL:--shell-file ${page}" "SHELL:--pre-js ${script}")
  set(fonts)
  foreach(font ${DROPWHEEL_WEB_FONTS})
    list(APPEND options "SHELL:--embed-file ${DROPWHEEL_WEB_FONT_FOLDER}/${font}@/fonts/${font}")
    list(APPEND fonts ${DROPWHEEL_WEB_FONT_FOLDER}/${font})
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  set_target_properties(${target} PROPERTIES
    SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
    LINK_DEPENDS "${page};${script};${never_waiting};${fonts}")
endfunction()

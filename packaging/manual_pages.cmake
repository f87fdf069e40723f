# Manual pages are made from PAGE.in with the version of project(VERSION), and installed
# compressed, as Debian's policy has them; -n leaves the name and time out of the gzip header, so
# the same page always gives the same bytes.
function(dropwheel_install_manual_page page)
  string(REGEX MATCH "[0-9]$" section ${page})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/man/${page})
  configure_file(${page}.in ${source} @ONLY)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(dropwheel_manual_page_${page} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

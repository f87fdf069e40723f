# What a desktop needs to show the game in its menu and a software centre to describe it: the
# desktop entry, the icon in the hicolor theme at every size the artwork is drawn at, and the
# AppStream metadata. They are made in the build tree whether or not they are installed, so that
# the checks always see them.
set(dropwheel_icon_sizes 16 32 48 64 128 256)

set(icons)
foreach(size IN LISTS dropwheel_icon_sizes)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  set(icon ${folder}/${DROPWHEEL_APP_ID}.png)
  set(artwork ${PROJECT_SOURCE_DIR}/res/icons/128-${size}.bmp)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND bmp-to-png ${artwork} ${icon}
    DEPENDS bmp-to-png ${artwork}
    VERBATIM)
  list(APPEND icons ${icon})
endforeach()
add_custom_target(dropwheel_icons ALL DEPENDS ${icons})

configure_file(${DROPWHEEL_APP_ID}.metainfo.xml.in ${DROPWHEEL_APP_ID}.metainfo.xml @ONLY)

function(dropwheel_install_desktop_files)
  install(FILES ${DROPWHEEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size IN LISTS dropwheel_icon_sizes)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${DROPWHEEL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${DROPWHEEL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endfunction()

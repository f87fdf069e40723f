# The screenshots the metadata shows, drawn by the headless player from one scripted game. They
# are for publishing under DROPWHEEL_WEBSITE/screenshots/, where the metadata points; they are not
# installed.
set(folder ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
set(script ${CMAKE_CURRENT_SOURCE_DIR}/screenshot.script)
file(MAKE_DIRECTORY ${folder})
add_custom_command(OUTPUT ${folder}/playing.png ${folder}/landscape.png
  COMMAND dropwheel-sim --write-in . ${script}
  COMMAND bmp-to-png playing.bmp playing.png
  COMMAND bmp-to-png landscape.bmp landscape.png
  WORKING_DIRECTORY ${folder}
  DEPENDS dropwheel-sim bmp-to-png ${script}
  VERBATIM)
add_custom_target(dropwheel_screenshots ALL DEPENDS ${folder}/playing.png ${folder}/landscape.png)

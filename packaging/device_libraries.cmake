# The device libraries go to the program's private library folder. Every shared library that
# device-libs/ builds is one of them; collecting them from the folder keeps this list from going out
# of date when a library is added or renamed there.
function(dropwheel_shared_libraries_in folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  set(libraries)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    dropwheel_shared_libraries_in(${subfolder} more)
    list(APPEND libraries ${more})
  endforeach()
  set(${result} ${libraries} PARENT_SCOPE)
endfunction()

dropwheel_shared_libraries_in(${PROJECT_SOURCE_DIR}/device-libs device_libraries)
install(TARGETS ${device_libraries} LIBRARY DESTINATION ${DROPWHEEL_INSTALL_MODULEDIR})

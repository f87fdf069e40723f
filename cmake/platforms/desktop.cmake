# The desktop: every layer with its tests, tools and benchmarks; SDL's window and sound.
set(DROPWHEEL_FOLDERS
  files game platform persist device res render sound session shell tools device-libs packaging tests bench)
set(DROPWHEEL_PLATFORM sdl)
set(DROPWHEEL_NATIVE_LIBRARY dropwheel_sdl)
# The device libraries are shared libraries of their own, opened at run time.
set(DROPWHEEL_MODULE_LOADER modules.cpp)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
set(DROPWHEEL_FONT_LOOKUP font_lookup.cpp)
set(DROPWHEEL_TEXT_LIBRARIES PkgConfig::FREETYPE PkgConfig::FONTCONFIG)

# Device libraries it opens at run time post their messages back to it (dropwheel_win_exports).
function(dropwheel_link_program target)
  target_link_libraries(${target} PRIVATE dropwheel_shell dropwheel_win_exports)
endfunction()

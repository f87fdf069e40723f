# A browser page (the web preset): the program's own layers alone, the page's canvas and sound, the
# device libraries' code linked in (device-libs/page), FreeType built for it by scripts/setup web
# and the fonts carried inside the page.
set(DROPWHEEL_FOLDERS files game platform persist device res render sound session device-libs/page shell)
set(DROPWHEEL_PLATFORM web)
set(DROPWHEEL_NATIVE_LIBRARY dropwheel_web)
set(DROPWHEEL_MODULE_LOADER modules_linked.cpp)
find_package(freetype CONFIG REQUIRED)
set(DROPWHEEL_FONT_LOOKUP font_lookup_embedded.cpp)
set(DROPWHEEL_TEXT_LIBRARIES freetype)

include(${CMAKE_CURRENT_LIST_DIR}/../WebPage.cmake)
# The page a player gets (build/web/page, which scripts/run --web serves) and the tests' page
# (build/web/test-page), the same program with the tests' hooks.
function(dropwheel_link_program target)
  dropwheel_make_web_page(${target} ${PROJECT_BINARY_DIR}/page)
  target_link_libraries(${target} PRIVATE dropwheel_shell dropwheel_win dropwheel_devices_page)
  get_target_property(sources ${target} SOURCES)
  add_executable(${target}_test_page ${sources})
  dropwheel_make_web_page(${target}_test_page ${PROJECT_BINARY_DIR}/test-page TEST_HOOKS)
  target_link_libraries(${target}_test_page PRIVATE dropwheel_shell dropwheel_win dropwheel_devices_page)
  target_compile_definitions(${target}_test_page PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()

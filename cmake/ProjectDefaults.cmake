# Settings every target of the project shares: strict warnings, sanitizers when asked for. Warnings
# stop the build only in our own configurations (CMakePresets.json, scripts/, CI): a compiler newer
# or older than ours may warn where ours does not, and that must not break a user's or packager's
# build.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
if(DROPWHEEL_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(DROPWHEEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A library of the project: its headers are included by their path from the top of the tree, and
# LINKS lists every library its own code uses, no more.
function(dropwheel_add_library name)
  cmake_parse_arguments(ARG "" "TYPE" "SOURCES;LINKS" ${ARGN})
  add_library(${name} ${ARG_TYPE} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# A GoogleTest program registered with CTest, one test case per GoogleTest test.
function(dropwheel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  # g++ 12 at -O3 warns that std::string's own copy in `"text" + std::string(...)`, which the tests
  # write everywhere, may overlap: a known false alarm of g++ 12 inside the
  # standard library. Only the tests are spared it; the programs keep the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# The Debian package, built by `cpack -G DEB` from an installed tree under /usr (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dropwheel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dropwheel developers")
set(CPACK_PACKAGE_CONTACT "Dropwheel developers <maintainers@dropwheel.invalid>" CACHE STRING
    "The package's maintainer, as Debian's control file names one")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game steered by keys, wheel and tilt")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pieces of four cells fall into a well ten cells wide; turn, steer and drop
them so that they fill whole rows. Rows removed one after another score more
and more, and each level makes the pieces fall faster. Besides the keyboard,
the mouse wheel and a gamepad turn the piece, and tilting a motion-sensing
gamepad or a tablet steers it. A game left running is kept and offered at the
next start.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DROPWHEEL_WEBSITE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# The libraries the programs link come from dpkg-shlibdeps; the fonts the game draws its texts in
# are looked up at run time, which no tool can see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_STRIP_FILES ON)

# The copyright file in Debian's machine-readable format, and the changelog Debian's tools read the
# package's version from, made from project(VERSION); both compressed as the policy has it where it
# asks, and installed with every install, so that the checks of an installed tree see them too.
string(TIMESTAMP DROPWHEEL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(changelog.in changelog @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(dropwheel_changelog ALL DEPENDS ${changelog})
install(FILES copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dropwheel)

include(CPack)

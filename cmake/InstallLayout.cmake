# Where an installed Dropwheel keeps its files, after the GNU conventions. The device libraries
# are for this program alone, not for others to link with, so they live in a folder of their own
# under the library folder. The program finds that folder from its own place, which keeps an
# installed tree working wherever it is unpacked. The programs are a game's, which Debian's policy
# puts in games/ (/usr/games, /usr/local/games), not in bin/.
include(GNUInstallDirs)
set(DROPWHEEL_INSTALL_GAMESDIR games)
set(DROPWHEEL_INSTALL_MODULEDIR "${CMAKE_INSTALL_LIBDIR}/dropwheel")
file(RELATIVE_PATH DROPWHEEL_MODULEDIR_FROM_BINDIR "${CMAKE_INSTALL_PREFIX}/${DROPWHEEL_INSTALL_GAMESDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/dropwheel")

# The desktop entry's id, which also names the icon, the metadata file and the window's class.
set(DROPWHEEL_APP_ID io.github.dropwheel.Dropwheel)

# The platform the program is built for, chosen here and nowhere else: the desktop (SDL's window
# and sound, device libraries loaded at run time, fonts through fontconfig) or a browser page
# (emscripten: the page's canvas and Web Audio, the device libraries linked in, the fonts carried
# inside). Each platform's file (cmake/platforms/) sets what the rest of the build goes by:
#   DROPWHEEL_FOLDERS         the folders built, lowest layer first
#   DROPWHEEL_PLATFORM        the back end's folder under platform/, which defines OpenNativeScreen,
#                             OpenNativeAudio, NoteNativeCue and NativeThreadsAvailable
#   DROPWHEEL_NATIVE_LIBRARY  its library, linked by the framework and the shell
#   DROPWHEEL_MODULE_LOADER   the source of LoadLibraryW in platform/win
#   DROPWHEEL_FONT_LOOKUP     the source that finds fonts in platform/gdi, and
#   DROPWHEEL_TEXT_LIBRARIES  what it draws text with
#   dropwheel_link_program(target)  links the program's executable as its platform runs it
# HACKING.md's "A platform" says what a new one takes.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/platforms/web.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/platforms/desktop.cmake)
endif()

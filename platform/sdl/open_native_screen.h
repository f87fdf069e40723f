#pragma once

#include <memory>
#include <string>

#include "platform/win/native_screen.h"

// Where the program's window system is chosen: the framework (platform/fw/win_main.cpp) opens its
// native window through this one function, and the library that defines it is the one linked in,
// so dropwheel_fw links dropwheel_sdl and nothing above the framework names SDL. SdlScreen
// (sdl_screen.cpp) defines it.

// Opens the native window. Null when that is impossible (no display): error then says why.
std::unique_ptr<NativeScreen> OpenNativeScreen(const NativeScreenOptions& options, std::string& error);

#pragma once

#include <memory>
#include <string>

#include "platform/win/native_screen.h"

// Where the browser build's window system is chosen: the framework (platform/fw/win_main.cpp) opens
// its native window through this one function, which WebScreen (web_screen.cpp) defines for the
// page's canvas, as platform/sdl defines it for a desktop window.

// Opens the page's canvas. Null when the page has none: error then says why.
std::unique_ptr<NativeScreen> OpenNativeScreen(const NativeScreenOptions& options, std::string& error);

#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>

// How long a window may take to show before it is mapped again, and how often it is.
struct MapPatience {
  std::chrono::milliseconds perMap{1000};
  int maps = 3;
};

// Shows a window that was made hidden. On X11 the window is first mapped here, because SDL's own
// showing waits without end for the server to report the window mapped, and a window manager that
// was starting as the request came may drop the request for good. A window not shown within
// patience.perMap is mapped again, up to patience.maps times; then the start goes on either way
// (a window manager that maps it later still shows it). Whether the window is shown.
bool ShowSdlWindow(SDL_Window* window, const MapPatience& patience = {});

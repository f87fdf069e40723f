#include "platform/sdl/window_showing.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

// Maps the window until the server shows it; whether it did.
bool MapX11Window(Display* display, Window window, const MapPatience& patience) {
  for (int map = 0; map < patience.maps; ++map) {
    XMapRaised(display, window);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + patience.perMap;
    for (;;) {
      if (IsMapped(display, window)) return true;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) break;
      // The window's mapping reaches the connection as an event (SDL listens for it): anything
      // that arrives is a reason to look again.
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, static_cast<int>(left));
    }
  }
  return IsMapped(display, window);
}
#endif

}  // namespace

bool ShowSdlWindow(SDL_Window* window, const MapPatience& patience) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    // SDL then finds the window mapped and only notes it shown (and, with no window manager, gives
    // it the keyboard focus); unmapped, it would wait for good.
    if (!MapX11Window(info.info.x11.display, info.info.x11.window, patience)) return false;
  }
#endif
  SDL_ShowWindow(window);
  return true;
}

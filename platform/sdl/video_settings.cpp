#include "platform/sdl/video_settings.h"

#include <SDL.h>

#include <cstdlib>

void ApplyVideoSettings(const std::string& appId) {
  // A puzzle game has no reason to keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A click that brings the window to the front also presses what it lands on, as a tap does.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The program handles SIGTERM and SIGINT itself while it runs (CloseOnSignals); outside that,
  // for instance under a message box at start-up, they end it as they end any program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // One click on the window's close button is one close request: SDL would follow the window's
  // close event with a quit event of its own, and that second request would answer whatever the
  // first one asked (the question of a save that failed) as Cancel.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // SDL's own wait would look at a plugged-in gamepad every millisecond, waking the program a
  // thousand times a second; the screen looks at the gamepads itself (SdlScreen::GatherEvents).
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (!appId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
  }
}

void ApplyRenderSettings() { SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_OVERRIDE); }

/*
 * Runs SDL's video without a display and lets tests gather, queue and discard its events.
 */
#include "sdl_host.h"

#include <stdexcept>
#include <string>

SdlHost::SdlHost() {
  // Set first, because SDL picks its driver while video starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
}

SdlHost::~SdlHost() {
  Pump();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::Pump() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlHost::Push(SDL_Event event) { SDL_PushEvent(&event); }

uint32_t SdlHost::Running() { return SDL_WasInit(SDL_INIT_EVERYTHING); }

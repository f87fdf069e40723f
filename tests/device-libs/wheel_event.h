#pragma once

#include <SDL.h>

#include <cstdint>

// A mouse wheel event as SDL makes one: x sideways, y away from the player, both in notches, and
// the desktop's scrolling direction.
inline SDL_Event WheelEvent(int32_t x, int32_t y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.x = x;
  event.wheel.y = y;
  event.wheel.direction = direction;
  return event;
}

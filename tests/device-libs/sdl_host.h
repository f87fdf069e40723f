#pragma once

#include <SDL.h>

#include <cstdint>

#include "tests/support/virtual_gamepad.h"

// The test program as the game's host: SDL's video running on its dummy driver, as the program
// runs SDL, for as long as this object lives.
class SdlHost {
 public:
  SdlHost();
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // What the program's event loop does on each turn: SDL gathers input (gamepads among it), and
  // the queued events are taken.
  static void Pump();
  // Queues an event as SDL's own input handling does; the event watches see it at once.
  static void Push(SDL_Event event);
  // The subsystems SDL has running now.
  static uint32_t Running();
};

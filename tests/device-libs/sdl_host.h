#pragma once

#include <SDL.h>

#include <cstdint>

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

// A gamepad plugged in as long as this object lives, or until pulled out. Its buttons and sticks
// change at the next Pump.
class VirtualGamepad {
 public:
  VirtualGamepad();
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  void Press(SDL_GameControllerButton button);
  void Release(SDL_GameControllerButton button);
  void Move(SDL_GameControllerAxis axis, int16_t value);
  // Both axes of the right stick, to an angle in degrees clockwise from the right at a share of
  // full travel.
  void TurnRightStick(double degrees, double radius);
  void PullOut();

 private:
  SDL_Joystick* m_joystick = nullptr;
};

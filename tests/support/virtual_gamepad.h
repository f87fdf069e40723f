#pragma once

#include <SDL.h>

#include <cstdint>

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

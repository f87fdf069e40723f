#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "device-libs/nav/stick_dial.h"

// Turns the program's SDL events into wheel steps: mouse wheel notches, shoulder button presses
// and each gamepad's right stick turned as a dial. Keeps the right stick of every gamepad apart.
class NavigationInput {
 public:
  // The steps that this event makes, signed as in wheel_steps.h; 0 for events of no concern.
  int StepsOf(const SDL_Event& event);

 private:
  struct RightStick {
    int16_t x = 0;
    int16_t y = 0;
    StickDial dial;
  };
  int MoveRightStick(const SDL_ControllerAxisEvent& motion);

  std::map<SDL_JoystickID, RightStick> m_rightSticks;
};

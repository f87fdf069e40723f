#include "device-libs/nav/wheel_steps.h"

int MouseWheelSteps(const SDL_MouseWheelEvent& wheel) {
  // With "natural" scrolling SDL reports the wheel mirrored; the piece follows the hand.
  return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
}

int ShoulderSteps(const SDL_ControllerButtonEvent& button) {
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return +2;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return -2;
    default: return 0;
  }
}

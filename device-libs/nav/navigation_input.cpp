/*
 * Sorts SDL events by type into signed wheel steps. Only right sticks need state, which lasts from
 * a gamepad's first motion until its removal.
 */
#include "device-libs/nav/navigation_input.h"

#include "device-libs/nav/wheel_steps.h"

int NavigationInput::StepsOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEWHEEL: return MouseWheelSteps(event.wheel);
    case SDL_CONTROLLERBUTTONDOWN: return ShoulderSteps(event.cbutton);
    case SDL_CONTROLLERAXISMOTION: return MoveRightStick(event.caxis);
    case SDL_CONTROLLERDEVICEREMOVED: m_rightSticks.erase(event.cdevice.which); return 0;
    default: return 0;
  }
}

int NavigationInput::MoveRightStick(const SDL_ControllerAxisEvent& motion) {
  if (motion.axis != SDL_CONTROLLER_AXIS_RIGHTX && motion.axis != SDL_CONTROLLER_AXIS_RIGHTY) return 0;
  // An event carries one axis, so the other keeps its last value, 0 at first.
  RightStick& stick = m_rightSticks[motion.which];
  (motion.axis == SDL_CONTROLLER_AXIS_RIGHTX ? stick.x : stick.y) = motion.value;
  return stick.dial.Move(stick.x, stick.y);
}

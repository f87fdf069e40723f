#include "platform/sdl/touch_input.h"

#include <cmath>

bool TouchInput::Translate(const SDL_Event& sdlEvent, uint32_t windowId, const Scaling& scaling, NativeEvent& event) {
  if (sdlEvent.type != SDL_FINGERDOWN && sdlEvent.type != SDL_FINGERMOTION && sdlEvent.type != SDL_FINGERUP) {
    return false;
  }
  const SDL_TouchFingerEvent& finger = sdlEvent.tfinger;
  // Events that name no window (as a test or another program may push them) count as the program's.
  if (finger.windowID != windowId && finger.windowID != 0) return false;
  const Finger which{finger.touchId, finger.fingerId};
  if (sdlEvent.type == SDL_FINGERDOWN) {
    if (m_finger) return false;
    m_finger = which;
  } else if (m_finger != which) {
    return false;
  }
  event = NativeEvent{};
  switch (sdlEvent.type) {
    case SDL_FINGERDOWN: event.kind = NativeEvent::Kind::MouseDown; break;
    case SDL_FINGERMOTION: event.kind = NativeEvent::Kind::MouseMove; break;
    default:
      event.kind = NativeEvent::Kind::MouseUp;
      m_finger.reset();
      break;
  }
  // SDL gives the place as a share of the window's width and height.
  const auto windowX = static_cast<int32_t>(std::lround(finger.x * static_cast<float>(scaling.windowWidth)));
  const auto windowY = static_cast<int32_t>(std::lround(finger.y * static_cast<float>(scaling.windowHeight)));
  event.x = scaling.FrameX(windowX);
  event.y = scaling.FrameY(windowY);
  return true;
}

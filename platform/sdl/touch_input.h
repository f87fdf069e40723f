#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/win/native_screen.h"
#include "platform/win/scaling.h"

// A touchscreen as the phone's stylus: the first finger down presses, moves and lifts the
// pointer; other fingers touching at the same time, on that touch device or another, are ignored
// until it lifts. SDL numbers fingers per device, so a finger is known by its device and its number. SDL reports each
// touch a second time as mouse events, which TranslateEvent leaves out so that a touch counts once.
class TouchInput {
 public:
  // True, with a pointer event in `event`, for a finger event of the first finger on the program's
  // window; false for any other event.
  bool Translate(const SDL_Event& sdlEvent, uint32_t windowId, const Scaling& scaling, NativeEvent& event);

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    bool operator==(const Finger&) const = default;
  };
  std::optional<Finger> m_finger;
};

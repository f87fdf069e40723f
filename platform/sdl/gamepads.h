#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/win/gamepad_buttons.h"
#include "platform/win/native_screen.h"

// Every gamepad SDL's controller database knows, as a source of key events: the gamepads present
// at the start and those plugged in later are opened as SDL reports them, and closed as they are
// pulled out. SDL counts the openings of a gamepad, so a device library that opens the same
// gamepads for itself keeps them open as long as it needs, and every press is still reported
// once; this object closes only what it opened.
class Gamepads {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens the gamepad a plugging-in event reports, closes the one a pulling-out event reports.
  // True when the event was either, and so is dealt with.
  bool OpenOrClose(const SDL_Event& sdlEvent);
  // True, with a key event in `event`, for a button event of an open gamepad whose button stands
  // for a key; false for every other event.
  bool TranslateButton(const SDL_Event& sdlEvent, uint32_t now, NativeEvent& event);
  bool TakeRepeat(uint32_t now, NativeEvent& event) { return m_buttons.TakeRepeat(now, event); }
  uint32_t TimeToNextRepeat(uint32_t now) const { return m_buttons.TimeToNextRepeat(now); }

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID gamepad);

  bool m_started;
  std::vector<SDL_JoystickID> m_open;
  GamepadButtons m_buttons;
};

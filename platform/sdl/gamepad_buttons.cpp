/*
 * Turns gamepad buttons into key events and makes the repeats that a held direction needs.
 * Translate records held directions in m_held with the time their next repeat is due, TakeRepeat
 * hands out due repeats, and TimeToNextRepeat tells how long a caller may wait.
 */
#include "platform/sdl/gamepad_buttons.h"

#include <algorithm>

#include "platform/win/virtual_keys.h"

namespace {

bool IsDirection(uint8_t button) {
  return button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ||
         button == SDL_CONTROLLER_BUTTON_DPAD_UP || button == SDL_CONTROLLER_BUTTON_DPAD_DOWN;
}

// Whether `time` has come at `now`, on a clock that wraps.
bool HasCome(uint32_t time, uint32_t now) { return static_cast<int32_t>(now - time) >= 0; }

NativeEvent KeyEvent(NativeEvent::Kind kind, uint32_t key, bool repeat) {
  NativeEvent event;
  event.kind = kind;
  event.key = key;
  event.repeat = repeat;
  return event;
}

}  // namespace

uint32_t VirtualKeyOfButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_X: return VK_UP;
    case SDL_CONTROLLER_BUTTON_A: return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return VK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START: return VK_F1;
    case SDL_CONTROLLER_BUTTON_BACK: return VK_F2;
    case SDL_CONTROLLER_BUTTON_Y: return VK_PAUSE;
    default: return 0;
  }
}

bool GamepadButtons::Translate(const SDL_ControllerButtonEvent& button, uint32_t now, NativeEvent& event) {
  const uint32_t key = VirtualKeyOfButton(button.button);
  if (key == 0) return false;
  const auto same = [&](const Held& held) { return held.gamepad == button.which && held.button == button.button; };
  // Removing the entry first serves both cases: a release ends the repeats, and a second press
  // without a release cannot leave two entries.
  std::erase_if(m_held, same);
  if (button.state == SDL_PRESSED) {
    // X also gives VK_UP but is not a direction, so holding it does not repeat.
    if (IsDirection(button.button)) m_held.push_back({button.which, button.button, key, now + FirstRepeatMs});
    event = KeyEvent(NativeEvent::Kind::KeyDown, key, false);
  } else {
    event = KeyEvent(NativeEvent::Kind::KeyUp, key, false);
  }
  return true;
}

bool GamepadButtons::TakeRepeat(uint32_t now, NativeEvent& event) {
  // Each call yields at most one repeat, the first due in m_held.
  const auto due = std::ranges::find_if(m_held, [now](const Held& held) { return HasCome(held.due, now); });
  if (due == m_held.end()) return false;
  // A loop that fell behind gets one repeat, not a burst of the ones it missed.
  due->due = HasCome(due->due + RepeatMs, now) ? now + RepeatMs : due->due + RepeatMs;
  event = KeyEvent(NativeEvent::Kind::KeyDown, due->key, true);
  return true;
}

uint32_t GamepadButtons::TimeToNextRepeat(uint32_t now) const {
  uint32_t soonest = UINT32_MAX;
  // The unsigned difference survives the clock's wrap: due 5 at now 0xFFFFFFFE gives 7. With
  // nothing held the result stays UINT32_MAX.
  for (const Held& held : m_held) soonest = std::min(soonest, HasCome(held.due, now) ? 0u : held.due - now);
  return soonest;
}

void GamepadButtons::Forget(SDL_JoystickID gamepad) {
  std::erase_if(m_held, [gamepad](const Held& held) { return held.gamepad == gamepad; });
}

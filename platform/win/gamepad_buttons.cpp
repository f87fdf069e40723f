/*
 * Turns gamepad button changes into key events and makes the repeats of held directions. Translate
 * records a pressed direction in m_held with the time of its first repeat, TimeToNextRepeat tells
 * how long a wait may last, and TakeRepeat hands out what has come due. No clock is read here, so
 * every `now` must come from the same millisecond clock.
 */
#include "platform/win/gamepad_buttons.h"

#include <algorithm>

#include "platform/win/virtual_keys.h"

namespace {

bool IsDirection(GamepadButton button) {
  return button == GamepadButton::DpadLeft || button == GamepadButton::DpadRight || button == GamepadButton::DpadUp ||
         button == GamepadButton::DpadDown;
}

// Whether `time` has come at `now`, on a clock that wraps.
bool HasCome(uint32_t time, uint32_t now) { return static_cast<int32_t>(now - time) >= 0; }

NativeEvent KeyEvent(NativeEvent::Kind kind, GamepadButton button, uint32_t key, bool repeat) {
  NativeEvent event;
  event.kind = kind;
  event.key = key;
  event.repeat = repeat;
  event.padButton = static_cast<int32_t>(button);
  return event;
}

}  // namespace

uint32_t VirtualKeyOfButton(GamepadButton button) {
  switch (button) {
    case GamepadButton::DpadLeft: return VK_LEFT;
    case GamepadButton::DpadRight: return VK_RIGHT;
    case GamepadButton::DpadDown: return VK_DOWN;
    case GamepadButton::DpadUp:
    // X gives the same key as up but does not repeat, since IsDirection looks at the button and
    // not at the key.
    case GamepadButton::X: return VK_UP;
    case GamepadButton::A: return VK_RETURN;
    case GamepadButton::B: return VK_ESCAPE;
    case GamepadButton::Start: return VK_F1;
    case GamepadButton::Back: return VK_F2;
    case GamepadButton::Y: return VK_PAUSE;
    default: return 0;
  }
}

bool GamepadButtons::Translate(int32_t gamepad, GamepadButton button, bool pressed, uint32_t now, NativeEvent& event) {
  const uint32_t key = VirtualKeyOfButton(button);
  if (key == 0) return false;
  const auto same = [&](const Held& held) { return held.gamepad == gamepad && held.button == button; };
  // Dropping the old entry first means a second press without a release restarts the delay instead
  // of repeating twice as often.
  std::erase_if(m_held, same);
  if (pressed) {
    if (IsDirection(button)) m_held.push_back({gamepad, button, key, now + FirstRepeatMs});
    event = KeyEvent(NativeEvent::Kind::KeyDown, button, key, false);
  } else {
    event = KeyEvent(NativeEvent::Kind::KeyUp, button, key, false);
  }
  return true;
}

bool GamepadButtons::TakeRepeat(uint32_t now, NativeEvent& event) {
  // Takes the first due entry in list order, one per call. Its next time always lands after `now`:
  // due at 1000, it moves to 1050 when taken at 1020, but to 1120 when taken at 1070.
  const auto due =
      std::find_if(m_held.begin(), m_held.end(), [now](const Held& held) { return HasCome(held.due, now); });
  if (due == m_held.end()) return false;
  // A loop that fell behind gets one repeat, not a burst of the ones it missed.
  due->due = HasCome(due->due + RepeatMs, now) ? now + RepeatMs : due->due + RepeatMs;
  event = KeyEvent(NativeEvent::Kind::KeyDown, due->button, due->key, true);
  return true;
}

uint32_t GamepadButtons::TimeToNextRepeat(uint32_t now) const {
  uint32_t soonest = UINT32_MAX;
  // An overdue entry must count as 0, because the unsigned subtraction would wrap to a huge wait.
  for (const Held& held : m_held) soonest = std::min(soonest, HasCome(held.due, now) ? 0u : held.due - now);
  return soonest;
}

void GamepadButtons::Forget(int32_t gamepad) {
  std::erase_if(m_held, [gamepad](const Held& held) { return held.gamepad == gamepad; });
}

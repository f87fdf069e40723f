/*
 * Collects the gamepad buttons standing for a key and matches key messages against the list for
 * their source.
 */
#include "platform/fw/key_presses.h"

#include <algorithm>

#include "platform/win/gamepad_buttons.h"
#include "platform/win/window_messages.h"

KeyPresses KeyPresses::OfKey(uint32_t key) {
  KeyPresses presses{{key}, {}};
  for (int32_t button = 0; button <= static_cast<int32_t>(GamepadButton::DpadRight); ++button) {
    if (VirtualKeyOfButton(static_cast<GamepadButton>(button)) == key) presses.padButtons.push_back(button);
  }
  return presses;
}

bool KeyPresses::Match(const MSG& msg) const {
  const int32_t button = PadButtonOfKey(msg.lParam);
  // A button's message is decided here, so its wParam is never compared with the keyboard keys.
  if (button >= 0) return std::find(padButtons.begin(), padButtons.end(), button) != padButtons.end();
  return std::find(keys.begin(), keys.end(), static_cast<uint32_t>(msg.wParam)) != keys.end();
}

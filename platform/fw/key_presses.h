#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/message_queue.h"

// What presses one of the framework's own keys (a soft key, the key that closes a menu): keys of
// the keyboard and buttons of a gamepad, each matched only from where it comes, so that a key given
// to one command on the keyboard and a button given to another on the gamepad never meet.
struct KeyPresses {
  std::vector<uint32_t> keys;       // virtual-key codes of the keyboard
  std::vector<int32_t> padButtons;  // GamepadButton numbers

  // A key of the keyboard and every gamepad button that stands for it (VirtualKeyOfButton).
  static KeyPresses OfKey(uint32_t key);
  // Whether a key message is a press of one of them.
  bool Match(const MSG& msg) const;
};

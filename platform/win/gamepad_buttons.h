#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/native_screen.h"

// A gamepad's buttons, numbered as SDL's game controllers number them, whatever reads the gamepad.
enum class GamepadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// A gamepad's buttons as the keys of the phone's d-pad and soft keys, so that everything that
// answers a key answers the button alike: the dialogs and menus by the key it stands for, the
// game's commands by the button itself, which each key event carries (padButton). D-pad
// directions held down repeat as a held key does: the first repeat after FirstRepeatMs, then one
// every RepeatMs. Every gamepad is kept apart, so two players' pads never stop or start each
// other's repeats.
class GamepadButtons {
 public:
  static constexpr uint32_t FirstRepeatMs = 250;
  static constexpr uint32_t RepeatMs = 50;

  // The button of `gamepad` pressed or released at `now` (milliseconds of the program's clock).
  // True, with the key event in `event`, for a button that stands for a key; false for any other.
  bool Translate(int32_t gamepad, GamepadButton button, bool pressed, uint32_t now, NativeEvent& event);
  // A repeat due at `now`, as a key-down marked as a repeat; false when none is due.
  bool TakeRepeat(uint32_t now, NativeEvent& event);
  // Milliseconds from `now` to the next repeat (0 when one is due); UINT32_MAX when nothing repeats.
  uint32_t TimeToNextRepeat(uint32_t now) const;
  // The gamepad was pulled out: what it held repeats no more.
  void Forget(int32_t gamepad);

 private:
  struct Held {
    int32_t gamepad;
    GamepadButton button;
    uint32_t key;
    uint32_t due;  // the clock's time of the next repeat
  };
  std::vector<Held> m_held;
};

// The virtual-key code a gamepad button stands for (in the dialogs and menus, which a gamepad steers
// as the d-pad and its Enter do); 0 for buttons that stand for none, and give no key events.
uint32_t VirtualKeyOfButton(GamepadButton button);

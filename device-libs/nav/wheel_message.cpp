#include "device-libs/nav/wheel_message.h"

// Only the sign counts: -2 gives 0x101, as -1 does.
uintptr_t NavWheelWParam(int direction) {
  constexpr uintptr_t oneStep = 1;
  constexpr uintptr_t counterClockwise = 0x100;
  return direction < 0 ? (oneStep | counterClockwise) : oneStep;
}

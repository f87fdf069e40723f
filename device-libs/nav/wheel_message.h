#pragma once

#include <cstdint>

// The wParam of the WM_NAVWHEEL that carries one wheel step (+1 clockwise, -1 counter-clockwise):
// a count of 1, and bit 0x100 for a step counter-clockwise.
uintptr_t NavWheelWParam(int direction);

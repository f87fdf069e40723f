#pragma once

#include <cstdint>

// The navigation wheel's accumulated turn. The application object owns it for the whole run; the
// wheel callback adds to it and the tick hands it to the game.
struct WheelState {
  int32_t m_nWheelAngle = 0;    // degrees, -180..180
  int32_t m_bWheelRestart = 0;  // the angle was handed over; the next step starts from 0
};

// The wheel callback: one wheel step, 30 degrees in the sign of direction. Count and elapsed time
// are not used.
void NavWheelCallback(WheelState& wheel, int32_t direction, uint32_t count, uint32_t elapsedMs);

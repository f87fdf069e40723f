/*
 * Accumulates wheel steps into an angle that stops at half a turn either way.
 */
#include "game/wheel.h"

#include <algorithm>

void NavWheelCallback(WheelState& wheel, int32_t direction, uint32_t /*count*/, uint32_t /*elapsedMs*/) {
  int32_t angle = wheel.m_nWheelAngle;
  // Uses up the restart mark: a leftover 90 then steps to 30, not 120.
  if (wheel.m_bWheelRestart) {
    wheel.m_bWheelRestart = 0;
    angle = 0;
  }
  angle += direction > 0 ? 30 : -30;
  wheel.m_nWheelAngle = std::clamp(angle, -180, 180);
}

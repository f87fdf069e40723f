#include "device-libs/nav/stick_dial.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double FullTravel = 32767.0;

// The difference of two angles brought into (-180, 180], so that a turn across the left of the
// dial, where atan2 jumps from 180 to -180, counts as the small turn it is.
double AngleBetween(double from, double to) {
  double difference = std::remainder(to - from, 360.0);
  if (difference == -180.0) difference = 180.0;
  return difference;
}

}  // namespace

int StickDial::Move(int16_t x, int16_t y) {
  const double radius = std::hypot(double(x), double(y)) / FullTravel;
  // With y downwards, atan2 grows clockwise as seen on the gamepad.
  const double angle = std::atan2(double(y), double(x)) * 180.0 / std::numbers::pi;
  if (!m_held) {
    if (radius < HoldRadius) return 0;
    m_held = true;
    m_stepAngle = angle;
    return 0;
  }
  if (radius < ReleaseRadius) {
    m_held = false;
    return 0;
  }
  const int steps = static_cast<int>(std::trunc(AngleBetween(m_stepAngle, angle) / StepDegrees));
  m_stepAngle = std::remainder(m_stepAngle + steps * StepDegrees, 360.0);
  return steps;
}

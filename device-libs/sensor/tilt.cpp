/*
 * Turns a gamepad's acceleration, the device's gravity or a stick position into the same pair of
 * 16-bit readings. ChooseTilt tries the sources in order and takes the first that gives a tilt.
 * Both motion sources go through Length, which refuses a vector too short to have a direction,
 * then through the angle below the horizontal, scaled and rounded. Nothing is remembered between
 * calls.
 */
#include "device-libs/sensor/tilt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double ReadingPerDegree = 10.0;
constexpr double ReadingPerStickTravel = 100.0 / 0.30;
constexpr double StickFullTravel = 32767.0;

// How far, in degrees, the direction `axis` (a unit vector) points below the horizontal, given
// where gravity points.
double DegreesBelowHorizontal(const Vector3& gravity, double length, const Vector3& axis) {
  // Dividing by the length leaves the sine of the angle, so only the direction of gravity counts,
  // not its strength or unit.
  const double along = (gravity.x * axis.x + gravity.y * axis.y + gravity.z * axis.z) / length;
  // Rounding can carry the quotient just past 1, where asin would give NaN.
  return std::asin(std::clamp(along, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

int16_t Reading(double value) { return static_cast<int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0))); }

std::optional<double> Length(const Vector3& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > 1e-9)) return std::nullopt;  // also refuses NaN
  return length;
}

}  // namespace

std::optional<Tilt> TiltFromGamepadMotion(const Vector3& acceleration) {
  const std::optional<double> length = Length(acceleration);
  if (!length) return std::nullopt;
  // At rest the sensor measures the push upwards, so gravity is its opposite. An acceleration of
  // (-4.905, 8.496, 0) gives x = 4.905 of 9.81, a sine of 0.5, 30 degrees and a reading of 300.
  const Vector3 gravity{-acceleration.x, -acceleration.y, -acceleration.z};
  const int16_t roll = Reading(DegreesBelowHorizontal(gravity, *length, {1, 0, 0}) * ReadingPerDegree);
  return Tilt{TiltSource::GamepadMotion, roll, roll};
}

std::optional<Tilt> TiltFromDeviceGravity(const Vector3& gravity) {
  const std::optional<double> length = Length(gravity);
  if (!length) return std::nullopt;
  // Upright, the screen's right is the device's x; turned a quarter with its top to the left, the
  // screen's right is the device's bottom.
  return Tilt{TiltSource::Accelerometer,
              Reading(DegreesBelowHorizontal(gravity, *length, {1, 0, 0}) * ReadingPerDegree),
              Reading(DegreesBelowHorizontal(gravity, *length, {0, -1, 0}) * ReadingPerDegree)};
}

Tilt TiltFromStick(int16_t x) {
  // Raising -32768 to -32767 makes both ends equal in size: full travel reads 333 or -333.
  const double travel = std::max(double(x), -StickFullTravel) / StickFullTravel;
  const int16_t reading = Reading(travel * ReadingPerStickTravel);
  return Tilt{TiltSource::GamepadStick, reading, reading};
}

Tilt ChooseTilt(const std::optional<Vector3>& gamepadAcceleration, const std::optional<Vector3>& deviceGravity,
                const std::optional<int16_t>& stickX) {
  // A vector without a usable length gives no tilt, and the next source is tried.
  if (gamepadAcceleration) {
    if (std::optional<Tilt> tilt = TiltFromGamepadMotion(*gamepadAcceleration)) return *tilt;
  }
  if (deviceGravity) {
    if (std::optional<Tilt> tilt = TiltFromDeviceGravity(*deviceGravity)) return *tilt;
  }
  if (stickX) return TiltFromStick(*stickX);
  return Tilt{};
}

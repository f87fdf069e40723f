#pragma once

#include <cstdint>
#include <optional>

#include "device-libs/sensor/vector3.h"

// Where a tilt reading came from. The library writes it into the first of the sample's 16 bytes
// of its own, so that one can see which source was used.
enum class TiltSource : uint8_t {
  None = 0,
  GamepadMotion = 1,  // a gamepad's accelerometer
  Accelerometer = 2,  // the device's own accelerometer (Linux IIO)
  GamepadStick = 3,   // a gamepad's left stick
};

// The two readings of a sample. Each 10 degrees of tilt, or 30% of the stick's travel, is 100,
// one level of the game; positive when the right side is down, or the stick is to the right.
struct Tilt {
  TiltSource source = TiltSource::None;
  int16_t portrait = 0;   // the device held upright
  int16_t landscape = 0;  // the device turned a quarter, its top to the left
  bool operator==(const Tilt&) const = default;
};

// A gamepad's accelerometer as SDL reports it (m/s², x to the right, y up out of its face, z
// towards the player; at rest it measures the floor pushing up). A gamepad has no portrait or
// landscape: both readings are its roll. Nothing while it measures no force at all.
std::optional<Tilt> TiltFromGamepadMotion(const Vector3& acceleration);

// The device's gravity vector in its own frame (x to the right of the screen, y to its top, z out
// of it; pointing down, so that the device held upright reads y < 0), as Linux desktops read IIO
// accelerometers once the mount matrix is applied. Nothing while it measures no force at all.
std::optional<Tilt> TiltFromDeviceGravity(const Vector3& gravity);

// A gamepad's left stick, SDL's axis value; both readings the same.
Tilt TiltFromStick(int16_t x);

// The best source present: a gamepad's accelerometer, then the device's, then a gamepad's left
// stick; with none of them, both readings 0.
Tilt ChooseTilt(const std::optional<Vector3>& gamepadAcceleration, const std::optional<Vector3>& deviceGravity,
                const std::optional<int16_t>& stickX);

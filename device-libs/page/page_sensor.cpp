// The sensor library as linked into the browser build: tilt from the page's device orientation
// (a phone's or tablet's own sensor, as the browser reports it), at the desktop library's levels.
// Sensor 1 always opens, as on the desktop. Results: 1 for done, 0 for refused.
#include <cmath>
#include <numbers>
#include <optional>

#include "device-libs/common/zev_exports.h"
#include "device-libs/sensor/sensor_sample.h"
#include "device-libs/sensor/tilt.h"

namespace {

constexpr uint32_t TiltSensor = 1;
constexpr double StandardGravity = 9.80665;

std::optional<Vector3> g_gravity;  // the last orientation the page reported, as the gravity it implies
std::optional<int16_t> g_stickX;   // a gamepad's left stick, across, when the page has seen one
uint32_t g_handle = 0;             // of the open sensor, 0 while closed
uint32_t g_lastHandle = 0;         // each opening gets a new one, so that a stale handle reads nothing

}  // namespace

uint32_t ZEVSensorOpen(uint32_t sensor) {
  if (sensor != TiltSensor) return 0;
  if (g_handle == 0) {
    g_handle = NextSensorHandle(g_lastHandle);
  }
  return g_handle;
}

uint32_t ZEVSensorGetDataOutput(uint32_t handle, SensorSample* sample) {
  if (sample == nullptr) return 0;
  if (g_handle == 0 || handle != g_handle) {
    FillSample(*sample, Tilt{});
    return 0;
  }
  // The device's own tilt first, then a gamepad's left stick, as the desktop library chooses.
  FillSample(*sample, ChooseTilt(std::nullopt, g_gravity, g_stickX));
  return 1;
}

uint32_t ZEVSensorClose(uint32_t handle) {
  if (g_handle == 0 || handle != g_handle) return 0;
  g_handle = 0;
  return 1;
}

// Called by the page (page.js) for a gamepad's left stick across, in SDL's units (-32768 to 32767).
extern "C" void dropwheel_page_left_stick(int x) { g_stickX = static_cast<int16_t>(x); }

// Called by the page (page.js) for each device orientation: beta, the turn about the screen's
// left-to-right axis, and gamma, about its bottom-to-top axis, in degrees (the browser's
// DeviceOrientationEvent), and the screen's turn from the device's natural orientation
// (screen.orientation.angle: 0 upright, 90 lying with its top to the left, 180, 270 lying with its
// top to the right). The gravity they imply in the device's own frame (x to the right of the
// screen, y to its top, z out of it) is what the desktop library reads from an accelerometer; the
// game reads it upright or with the top to the left, so a screen turned the other way round (180,
// 270) is read turned half round, and the piece still follows the side that goes down.
extern "C" void dropwheel_page_orientation(double beta, double gamma, int screenAngle) {
  constexpr double radians = std::numbers::pi / 180.0;
  const double b = beta * radians;
  const double g = gamma * radians;
  const double turn = ((screenAngle % 360) + 360) % 360 >= 180 ? -1.0 : 1.0;
  g_gravity = Vector3{turn * StandardGravity * std::sin(g) * std::cos(b), turn * -StandardGravity * std::sin(b),
                      -StandardGravity * std::cos(b) * std::cos(g)};
}

// The sensor library, libZEVSensorSDK.so. Sensor 1 is the tilt of the device or of a gamepad; it
// always opens, so that the program's wheel, which it uses only when tilt is open too, works on
// every desktop. Results: 1 for done, 0 for refused.
#include <memory>

#include "device-libs/common/zev_exports.h"
#include "device-libs/sensor/sensor_sample.h"
#include "device-libs/sensor/sensor_session.h"

namespace {

constexpr uint32_t TiltSensor = 1;

// Also ended when the library is unloaded without ZEVSensorClose, so that no reading thread or
// event watch outlives the code it runs.
std::unique_ptr<SensorSession> g_session;
uint32_t g_handle = 0;      // of the open session, 0 while closed
uint32_t g_lastHandle = 0;  // each opening gets a new one, so that a stale handle reads nothing

}  // namespace

uint32_t ZEVSensorOpen(uint32_t sensor) {
  if (sensor != TiltSensor) return 0;
  if (!g_session) {
    g_session = std::make_unique<SensorSession>();
    g_handle = NextSensorHandle(g_lastHandle);
  }
  return g_handle;
}

uint32_t ZEVSensorGetDataOutput(uint32_t handle, SensorSample* sample) {
  if (sample == nullptr) return 0;
  if (!g_session || handle != g_handle) {
    FillSample(*sample, Tilt{});
    return 0;
  }
  FillSample(*sample, g_session->Read());
  return 1;
}

uint32_t ZEVSensorClose(uint32_t handle) {
  if (!g_session || handle != g_handle) return 0;
  g_session.reset();
  g_handle = 0;
  return 1;
}

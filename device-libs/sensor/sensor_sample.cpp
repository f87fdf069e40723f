/*
 * Packs a tilt into the sample that callers receive and counts out handles from a counter the
 * caller keeps.
 */
#include "device-libs/sensor/sensor_sample.h"

#include <cstring>

void FillSample(SensorSample& sample, const Tilt& tilt) {
  std::memset(&sample, 0, sizeof sample);
  sample.portraitTilt = tilt.portrait;
  sample.landscapeTilt = tilt.landscape;
  sample.reserved[0] = static_cast<uint8_t>(tilt.source);
}

uint32_t NextSensorHandle(uint32_t& lastHandle) {
  // After 0xFFFFFFFF the first increment gives 0, and the second moves on to 1.
  if (++lastHandle == 0) ++lastHandle;
  return lastHandle;
}

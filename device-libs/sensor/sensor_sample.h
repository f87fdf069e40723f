#pragma once

#include <cstdint>

#include "device-libs/common/zev_exports.h"
#include "device-libs/sensor/tilt.h"

// What both builds of the sensor library share: the sample they hand out, and their handles.

// The sample of a tilt: its two readings, and its source in the first byte of the library's own.
void FillSample(SensorSample& sample, const Tilt& tilt);

// The handle of a new opening: one more than the last, never 0 (which means not open), even once
// the count wraps.
uint32_t NextSensorHandle(uint32_t& lastHandle);

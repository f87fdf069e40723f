/* A stand-in sensor library. Built in several variants: complete, with one of its three functions
 * left out (WITHOUT_OPEN, WITHOUT_CLOSE, WITHOUT_DATA), or with an open that fails (OPEN_FAILS). */
#include <string.h>

#include "device/zev.h"
#include "fake_device_values.h"
#include "record_device_call.h"

#ifndef WITHOUT_OPEN
uint32_t ZEVSensorOpen(uint32_t sensor) {
  RecordDeviceCall("ZEVSensorOpen", sensor, 0);
#ifdef OPEN_FAILS
  return 0;
#else
  return FAKE_SENSOR_HANDLE;
#endif
}
#endif

#ifndef WITHOUT_DATA
uint32_t ZEVSensorGetDataOutput(uint32_t handle, SensorSample* sample) {
  RecordDeviceCall("ZEVSensorGetDataOutput", handle, (uintptr_t)sample);
  sample->portraitTilt = FAKE_PORTRAIT_TILT;
  sample->landscapeTilt = FAKE_LANDSCAPE_TILT;
  memset(sample->reserved, FAKE_RESERVED_BYTE, sizeof sample->reserved);
  return FAKE_READ_RESULT;
}
#endif

#ifndef WITHOUT_CLOSE
uint32_t ZEVSensorClose(uint32_t handle) {
  RecordDeviceCall("ZEVSensorClose", handle, 0);
  return 0;
}
#endif

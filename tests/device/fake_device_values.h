/* What the stand-in device libraries answer, known to the tests as well. */
#ifndef DROPWHEEL_TESTS_FAKE_DEVICE_VALUES_H
#define DROPWHEEL_TESTS_FAKE_DEVICE_VALUES_H

#define FAKE_SENSOR_HANDLE 0x7E57u
#define FAKE_PORTRAIT_TILT (-250)
#define FAKE_LANDSCAPE_TILT 130
#define FAKE_RESERVED_BYTE 0xAB
#define FAKE_READ_RESULT 0x5Au
#define FAKE_TURN_LPARAM 0x77

#endif

/* Exported by the device test program: the stand-in device libraries note every call they get
 * here, in one log shared by both, so that a test sees the calls of both libraries in order. */
#ifndef DROPWHEEL_TESTS_RECORD_DEVICE_CALL_H
#define DROPWHEEL_TESTS_RECORD_DEVICE_CALL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A function of one argument passes 0 as the second. */
void RecordDeviceCall(const char* function, uintptr_t first, uintptr_t second);

#ifdef __cplusplus
}
#endif

#endif

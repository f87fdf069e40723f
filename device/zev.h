/* The C interface of the two optional device libraries: the sensor library (libZEVSensorSDK.so)
 * and the navigation library (libZEVAPI.so), and the one function of the program that they call.
 * Plain C, so that a library may be written in C or C++. */
#ifndef DROPWHEEL_DEVICE_ZEV_H
#define DROPWHEEL_DEVICE_ZEV_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The program's opaque window handle (the same type as the window layer's HWND). */
typedef struct HWND__* HWND;

/* The wheel message, posted by the navigation library to the window given to ZEVNavOpen.
 * wParam bits 0-7: the count; bit 8 (0x100): the direction, clear +1, set -1. lParam is free. */
#define WM_NAVWHEEL 1224

/* One reading of the tilt sensor, 20 bytes. */
typedef struct SensorSample {
  int16_t portraitTilt;  /* the reading used while the screen is taller than wide */
  int16_t landscapeTilt; /* the reading used while the screen is wider than tall */
  /* The library's own. Our libraries say in the first byte which source they read, 0 for none
   * (both readings then 0); the program reads that byte alone, to know that it need not wake
   * for readings that will stay level. */
  uint8_t reserved[16];
} SensorSample;

#ifdef __cplusplus
#define ZEV_STATIC_ASSERT static_assert
#else
#define ZEV_STATIC_ASSERT _Static_assert
#endif
ZEV_STATIC_ASSERT(sizeof(SensorSample) == 20, "SensorSample is 20 bytes");
ZEV_STATIC_ASSERT(offsetof(SensorSample, portraitTilt) == 0, "portraitTilt at offset 0");
ZEV_STATIC_ASSERT(offsetof(SensorSample, landscapeTilt) == 2, "landscapeTilt at offset 2");
#undef ZEV_STATIC_ASSERT

/* The sensor library. Open returns a nonzero handle when the sensor is open, 0 otherwise. */
uint32_t ZEVSensorOpen(uint32_t sensor);
uint32_t ZEVSensorGetDataOutput(uint32_t handle, SensorSample* sample);
uint32_t ZEVSensorClose(uint32_t handle);

/* The navigation library. After ZEVNavOpen(window, 1) wheel turns arrive at window as
 * WM_NAVWHEEL, until ZEVNavClose. */
uint32_t ZEVNavOpen(HWND window, uint32_t mode);
uint32_t ZEVNavSetMode(HWND window, uint32_t mode);
uint32_t ZEVNavClose(uint32_t mode);

/* Exported by the program: queues a message for the window's thread; may be called from any
 * thread. Nonzero when the message was queued. */
int PostMessageW(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);

typedef uint32_t (*PFN_ZEVSensorOpen)(uint32_t sensor);
typedef uint32_t (*PFN_ZEVSensorGetDataOutput)(uint32_t handle, SensorSample* sample);
typedef uint32_t (*PFN_ZEVSensorClose)(uint32_t handle);
typedef uint32_t (*PFN_ZEVNavOpen)(HWND window, uint32_t mode);
typedef uint32_t (*PFN_ZEVNavSetMode)(HWND window, uint32_t mode);
typedef uint32_t (*PFN_ZEVNavClose)(uint32_t mode);
typedef int (*PFN_PostMessageW)(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);

#ifdef __cplusplus
}
#endif

#endif

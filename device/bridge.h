#pragma once

#include <cstdint>

#include "device/zev.h"
#include "platform/win/win_types.h"

// The library named the source of the reading (its first byte of its own, see zev.h); a reading
// without one is level, and so are the ones after it until a source is plugged in.
inline bool NamesTiltSource(const SensorSample& sample) { return sample.reserved[0] != 0; }

// The commands of CDeviceBridge::DoCommand.
inline constexpr int32_t BRIDGE_OPEN_TILT = 1;
inline constexpr int32_t BRIDGE_HOOK_WHEEL = 5;

// Called once for every wheel message: direction +1 or -1, count 0..255, and the milliseconds
// since the previous wheel message.
using WheelCallback = void (*)(int32_t direction, uint32_t count, uint32_t elapsedMs);

// The wheel hook's state. A window procedure gets no object pointer, so it lives outside the
// bridge, which starts it afresh when it is made (one bridge per run of the program); it is
// touched only on the thread that owns the hooked window.
extern WheelCallback g_pfnWheelCallback;
extern WNDPROC g_pfnPrevWndProc;
extern uint32_t g_dwLastWheelTick;  // tick count at the last wheel message; 0 at the start of a run

// The only part of the program that knows the two optional device libraries: it loads them when
// constructed, opens the tilt sensor and hooks the wheel on a window when asked, fills tilt
// samples, and closes and frees everything when destroyed. What is missing is recorded in the
// fields and never stops the game. The view reads m_hTilt and m_hookResult directly.
class CDeviceBridge {
 public:
  CDeviceBridge();
  ~CDeviceBridge();
  CDeviceBridge(const CDeviceBridge&) = delete;
  CDeviceBridge& operator=(const CDeviceBridge&) = delete;

  // BRIDGE_OPEN_TILT (arguments unused): opens the sensor; the result is m_hTilt.
  // BRIDGE_HOOK_WHEEL (window, callback): hooks the wheel; the result is m_hookResult.
  // Any other code does nothing and yields 0.
  LONG_PTR DoCommand(int32_t code, HWND hWnd, WheelCallback pfnCallback);
  // With the sensor open, whatever the library's read returns; otherwise 0, leaving *pSample as
  // it was.
  uint32_t ReadSensor(SensorSample* pSample);
  void CloseAll();

  // Sits in front of the hooked window's own procedure: reports each wheel message to the
  // callback, then hands every message on unchanged and returns the previous procedure's result.
  static LRESULT WheelWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  HMODULE m_hSensorLib;
  HMODULE m_hNavLib;
  int32_t m_bSensorAvailable;
  int32_t m_bNavAvailable;
  PFN_ZEVSensorOpen m_pfnSensorOpen;
  PFN_ZEVSensorClose m_pfnSensorClose;
  PFN_ZEVSensorGetDataOutput m_pfnSensorGetDataOutput;
  PFN_ZEVNavOpen m_pfnNavOpen;
  PFN_ZEVNavSetMode m_pfnNavSetMode;
  PFN_ZEVNavClose m_pfnNavClose;
  HWND m_hHookedWnd;
  uint32_t m_hTilt;
  // The hooked window's previous procedure; 0 when no hook is in place. Pointer-wide, so that a
  // procedure's address is never cut to a value that reads as 0.
  LONG_PTR m_hookResult;

 private:
  // -1 when the window procedure was not replaced; otherwise the OR of the two mode results.
  int32_t InstallWheelHook(HWND hWnd, WheelCallback pfnCallback);
  void RemoveWheelHook();
};

/*
 * Loads two optional device libraries at run time, takes their functions by name, and passes tilt
 * readings and wheel turns on to the program. DoCommand opens the sensor or puts WheelWndProc in
 * front of a window's own procedure; ReadSensor then works from the handle that opening left. The
 * hook's state sits in globals because WheelWndProc is static. CloseAll undoes both and must run
 * before the libraries are freed, since it calls into them.
 */
#include "device/bridge.h"

#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "platform/win/tick_count.h"
#include "platform/win/window.h"

WheelCallback g_pfnWheelCallback = nullptr;
WNDPROC g_pfnPrevWndProc = nullptr;
uint32_t g_dwLastWheelTick = 0;

namespace {

template <typename Entry>
Entry Find(HMODULE module, const wchar_t* name) {
  return reinterpret_cast<Entry>(GetProcAddressW(module, name));
}

// Clears the flag and the handle along with the library: the function pointers taken from it no
// longer lead to loaded code, and a second call finds nothing to free.
void Free(HMODULE& module, int32_t& available) {
  if (!module) return;
  FreeLibrary(module);
  available = 0;
  module = nullptr;
}

}  // namespace

// The hook's values are the bridge's: a program's bridge starts them as the program starts.
CDeviceBridge::CDeviceBridge() {
  g_pfnWheelCallback = nullptr;
  g_pfnPrevWndProc = nullptr;
  g_dwLastWheelTick = 0;

  m_hHookedWnd = nullptr;
  m_hTilt = 0;
  m_hookResult = 0;
  m_pfnSensorOpen = nullptr;
  m_pfnSensorClose = nullptr;
  m_pfnSensorGetDataOutput = nullptr;
  m_pfnNavOpen = nullptr;
  m_pfnNavSetMode = nullptr;
  m_pfnNavClose = nullptr;

  m_hSensorLib = LoadLibraryW(L"ZEVSensorSDK");
  m_hNavLib = LoadLibraryW(L"ZEVAPI");

  m_bSensorAvailable = 0;
  if (m_hSensorLib) {
    m_pfnSensorOpen = Find<PFN_ZEVSensorOpen>(m_hSensorLib, L"ZEVSensorOpen");
    m_pfnSensorClose = Find<PFN_ZEVSensorClose>(m_hSensorLib, L"ZEVSensorClose");
    m_pfnSensorGetDataOutput = Find<PFN_ZEVSensorGetDataOutput>(m_hSensorLib, L"ZEVSensorGetDataOutput");
    // All or nothing: with two of the three functions found this is 0, so one flag guards the
    // later calls through these pointers.
    m_bSensorAvailable = m_pfnSensorOpen && m_pfnSensorClose && m_pfnSensorGetDataOutput;
  }
  m_bNavAvailable = 0;
  if (m_hNavLib) {
    m_pfnNavOpen = Find<PFN_ZEVNavOpen>(m_hNavLib, L"ZEVNavOpen");
    m_pfnNavSetMode = Find<PFN_ZEVNavSetMode>(m_hNavLib, L"ZEVNavSetMode");
    m_pfnNavClose = Find<PFN_ZEVNavClose>(m_hNavLib, L"ZEVNavClose");
    m_bNavAvailable = m_pfnNavOpen && m_pfnNavSetMode && m_pfnNavClose;
  }
}

// A library that loaded but lacked a function stays loaded until here.
CDeviceBridge::~CDeviceBridge() {
  CloseAll();
  Free(m_hSensorLib, m_bSensorAvailable);
  Free(m_hNavLib, m_bNavAvailable);
}

LONG_PTR CDeviceBridge::DoCommand(int32_t code, HWND hWnd, WheelCallback pfnCallback) {
  switch (code) {
    case BRIDGE_OPEN_TILT: m_hTilt = m_bSensorAvailable ? m_pfnSensorOpen(1) : 0; return m_hTilt;
    case BRIDGE_HOOK_WHEEL:
      if (hWnd && pfnCallback) {
        InstallWheelHook(hWnd, pfnCallback);
        // InstallWheelHook's own result is not used: after a failure it leaves g_pfnPrevWndProc
        // null, which reads here as 0.
        m_hookResult = reinterpret_cast<LONG_PTR>(g_pfnPrevWndProc);
      } else {
        m_hookResult = 0;
      }
      return m_hookResult;
    default: return 0;
  }
}

uint32_t CDeviceBridge::ReadSensor(SensorSample* pSample) {
  if (m_hTilt == 0) return 0;
  return m_pfnSensorGetDataOutput(m_hTilt, pSample);
}

int32_t CDeviceBridge::InstallWheelHook(HWND hWnd, WheelCallback pfnCallback) {
  m_hHookedWnd = hWnd;
  // Only the last-error value tells a failure: a previous procedure may be null.
  SetLastError(0);
  g_pfnPrevWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongW(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CDeviceBridge::WheelWndProc)));
  if (GetLastError() != 0) {
    g_pfnWheelCallback = nullptr;
    g_pfnPrevWndProc = nullptr;
    m_hHookedWnd = nullptr;
    return -1;
  }
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  // Until this is set WheelWndProc only passes messages on, so nothing is reported while the hook
  // is being put in place.
  g_pfnWheelCallback = pfnCallback;
  if (!m_bNavAvailable) return 0;
  m_pfnNavOpen(hWnd, 1);
  const uint32_t mode4 = m_pfnNavSetMode(hWnd, 4);
  const uint32_t mode5 = m_pfnNavSetMode(hWnd, 5);
  return static_cast<int32_t>(mode4 | mode5);
}

// The hooked window may be gone by now (at process exit it is): putting its procedure back then
// fails, and that failure does not matter.
void CDeviceBridge::RemoveWheelHook() {
  if (g_pfnPrevWndProc) {
    if (!m_hHookedWnd) return;
    // Restored before g_pfnPrevWndProc is cleared, as WheelWndProc hands every message to that
    // pointer.
    SetWindowLongW(m_hHookedWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnPrevWndProc));
    g_pfnPrevWndProc = nullptr;
  }
  if (!m_hHookedWnd) return;
  if (m_bNavAvailable) m_pfnNavClose(1);
  m_hHookedWnd = nullptr;
  g_pfnWheelCallback = nullptr;
}

void CDeviceBridge::CloseAll() {
  if (m_hTilt != 0) {
    m_pfnSensorClose(m_hTilt);
    m_hTilt = 0;
  }
  if (m_hookResult != 0) {
    RemoveWheelHook();
    m_hookResult = 0;
  }
}

LRESULT CDeviceBridge::WheelWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_NAVWHEEL) {
    const uint32_t now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32. The first message of a run is measured from 0.
    const uint32_t elapsed = now - g_dwLastWheelTick;
    g_dwLastWheelTick = now;
    if (g_pfnWheelCallback) {
      // A wParam of 0x103 gives direction -1 and count 3.
      const int32_t direction = (wParam & 0x100) ? -1 : 1;
      g_pfnWheelCallback(direction, static_cast<uint32_t>(wParam & 0xFF), elapsed);
    }
  }
  return CallWindowProcW(g_pfnPrevWndProc, hWnd, uMsg, wParam, lParam);
}

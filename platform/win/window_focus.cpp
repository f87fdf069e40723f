// Which window takes the keys, which top-level window is active, which one has the mouse.
#include <utility>

#include "platform/win/desktop_state.h"
#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

HWND SetFocus(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  if (hWnd != nullptr && desktop.Find(hWnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const HWND previous = desktop.focus;
  // Giving the focus to the window that already has it ends here, so it gets neither message.
  if (previous == hWnd) return previous;
  // The new focus is stored before either message goes out, so a procedure that calls GetFocus
  // while handling WM_KILLFOCUS already sees the new window, or null when the focus is being
  // cleared.
  desktop.focus = hWnd;
  if (previous != nullptr) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  if (hWnd != nullptr) SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return TheDesktop().focus; }

HWND SetActiveWindow(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  if (hWnd != nullptr && desktop.Find(hWnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A null handle passes the check above, while an unknown one fails without touching the active
  // window.
  return std::exchange(desktop.active, TopLevelOf(hWnd));
}

HWND GetActiveWindow() { return TheDesktop().active; }

HWND GetForegroundWindow() {
  Desktop& desktop = TheDesktop();
  // The active window stays recorded while the screen lacks input focus, so it is the answer again
  // once focus returns.
  return desktop.screen && desktop.screen->HasInputFocus() ? desktop.active : nullptr;
}

BOOL SetForegroundWindow(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  if (desktop.Find(hWnd) == nullptr) return InvalidWindow();
  SetActiveWindow(hWnd);
  if (desktop.screen) desktop.screen->Raise();
  return TRUE;
}

HWND SetCapture(HWND hWnd) { return std::exchange(TheDesktop().capture, hWnd); }

BOOL ReleaseCapture() {
  TheDesktop().capture = nullptr;
  return TRUE;
}

int16_t GetKeyState(int nVirtKey) {
  const uint32_t modifiers = TheDesktop().modifiers;
  // Just these three keys are looked up; other codes give 0. A key that is down gives 0x8000,
  // which is -32768 as int16_t, so callers may test the sign or the top bit.
  const bool down = (nVirtKey == static_cast<int>(VK_SHIFT) && (modifiers & MOD_SHIFT_DOWN)) ||
                    (nVirtKey == static_cast<int>(VK_CONTROL) && (modifiers & MOD_CONTROL_DOWN)) ||
                    (nVirtKey == static_cast<int>(VK_MENU) && (modifiers & MOD_ALT_DOWN));
  return down ? static_cast<int16_t>(0x8000) : 0;
}

/*
 * Turns a key-down into a WM_COMMAND by walking the table in order and acting on the first entry
 * that fits the key, where it came from and the modifiers held.
 */
#include "platform/fw/accelerators.h"

#include "platform/win/desktop.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"

BOOL CAcceleratorTable::Translate(HWND hWndTarget, const MSG& msg) const {
  if (msg.message != WM_KEYDOWN) return FALSE;
  const bool control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  const bool shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
  const bool alt = GetKeyState(static_cast<int>(VK_MENU)) < 0;
  const int32_t button = PadButtonOfKey(msg.lParam);
  for (const ACCEL& entry : m_entries) {
    if (entry.fVirt & FPADBUTTON) {
      if (button < 0 || entry.key != button) continue;
    } else if (!(entry.fVirt & FVIRTKEY) || button >= 0 || entry.key != msg.wParam) {
      continue;
    } else if (((entry.fVirt & FCONTROL) != 0) != control || ((entry.fVirt & FSHIFT) != 0) != shift ||
               ((entry.fVirt & FALT) != 0) != alt) {
      // Modifiers must match exactly both ways: an entry with only FCONTROL is passed over while
      // Shift is down as well as Control.
      continue;
    }
    const bool repeated = (msg.lParam & KEY_WAS_DOWN) != 0;
    if (!repeated || (entry.fVirt & FONCE) == 0) SendMessageW(hWndTarget, WM_COMMAND, entry.cmd, 0);
    return TRUE;
  }
  return FALSE;
}

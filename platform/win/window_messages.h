#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

using WORD = uint16_t;

// Window messages and the records some of them carry, with the phone's values.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
// A mode the window is in (a menu, a capture) is to end: sent when the screen changes size.
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;  // a popup menu is about to open
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;

// Dialog results and the commands of a dialog's OK and Cancel.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;

// Message box types: the buttons offered.
inline constexpr UINT MB_OK = 0;
inline constexpr UINT MB_RETRYCANCEL = 5;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// Bit 30 of a key message's lParam: the key was already down (the keyboard's auto-repeat).
inline constexpr LPARAM KEY_WAS_DOWN = LPARAM{1} << 30;

// A key message that a gamepad's button gave carries the button (its GamepadButton number, plus
// one) in the bits of the scan code, 16 to 23: what answers the key answers the button alike,
// and what cares can still tell the button, and the keyboard's keys from it.
inline constexpr int KEY_PAD_BUTTON_SHIFT = 16;
inline constexpr LPARAM KeyPadButtonBits(int32_t button) {
  return button < 0 ? 0 : LPARAM{(button + 1) & 0xFF} << KEY_PAD_BUTTON_SHIFT;
}
// The gamepad button that gave a key message; -1 for the keyboard.
inline constexpr int32_t PadButtonOfKey(LPARAM lParam) {
  return static_cast<int32_t>((lParam >> KEY_PAD_BUTTON_SHIFT) & 0xFF) - 1;
}

// Size and place of a new window: CW_USEDEFAULT makes a top-level window fill the screen.
inline constexpr int CW_USEDEFAULT = INT32_MIN;

struct WINRECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct CREATESTRUCTW {
  void* lpCreateParams;
  HWND hwndParent;
  int32_t cx;
  int32_t cy;
  int32_t x;
  int32_t y;
};

constexpr WORD LOWORD(uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int32_t low, int32_t high) {
  return static_cast<LPARAM>((static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) & 0xFFFF) << 16);
}
// The signed coordinates a mouse message packs into its lParam.
constexpr int32_t GET_X_LPARAM(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }
constexpr int32_t GET_Y_LPARAM(LPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

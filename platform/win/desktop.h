#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/win/native_screen.h"
#include "platform/win/window_messages.h"

// Windows on the screen: where each lies, whether it is shown and enabled, which one has the
// keyboard focus and which top-level window is active, and which ones must be painted again.
// Every window of the program is shown in the one native window; top-level windows (the frame,
// a dialog, a popup menu) fill it, and children lie inside their parents. Everything here runs on
// the user-interface thread.

// A window with a place on the screen: the procedure gets WM_CREATE (whose -1 destroys the
// window again and makes the result null), then WM_SIZE. A null parent makes a top-level window;
// CW_USEDEFAULT for its width makes it fill the screen. Children are created shown, top-level
// windows hidden.
HWND CreateWindowExW(WNDPROC lpfnWndProc, HWND hWndParent, int32_t x, int32_t y, int32_t width, int32_t height,
                     void* lpParam);

HWND GetParent(HWND hWnd);
BOOL GetClientRect(HWND hWnd, WINRECT* lpRect);
// The client area's top-left corner on the screen.
BOOL ClientToScreen(HWND hWnd, int32_t* x, int32_t* y);
// Moves and sizes a window within its parent; WM_SIZE follows when the size changed.
BOOL MoveWindow(HWND hWnd, int32_t x, int32_t y, int32_t width, int32_t height, BOOL bRepaint);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
// Returns whether the window was disabled before; WM_ENABLE follows a change.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);

// The window that key messages go to; WM_KILLFOCUS and WM_SETFOCUS follow a change.
HWND SetFocus(HWND hWnd);
HWND GetFocus();
// The top-level window the program works in now (a dialog while one is up).
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
// The active window while the native window has the keyboard focus; null otherwise.
HWND GetForegroundWindow();
// Makes hWnd active and brings the native window to the front with the keyboard focus.
BOOL SetForegroundWindow(HWND hWnd);
// Mouse messages go to hWnd, wherever the pointer is, until ReleaseCapture.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
// Whether a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) was held at the last key message: the
// high bit is set when it was.
int16_t GetKeyState(int nVirtKey);

// Marks the whole window for painting, and with it every window painted after it that overlaps a
// window so marked, as everything is drawn into one picture without clipping. Windows elsewhere
// are not painted again. bErase asks for WM_ERASEBKGND first.
BOOL InvalidateRect(HWND hWnd, const WINRECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);

struct PAINTSTRUCT {
  BOOL fErase;      // the window was invalidated with the erase flag
  int32_t originX;  // the client area's top-left corner on the screen
  int32_t originY;
  WINRECT rcPaint;  // the client area
};
// Validates the window and tells how to paint it.
BOOL BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

// The native window that everything is shown in, and its input. Attaching one sizes every
// top-level window to it and makes posted messages wake a loop that waits for its events.
void AttachNativeScreen(std::unique_ptr<NativeScreen> screen);
std::unique_ptr<NativeScreen> DetachNativeScreen();
NativeScreen* GetNativeScreen();

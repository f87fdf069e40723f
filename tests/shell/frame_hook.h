#pragma once

#include "platform/fw/win_app.h"
#include "platform/win/window.h"

// A test's own procedure put in front of the main frame's, as the wheel hook puts its own: the
// hook sees every message first and hands each on with PassToFrame.
inline WNDPROC g_frameProc = nullptr;

inline void HookMainFrame(WNDPROC hook) {
  const HWND frame = AfxGetMainWnd()->m_hWnd;
  g_frameProc = reinterpret_cast<WNDPROC>(SetWindowLongW(frame, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(hook)));
}

inline LRESULT PassToFrame(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(g_frameProc, hWnd, message, wParam, lParam);
}

/*
 * Creates, re-hooks, calls and destroys windows through the shared WindowTable, which holds a
 * procedure and the creating thread's message queue for each handle. SendMessageW looks the
 * procedure up and runs it directly on the caller's thread, without queueing; DestroyWindow relies
 * on this to deliver its closing messages in order.
 */
#include "platform/win/window.h"

#include <optional>

#include "platform/win/desktop_state.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/timers.h"
#include "platform/win/window_messages.h"
#include "platform/win/window_table.h"

namespace {

LONG_PTR FromProc(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }
WNDPROC ToProc(LONG_PTR value) { return reinterpret_cast<WNDPROC>(value); }

}  // namespace

HWND CreateWindowW(WNDPROC lpfnWndProc) {
  return WindowTable::Instance().Add({lpfnWndProc, MessageQueue::OfCurrentThread()});
}

// As on the phone: WM_DESTROY reaches the window before its children are destroyed, and
// WM_NCDESTROY after them, as the window's very last message.
BOOL DestroyWindow(HWND hWnd) {
  if (!IsWindow(hWnd)) return InvalidWindow();
  SendMessageW(hWnd, WM_DESTROY, 0, 0);
  // Asks for a child afresh each round, because procedures run by the nested call may create or
  // destroy siblings.
  for (HWND child = FindChildWindow(hWnd); child != nullptr; child = FindChildWindow(hWnd)) DestroyWindow(child);
  KillTimersOf(hWnd);
  ForgetWindowPlace(hWnd);
  SendMessageW(hWnd, WM_NCDESTROY, 0, 0);
  // Must come after WM_NCDESTROY, since SendMessageW finds the procedure through this entry.
  WindowTable::Instance().Remove(hWnd);
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return WindowTable::Instance().Find(hWnd) ? TRUE : FALSE; }

LONG_PTR SetWindowLongW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  if (nIndex != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // The caller gets the replaced procedure back, so that a new one can pass messages on to it
  // through CallWindowProcW.
  const std::optional<WNDPROC> previous = WindowTable::Instance().ExchangeProc(hWnd, ToProc(dwNewLong));
  if (!previous) return InvalidWindow();
  return FromProc(*previous);
}

LONG_PTR GetWindowLongW(HWND hWnd, int nIndex) {
  if (nIndex != GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  const std::optional<WindowRecord> window = WindowTable::Instance().Find(hWnd);
  if (!window) return InvalidWindow();
  return FromProc(window->proc);
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // A window without a procedure thus answers 0 to every message.
  if (!lpPrevWndFunc) return 0;
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // This is a copy of the record, so a procedure replaced during the call takes effect from the
  // next message.
  const std::optional<WindowRecord> window = WindowTable::Instance().Find(hWnd);
  if (!window) return InvalidWindow();
  // The table's lock is not held here: the procedure may create, destroy or re-hook windows.
  return CallWindowProcW(window->proc, hWnd, Msg, wParam, lParam);
}

BOOL SetWindowPos(HWND hWnd, HWND /*hWndInsertAfter*/, int /*X*/, int /*Y*/, int /*cx*/, int /*cy*/, UINT uFlags) {
  if (!IsWindow(hWnd)) return InvalidWindow();
  constexpr UINT unchanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
  // Only 0x07 and 0x27 pass: all three "leave unchanged" flags, with or without SWP_FRAMECHANGED.
  // 0x03 fails for lacking SWP_NOZORDER, and success moves nothing.
  if ((uFlags & unchanged) != unchanged || (uFlags & ~(unchanged | SWP_FRAMECHANGED)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

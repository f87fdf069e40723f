#pragma once

#include "platform/win/win_types.h"

// Windows with replaceable window procedures. A window belongs to the thread that created it:
// its posted messages go to that thread's queue, and SendMessageW, which calls the procedure
// directly, is meant for that thread alone. Every call that is given a handle that is not a
// live window fails with ERROR_INVALID_WINDOW_HANDLE.

// A new window whose messages go to lpfnWndProc (which may be null: such a window answers 0).
HWND CreateWindowW(WNDPROC lpfnWndProc);
// The handle stays stale for good afterwards; messages still queued for it are dropped.
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

// With GWL_WNDPROC: replaces the window's procedure and returns the previous one. A failure is
// shown only in the last-error value (ERROR_INVALID_WINDOW_HANDLE, or ERROR_INVALID_INDEX for any
// other index) and the result is then 0 — as is a previous procedure that was null.
LONG_PTR SetWindowLongW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG_PTR GetWindowLongW(HWND hWnd, int nIndex);

// Runs lpPrevWndFunc with the message and returns its result; 0 when it is null.
LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Calls the window's current procedure at once; 0 for a handle that is not a window.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// This layer keeps no position, size or stacking order, so only the calls that change none of
// them are accepted: uFlags must hold SWP_NOMOVE, SWP_NOSIZE and SWP_NOZORDER, and may add
// SWP_FRAMECHANGED (a replaced procedure takes effect at once anyway). Anything else fails with
// ERROR_INVALID_PARAMETER.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);

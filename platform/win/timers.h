#pragma once

#include "platform/win/message_queue.h"
#include "platform/win/win_types.h"

// Window timers. Each (window, id) has at most one: setting it again replaces it and starts its
// period anew. A due timer is reported as WM_TIMER (wParam the id) by GetMessageW once nothing
// else is waiting; its next time is counted from when it was due, not from when it was reported,
// so the ticks keep their average rate. A loop that falls behind by more than a few periods
// skips the ticks it missed instead of delivering them in a burst.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void* lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Internal to the window layer.
void KillTimersOf(HWND hWnd);
// Takes the first timer due at `now` into msg; false when none is due.
bool TakeDueTimer(DWORD now, MSG* msg);
// Milliseconds from `now` to the next timer's time (0 when one is due); INFINITE without timers.
DWORD TimeToNextTimer(DWORD now);

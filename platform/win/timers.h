#pragma once

#include <functional>

#include "platform/win/message_queue.h"
#include "platform/win/win_types.h"

// Window timers. Each (window, id) has at most one: setting it again replaces it and starts its
// period anew. A due timer is reported as WM_TIMER (wParam the id) by GetMessageW once nothing
// else is waiting; its next time is counted from when it was due, not from when it was reported,
// so the ticks keep their average rate. A loop that falls behind by more than a few periods
// skips the ticks it missed instead of delivering them in a burst.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void* lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// How many of a timer's coming firings its window will find nothing to do in (0: the next one may
// do something), asked each time the loop is about to sleep; the loop then sleeps until the first
// firing that may do something, or an event. The firings it sleeps through are still handed out,
// each as its own WM_TIMER and in order, as soon as the loop wakes, and before anything that came
// while it slept: what the window makes of an event follows the same firings as if the loop had
// woken for each of them. Nor are they ever skipped as missed. Setting the timer again forgets
// the question.
BOOL SetTimerQuietFirings(HWND hWnd, UINT_PTR nIDEvent, std::function<DWORD()> quietFirings);

// Internal to the window layer.
void KillTimersOf(HWND hWnd);
// Takes the first timer due at `now` into msg; false when none is due.
bool TakeDueTimer(DWORD now, MSG* msg);
// The same, for the firings that the loop slept through (see TimeToNextTimer) and that came due
// before `now`.
bool TakeSleptThroughTimer(DWORD now, MSG* msg);
// Milliseconds from `now` to the next firing the loop must wake for (0 when one is due); INFINITE
// without timers. The firings before it, which find nothing to do, count as slept through.
DWORD TimeToNextTimer(DWORD now);

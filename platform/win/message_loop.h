#pragma once

#include <functional>

#include "platform/win/message_queue.h"
#include "platform/win/win_types.h"

// The user-interface thread's loop. GetMessageW hands out, in this order: the timer firings that
// the loop slept through (see SetTimerQuietFirings) and that came due before the native window's
// latest events, posted messages (the native window's input is turned into posted messages as it
// arrives), WM_QUIT once PostQuitMessage was called, WM_PAINT for the first window due for
// painting, and WM_TIMER for a due timer. With nothing to hand out it runs the idle hook, then
// sleeps until the next timer firing it must wake for is due or an event or a post arrives: it
// never spins. FALSE for WM_QUIT.
BOOL GetMessageW(MSG* lpMsg);
// The same without sleeping: FALSE when nothing is there to hand out.
BOOL PeekAnyMessage(MSG* lpMsg);
void PostQuitMessage(int nExitCode);

// Runs each time the loop has nothing left to hand out, before it sleeps.
void SetIdleHook(std::function<void()> hook);

// Replaces the loop's sleep: tests move their clock, inject events and check what they need
// there. The function gets the time the loop would have slept (INFINITE: until an event).
void SetIdleWaitForTesting(std::function<void(DWORD timeoutMs)> wait);

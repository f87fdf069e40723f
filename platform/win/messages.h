#pragma once

#include <functional>

#include "platform/win/message_queue.h"
#include "platform/win/win_types.h"

// Posting queues a message for the thread that created the window and returns at once; that
// thread takes it later and dispatches it to the window's procedure.

extern "C" {
// May be called from any thread. Fails with ERROR_INVALID_WINDOW_HANDLE when hWnd is not a
// window. Exported from the executable with C linkage (see dropwheel_win_exports) so that a
// device library opened at run time can deliver its messages through it.
BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
}

// Takes the calling thread's oldest posted message, without waiting; FALSE when there is none.
BOOL PeekMessageW(MSG* lpMsg);
// Waits until the calling thread has a posted message or dwMilliseconds have passed (INFINITE
// waits for good); TRUE when a message is waiting.
BOOL WaitMessage(DWORD dwMilliseconds);
// Calls the procedure of the message's window; a window destroyed since the post gets nothing
// and the result is 0.
LRESULT DispatchMessageW(const MSG* lpMsg);

// Sets the function that every post to the calling thread's windows calls, on the posting
// thread, after queueing; an event loop that waits on something else sets it to wake up.
void SetMessageWakeHook(std::function<void()> hook);

/*
 * Routes a post through the window table to the queue its window record holds, while taking,
 * waiting and setting the wake hook work on the calling thread's own queue.
 */
#include "platform/win/messages.h"

#include <optional>
#include <utility>

#include "platform/win/last_error.h"
#include "platform/win/window.h"
#include "platform/win/window_table.h"

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  const std::optional<WindowRecord> window = WindowTable::Instance().Find(hWnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  window->queue->Post({hWnd, Msg, wParam, lParam});
  return TRUE;
}

BOOL PeekMessageW(MSG* lpMsg) { return MessageQueue::OfCurrentThread()->Take(*lpMsg) ? TRUE : FALSE; }

BOOL WaitMessage(DWORD dwMilliseconds) {
  return MessageQueue::OfCurrentThread()->WaitUntilPosted(dwMilliseconds) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
  return SendMessageW(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// Call this on the thread whose loop is to be woken, as the hook goes to that thread's queue.
void SetMessageWakeHook(std::function<void()> hook) { MessageQueue::OfCurrentThread()->SetWakeHook(std::move(hook)); }

#include "platform/win/message_loop.h"

#include <utility>

#include "platform/win/close_signals.h"
#include "platform/win/desktop.h"
#include "platform/win/tick_count.h"
#include "platform/win/timers.h"
#include "platform/win/window_messages.h"

namespace {

struct Loop {
  bool quit = false;
  int exitCode = 0;
  std::function<void()> idleHook;
  std::function<void(DWORD)> testWait;
};

Loop& TheLoop() {
  static Loop& loop = *new Loop;
  return loop;
}

void TakeNativeEvents() {
  NativeScreen* screen = GetNativeScreen();
  if (screen == nullptr) return;
  NativeEvent event;
  while (screen->NextEvent(event, 0)) DispatchNativeEvent(event);
}

void Sleep(DWORD timeoutMs) {
  Loop& loop = TheLoop();
  if (loop.testWait) {
    loop.testWait(timeoutMs);
    return;
  }
  if (NativeScreen* screen = GetNativeScreen(); screen != nullptr) {
    NativeEvent event;
    if (screen->NextEvent(event, timeoutMs)) DispatchNativeEvent(event);
    return;
  }
  MessageQueue::OfCurrentThread()->WaitUntilPosted(timeoutMs);
}

// Posted messages, but a request to close the program (a signal) is carried out as the window's
// own close button would be.
bool TakePosted(MSG& msg) {
  MessageQueue& queue = *MessageQueue::OfCurrentThread();
  while (queue.Take(msg)) {
    if (!IsCloseRequest(msg)) return true;
    DispatchNativeEvent(NativeEvent{NativeEvent::Kind::CloseRequested});
  }
  return false;
}

}  // namespace

BOOL PeekAnyMessage(MSG* lpMsg) {
  TakeNativeEvents();
  if (TakePosted(*lpMsg)) return TRUE;
  Loop& loop = TheLoop();
  if (loop.quit) {
    loop.quit = false;
    *lpMsg = {nullptr, WM_QUIT, static_cast<WPARAM>(loop.exitCode), 0};
    return TRUE;
  }
  if (const HWND hWnd = FindWindowToPaint(); hWnd != nullptr) {
    *lpMsg = {hWnd, WM_PAINT, 0, 0};
    return TRUE;
  }
  return TakeDueTimer(GetTickCount(), lpMsg) ? TRUE : FALSE;
}

BOOL GetMessageW(MSG* lpMsg) {
  while (!PeekAnyMessage(lpMsg)) {
    if (TheLoop().idleHook) TheLoop().idleHook();
    // The idle hook may have posted or painted; look again before sleeping.
    if (PeekAnyMessage(lpMsg)) break;
    Sleep(TimeToNextTimer(GetTickCount()));
  }
  return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

void PostQuitMessage(int nExitCode) {
  Loop& loop = TheLoop();
  loop.quit = true;
  loop.exitCode = nExitCode;
}

void SetIdleHook(std::function<void()> hook) { TheLoop().idleHook = std::move(hook); }

void SetIdleWaitForTesting(std::function<void(DWORD timeoutMs)> wait) { TheLoop().testWait = std::move(wait); }

#include "platform/win/message_loop.h"

#include <utility>

#include "platform/win/close_signals.h"
#include "platform/win/desktop_state.h"
#include "platform/win/tick_count.h"
#include "platform/win/timers.h"
#include "platform/win/window_messages.h"

namespace {

struct Loop {
  bool quit = false;
  // The native window was looked at since a message was last handed out: the next pass need not
  // look again before it hands out what is ready.
  bool looked = false;
  // The last look's events are still to be handed out, and when it was.
  bool gathered = false;
  DWORD gatheredAt = 0;
  int exitCode = 0;
  std::function<void()> idleHook;
  std::function<void(DWORD)> testWait;
};

Loop& TheLoop() {
  static Loop& loop = *new Loop;
  return loop;
}

// One look at the native window, waiting up to timeoutMs. Its events become messages once the
// timers' firings that came due before them are handed out (see DispatchGatheredEvents).
void LookAtNativeEvents(DWORD timeoutMs) {
  NativeScreen* screen = GetNativeScreen();
  if (screen == nullptr) return;
  screen->GatherEvents(timeoutMs == INFINITE ? UINT32_MAX : timeoutMs);
  Loop& loop = TheLoop();
  loop.looked = true;
  loop.gathered = true;
  loop.gatheredAt = GetTickCount();
}

// The last look's events turned into messages. Not before: the native window changes what the
// program sees (its focus, the foreground) as it hands them out.
void DispatchGatheredEvents() {
  Loop& loop = TheLoop();
  NativeScreen* screen = GetNativeScreen();
  if (!loop.gathered || screen == nullptr) return;
  loop.gathered = false;
  NativeEvent event;
  while (screen->NextEvent(event)) DispatchNativeEvent(event);
}

void Sleep(DWORD timeoutMs) {
  Loop& loop = TheLoop();
  if (loop.testWait) {
    loop.testWait(timeoutMs);
    LookAtNativeEvents(0);
    return;
  }
  if (GetNativeScreen() != nullptr) {
    LookAtNativeEvents(timeoutMs);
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

// What is ready without looking at the native window. A firing the loop slept through came due
// before anything that woke it: it comes first, as it would have had the loop woken for it.
BOOL TakeReadyMessage(MSG* lpMsg) {
  Loop& loop = TheLoop();
  if (TakeSleptThroughTimer(loop.gathered ? loop.gatheredAt : GetTickCount(), lpMsg)) return TRUE;
  DispatchGatheredEvents();
  if (TakePosted(*lpMsg)) return TRUE;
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

}  // namespace

BOOL PeekAnyMessage(MSG* lpMsg) {
  Loop& loop = TheLoop();
  if (!loop.looked) LookAtNativeEvents(0);
  loop.looked = false;
  return TakeReadyMessage(lpMsg);
}

// Each pass looks at the native window once: either before handing out what is ready, or in the
// sleep, whose events are handed out by the pass that follows it.
BOOL GetMessageW(MSG* lpMsg) {
  if (!PeekAnyMessage(lpMsg)) {
    for (;;) {
      if (TheLoop().idleHook) TheLoop().idleHook();
      // The idle hook may have posted or painted.
      if (TakeReadyMessage(lpMsg)) break;
      Sleep(TimeToNextTimer(GetTickCount()));
      if (TakeReadyMessage(lpMsg)) break;
    }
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

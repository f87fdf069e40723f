#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/win/win_types.h"

// A message posted to a window, waiting in its thread's queue.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The posted messages of one thread. Any thread may post; only the owning thread takes them.
class MessageQueue {
 public:
  // The calling thread's queue, made on first use. Windows keep a share of their creator's queue,
  // so it outlives the thread if need be.
  static std::shared_ptr<MessageQueue> OfCurrentThread();

  void Post(const MSG& msg);
  // Takes the oldest message; false when there is none.
  bool Take(MSG& msg);
  // Waits until a message is queued or the timeout has passed; true when one is queued.
  bool WaitUntilPosted(DWORD timeoutMs);
  // Called on the posting thread after every post, so that a loop blocked elsewhere (in a window
  // system's event wait) can be woken. An empty function removes the hook.
  void SetWakeHook(std::function<void()> hook);

 private:
  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::deque<MSG> m_messages;
  std::function<void()> m_wakeHook;
};

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/win/message_queue.h"
#include "platform/win/win_types.h"

// What the window system keeps for one window.
struct WindowRecord {
  WNDPROC proc = nullptr;
  std::shared_ptr<MessageQueue> queue;  // the queue of the thread that created the window
};

// Every live window, by handle. Handles are never reused, so a handle kept after its window was
// destroyed is recognised as stale instead of reaching another window. Any thread may look a
// window up (posting does); each access holds the table's lock only for its own duration.
class WindowTable {
 public:
  // The one table. It is never destroyed: objects destroyed at process exit still call on it.
  static WindowTable& Instance();

  HWND Add(WindowRecord record);
  bool Remove(HWND hWnd);
  std::optional<WindowRecord> Find(HWND hWnd);
  // Replaces the window's procedure; the previous one, or nothing when hWnd is not a window.
  std::optional<WNDPROC> ExchangeProc(HWND hWnd, WNDPROC proc);

 private:
  WindowTable() = default;

  std::mutex m_mutex;
  std::unordered_map<uintptr_t, WindowRecord> m_windows;
  uintptr_t m_lastHandle = 0;
};

/*
 * Maps window handles to their procedure and message queue, with one mutex around each access.
 * Handles are numbers from a counter that starts at 1, so null never names a window.
 */
#include "platform/win/window_table.h"

#include <utility>

namespace {
uintptr_t Key(HWND hWnd) { return reinterpret_cast<uintptr_t>(hWnd); }
}  // namespace

WindowTable& WindowTable::Instance() {
  static WindowTable& table = *new WindowTable;
  return table;
}

HWND WindowTable::Add(WindowRecord record) {
  const std::lock_guard lock(m_mutex);
  const uintptr_t key = ++m_lastHandle;
  m_windows.emplace(key, std::move(record));
  return reinterpret_cast<HWND>(key);
}

bool WindowTable::Remove(HWND hWnd) {
  const std::lock_guard lock(m_mutex);
  return m_windows.erase(Key(hWnd)) == 1;
}

std::optional<WindowRecord> WindowTable::Find(HWND hWnd) {
  const std::lock_guard lock(m_mutex);
  const auto found = m_windows.find(Key(hWnd));
  if (found == m_windows.end()) return std::nullopt;
  // Returns a copy, so the caller can run the procedure without holding the lock, and the copied
  // shared pointer keeps the queue alive meanwhile.
  return found->second;
}

std::optional<WNDPROC> WindowTable::ExchangeProc(HWND hWnd, WNDPROC proc) {
  const std::lock_guard lock(m_mutex);
  const auto found = m_windows.find(Key(hWnd));
  if (found == m_windows.end()) return std::nullopt;
  return std::exchange(found->second.proc, proc);
}

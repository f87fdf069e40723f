#pragma once

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "files/file_system.h"

// The real file calls, but a file system that can stop answering: while it does, every write from
// any thread but the game's waits until it answers again. A write from the game's thread never
// waits here (so that a test that finds one fails instead of hanging): it is counted. Writes can
// also be made to fail, with ENOSPC, after a number of them.
class StallingFiles : public PosixFileSystem {
 public:
  static constexpr std::chrono::seconds Patience{10};

  StallingFiles() : m_gameThread(std::this_thread::get_id()) {}

  void StopAnswering() {
    const std::lock_guard lock(m_mutex);
    m_stalled = true;
  }
  void Answer() {
    const std::lock_guard lock(m_mutex);
    m_stalled = false;
    m_changed.notify_all();
  }
  // Writes after the next `count` fail.
  void FailWritesAfter(int count) {
    const std::lock_guard lock(m_mutex);
    m_writesBeforeFailing = count;
  }

  // Waits until a write is held up, or gives false after the patience runs out.
  bool WaitForAHeldWrite() {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, Patience, [this] { return m_held > 0; });
  }
  // Waits until a file was closed, or gives false after the patience runs out.
  bool WaitForAClose() {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, Patience, [this] { return m_closes > 0; });
  }
  int WritesOnTheGameThreadWhileStalled() {
    const std::lock_guard lock(m_mutex);
    return m_gameThreadWrites;
  }

  ssize_t Write(int fd, const void* buffer, std::size_t size) override {
    std::unique_lock lock(m_mutex);
    if (m_stalled && std::this_thread::get_id() == m_gameThread) {
      ++m_gameThreadWrites;
    } else if (m_stalled) {
      ++m_held;
      m_changed.notify_all();
      m_changed.wait(lock, [this] { return !m_stalled; });
    }
    if (m_writesBeforeFailing == 0) {
      errno = ENOSPC;
      return -1;
    }
    if (m_writesBeforeFailing > 0) --m_writesBeforeFailing;
    lock.unlock();
    return PosixFileSystem::Write(fd, buffer, size);
  }

  int Close(int fd) override {
    const int closed = PosixFileSystem::Close(fd);
    // Told under the lock: a test that waits for this may end, and this object with it, as soon
    // as the lock is let go.
    const std::lock_guard lock(m_mutex);
    ++m_closes;
    m_changed.notify_all();
    return closed;
  }

 private:
  const std::thread::id m_gameThread;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_stalled = false;
  int m_writesBeforeFailing = -1;  // -1: never
  int m_held = 0;
  int m_gameThreadWrites = 0;
  int m_closes = 0;
};

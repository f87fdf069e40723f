#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "device-libs/sensor/vector3.h"

// Makes readings on a thread of its own, one reading ahead of the caller. Some accelerometers
// (those behind a sensor hub) take many milliseconds to answer a sysfs read, and the game's tick,
// which asks 32 times a second, cannot wait for that.
class BackgroundReader {
 public:
  using Read = std::function<std::optional<Vector3>()>;

  // Makes the first reading before it returns, so that the first question already has an answer.
  explicit BackgroundReader(Read read);
  // Waits for a reading under way; none is made after.
  ~BackgroundReader();
  BackgroundReader(const BackgroundReader&) = delete;
  BackgroundReader& operator=(const BackgroundReader&) = delete;

  // The latest reading made; asks for the next one.
  std::optional<Vector3> Latest();

 private:
  void Run();

  Read m_read;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_wanted = false;
  bool m_stopping = false;
  std::optional<Vector3> m_latest;
  std::thread m_thread;  // last, so that it starts once everything it uses is made
};

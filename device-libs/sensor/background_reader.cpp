/*
 * Latest and the worker thread share one reading and one request flag under m_mutex: Latest raises
 * m_wanted, and Run clears it and reads again.
 */
#include "device-libs/sensor/background_reader.h"

#include <utility>

BackgroundReader::BackgroundReader(Read read)
    : m_read(std::move(read)), m_latest(m_read()), m_thread([this] { Run(); }) {}

BackgroundReader::~BackgroundReader() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

std::optional<Vector3> BackgroundReader::Latest() {
  std::optional<Vector3> latest;
  {
    const std::lock_guard lock(m_mutex);
    latest = m_latest;
    m_wanted = true;
  }
  m_wake.notify_one();
  return latest;
}

void BackgroundReader::Run() {
  std::unique_lock lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
    if (m_stopping) return;
    m_wanted = false;
    // Unlocked so that Latest need not wait for a slow read; a request made meanwhile leads to
    // another reading.
    lock.unlock();
    std::optional<Vector3> reading = m_read();
    lock.lock();
    m_latest = reading;
  }
}

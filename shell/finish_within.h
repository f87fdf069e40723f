#pragma once

#include <chrono>
#include <mutex>
#include <thread>

// Tells a worker thread that it may finish, and waits for its end, at most for the limit. The
// worker and its owner share `shared`: its mutex, its condition `changed`, and the flags
// `finishing` (set here) and `ended` (set by the worker, under the mutex, as it ends). A worker
// that ends in time is joined; one still held up (by a file system that stopped answering) is left
// to end on its own, with whatever it shares kept alive by it. True when it ended in time.
template <class Shared>
bool FinishWithin(std::thread& worker, Shared& shared, std::chrono::milliseconds limit) {
  std::unique_lock lock(shared.mutex);
  shared.finishing = true;
  shared.changed.notify_all();
  const bool ended = shared.changed.wait_for(lock, limit, [&shared] { return shared.ended; });
  lock.unlock();
  if (ended) {
    worker.join();
  } else {
    worker.detach();
  }
  return ended;
}

#include "shell/background_writer.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>

#include "files/replace_file.h"
#include "shell/finish_within.h"

struct BackgroundWriter::Shared {
  Shared(FileSystem& fileSystem, int file, FailureReport report)
      : files(fileSystem), fd(file), reportFailure(std::move(report)) {}

  // Under the lock. True for the first failure only, which the caller then reports.
  bool Fail() {
    const bool first = !failed;
    failed = true;
    waiting.clear();
    return first;
  }

  FileSystem& files;
  const int fd;
  const FailureReport reportFailure;
  std::mutex mutex;
  std::condition_variable changed;
  std::string waiting;     // handed over, not yet taken by the writer
  bool finishing = false;  // nothing more comes: write what waits, then end
  bool failed = false;
  bool ended = false;  // the file is closed and the thread about to end
};

BackgroundWriter::BackgroundWriter(FileSystem& files, int fd, FailureReport reportFailure)
    : m_shared(std::make_shared<Shared>(files, fd, std::move(reportFailure))),
      m_thread(&BackgroundWriter::WriteUntilFinished, m_shared) {}

BackgroundWriter::~BackgroundWriter() { Finish(std::chrono::milliseconds(0)); }

void BackgroundWriter::Append(std::string_view bytes) {
  if (!m_thread.joinable()) return;
  bool report = false;
  {
    const std::lock_guard lock(m_shared->mutex);
    if (m_shared->failed) return;
    if (m_shared->waiting.size() + bytes.size() > MaxWaitingBytes) {
      report = m_shared->Fail();
    } else {
      m_shared->waiting.append(bytes);
    }
  }
  m_shared->changed.notify_all();
  if (report) m_shared->reportFailure("the file system has stopped taking what is written");
}

// Takes everything that waits in one go and writes it with the lock let go, so that handing over
// never waits for a write.
void BackgroundWriter::WriteUntilFinished(const std::shared_ptr<Shared>& shared) {
  std::string batch;
  std::string failure;
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&shared] { return !shared->waiting.empty() || shared->finishing || shared->failed; });
    if (shared->failed || shared->waiting.empty()) break;
    batch.swap(shared->waiting);
    lock.unlock();
    const std::error_code error =
        WriteAll(shared->files, shared->fd, std::span(reinterpret_cast<const uint8_t*>(batch.data()), batch.size()));
    batch.clear();
    lock.lock();
    if (error && shared->Fail()) failure = error.message();
  }
  lock.unlock();
  // A failed close can be the first report of a failed write-back.
  const bool closed = shared->files.Close(shared->fd) == 0;
  const std::error_code closeError(closed ? 0 : errno, std::generic_category());
  lock.lock();
  if (!closed && shared->Fail()) failure = closeError.message();
  shared->ended = true;
  lock.unlock();
  shared->changed.notify_all();
  if (!failure.empty()) shared->reportFailure(failure);
}

bool BackgroundWriter::Finish(std::chrono::milliseconds limit) {
  if (!m_thread.joinable()) return false;
  return FinishWithin(m_thread, *m_shared, limit);
}

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "files/file_system.h"

// Writes bytes to an open file on a thread of its own, in the order they were handed over, so
// that a file system that is slow or stops answering never holds up the thread that hands them
// over. The first write that fails ends the writing: what still waits is dropped, the file is
// closed, and the reason is reported, once. So does a file system that lets MaxWaitingBytes pile
// up unwritten. The report may come from either thread; the file system must outlive a writer
// that was left to end on its own.
class BackgroundWriter {
 public:
  using FailureReport = std::function<void(const std::string& reason)>;

  static constexpr std::size_t MaxWaitingBytes = std::size_t{16} << 20;

  // Takes over fd, which the file system's calls write to and close.
  BackgroundWriter(FileSystem& files, int fd, FailureReport reportFailure);
  // Finish(), with no time to wait.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Never waits on the file system: the bytes join what waits to be written.
  void Append(std::string_view bytes);

  // Lets the writer write what waits and close the file, and waits for that at most for the
  // limit; a writer still held up by then is left to end on its own. True when the writer ended
  // within the limit (whether or not it failed). Later calls give false.
  bool Finish(std::chrono::milliseconds limit);

 private:
  struct Shared;
  static void WriteUntilFinished(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> m_shared;
  std::thread m_thread;
};

/*
 * Writes the bytes to a sibling name with .tmp added, flushes and closes it, then renames it onto
 * the target; a failure on the way removes the temporary and leaves the target as it was.
 */
#include "tools/artwork/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads errno, so it must run before another system call can change it.
bool Fail(const std::filesystem::path& path, const char* what, std::string& error) {
  error = "cannot " + std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the bytes; the rest goes round again.
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(temporary, "create", error);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    // close may have overwritten errno, so the earlier write or fsync error is put back for the
    // message.
    if (!written) errno = savedErrno;
    Fail(temporary, "write", error);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Fail(path, "replace", error);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

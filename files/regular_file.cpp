/*
 * Opens, creates and reads files while refusing whatever is not a regular one. OpenRegularFile
 * looks at the name before opening it, CreateRegularFile does not because the file may not exist
 * yet, and both have KeptIfRegular check the descriptor they got. ReadSmallFile joins opening,
 * ReadUpTo and closing; the descriptors the other two return are the caller's to close.
 */
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/file_error.h"

namespace {

// The open file when it is a regular one (whatever the path showed before it was opened); else it
// is closed again, and -1 with the reason in error.
int KeptIfRegular(int fd, FileSystem& files, std::error_code& error) {
  struct stat status {};
  if (files.Status(fd, &status) != 0) {
    error = LastSystemError();
  } else if (!S_ISREG(status.st_mode)) {
    error = FileError::NotRegularFile;
  } else {
    return fd;
  }
  // Closed only after error is filled, since closing may change errno.
  files.Close(fd);
  return -1;
}

}  // namespace

int OpenRegularFile(const FileInFolder& file, int flags, FileSystem& files, std::error_code& error) {
  // A file without a folder is not there.
  if (!file.folder.IsOpen()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return -1;
  }
  struct stat status {};
  if (files.StatusAt(file.folder.Fd(), file.name.c_str(), &status) != 0) {
    error = LastSystemError();
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    error = FileError::NotRegularFile;
    return -1;
  }
  // The name may have changed since it was looked at: O_NOFOLLOW fails on a link, and O_NONBLOCK
  // keeps a pipe from holding up the open.
  const int fd =
      files.OpenAt(file.folder.Fd(), file.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = LastSystemError();
    return -1;
  }
  return KeptIfRegular(fd, files, error);
}

// One read may give less than asked, so it repeats until the buffer is full or the file ends: 60
// of 100 bytes, then 0, leaves filled at 60.
std::error_code ReadUpTo(FileSystem& files, int fd, std::span<uint8_t> buffer, std::size_t& filled) {
  filled = 0;
  while (filled < buffer.size()) {
    const ssize_t got = files.Read(fd, buffer.data() + filled, buffer.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastSystemError();
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return {};
}

int CreateRegularFile(const FileInFolder& file, int flags, FileSystem& files, std::error_code& error) {
  if (!file.folder.IsOpen()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return -1;
  }
  const int fd =
      files.OpenAt(file.folder.Fd(), file.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? std::error_code(FileError::SymbolicLink) : LastSystemError();
    return -1;
  }
  return KeptIfRegular(fd, files, error);
}

SmallFileRead ReadSmallFile(const FileInFolder& file, std::size_t limit, FileSystem& files) {
  SmallFileRead result;
  const int fd = OpenRegularFile(file, O_RDONLY, files, result.error);
  if (fd < 0) return result;
  result.bytes.resize(limit);
  std::size_t filled = 0;
  result.error = ReadUpTo(files, fd, result.bytes, filled);
  files.Close(fd);
  // An error drops even the bytes already read; a file longer than limit gives its first limit
  // bytes and no error.
  result.bytes.resize(result.error ? 0 : filled);
  return result;
}

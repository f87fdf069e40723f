#include "persist/replace_file.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "persist/follow_links.h"
#include "persist/save_file_error.h"

namespace {

constexpr int TemporaryNameAttempts = 100;

std::error_code LastError() { return {errno, std::generic_category()}; }

// Flushes the folder's entry for a renamed file, so that the rename itself survives a crash.
std::error_code FlushFolder(const std::filesystem::path& folder, FileSystem& files) {
  const int fd = files.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return LastError();
  std::error_code error;
  if (files.Fsync(fd) != 0) error = LastError();
  files.Close(fd);
  return error;
}

// The permissions the replacement takes over: none for a file still to be made; an error for a
// target that is no regular file or that this process may not write to.
std::error_code ExistingMode(const std::filesystem::path& target, FileSystem& files, std::optional<mode_t>& mode) {
  struct stat status {};
  if (files.PathStatus(target.c_str(), &status) != 0) return errno == ENOENT ? std::error_code() : LastError();
  if (!S_ISREG(status.st_mode)) return SaveFileError::NotRegularFile;
  // Opening for writing, without cutting, asks the kernel the one question that counts.
  const int fd = files.Open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return LastError();
  files.Close(fd);
  mode = status.st_mode & 07777;
  return {};
}

// A new, empty file beside the target with a name of its own, so that writers of the same target
// never share one: ".Dropwheel.dat." and six random letters.
int CreateTemporary(const std::filesystem::path& target, FileSystem& files, std::filesystem::path& temporary) {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    // Appended piece by piece: `"." + name` inserts at the front of a temporary, which g++ 12 at
    // -O3 wrongly reports as overlapping copies (-Wrestrict).
    std::string name = ".";
    name += target.filename().native();
    name += '.';
    for (int i = 0; i < 6; ++i) name += Letters[arc4random_uniform(sizeof Letters - 1)];
    temporary = target.parent_path() / name;
    const int fd = files.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes, flushes and closes the freshly created temporary file.
std::error_code FillTemporary(FileSystem& files, int fd, std::span<const uint8_t> bytes, std::optional<mode_t> mode) {
  std::error_code error;
  if (mode && files.ChangeMode(fd, *mode) != 0) error = LastError();
  if (!error) error = WriteAll(files, fd, bytes);
  if (!error && files.Fsync(fd) != 0) error = LastError();
  // A failed close can be the first report of a failed write-back, so it counts.
  if (files.Close(fd) != 0 && !error) error = LastError();
  return error;
}

struct Replacement {
  std::filesystem::path target;     // the path's links followed
  std::optional<mode_t> mode;       // the target's permissions, which the replacement keeps
  std::filesystem::path temporary;  // made empty beside the target
  int fd = -1;                      // open on the temporary file
};

// The steps of a replacement up to the writing: the target found and checked, and a temporary
// file made beside it.
std::error_code PrepareReplacement(const std::filesystem::path& path, FileSystem& files, Replacement& replacement) {
  // Without a file name the temporary file would land in some other folder.
  if (!path.has_filename()) return std::make_error_code(std::errc::invalid_argument);
  replacement.target = FollowLinks(path);
  if (const std::error_code refused = ExistingMode(replacement.target, files, replacement.mode)) return refused;
  replacement.fd = CreateTemporary(replacement.target, files, replacement.temporary);
  return replacement.fd < 0 ? LastError() : std::error_code{};
}

}  // namespace

std::error_code WriteAll(FileSystem& files, int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = files.Write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastError();
    if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code CheckReplaceable(const std::filesystem::path& path, FileSystem& files) {
  Replacement replacement;
  if (const std::error_code error = PrepareReplacement(path, files, replacement)) return error;
  files.Close(replacement.fd);
  files.Unlink(replacement.temporary.c_str());
  return {};
}

std::error_code ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, FileSystem& files) {
  Replacement replacement;
  if (const std::error_code error = PrepareReplacement(path, files, replacement)) return error;
  const std::filesystem::path& target = replacement.target;
  std::error_code error = FillTemporary(files, replacement.fd, bytes, replacement.mode);
  if (!error && files.Rename(replacement.temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    files.Unlink(replacement.temporary.c_str());
    return error;
  }
  return FlushFolder(target.has_parent_path() ? target.parent_path() : ".", files);
}

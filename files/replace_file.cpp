#include "files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"

namespace {

constexpr int TemporaryNameAttempts = 100;
constexpr std::string_view TemporaryLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t TemporaryRandomLength = 6;

// ".NAME.", which the random letters of a temporary file follow. Appended piece by piece:
// `"." + name` inserts at the front of a temporary, which g++ 12 at -O3 wrongly reports as
// overlapping copies (-Wrestrict).
std::string TemporaryPrefix(const std::string& target) {
  std::string prefix = ".";
  prefix += target;
  prefix += '.';
  return prefix;
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + TemporaryRandomLength || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return TemporaryLetters.find(c) != std::string_view::npos; });
}

// The permissions the replacement takes over: none for a file still to be made; an error for a
// target that is no regular file (a symbolic link included) or that this process may not write to.
std::error_code ExistingMode(const FileInFolder& target, FileSystem& files, std::optional<mode_t>& mode) {
  struct stat status {};
  if (files.StatusAt(target.folder.Fd(), target.name.c_str(), &status) != 0) {
    return errno == ENOENT ? std::error_code() : LastSystemError();
  }
  if (!S_ISREG(status.st_mode)) return FileError::NotRegularFile;
  // Opening for writing, without cutting, asks the kernel the one question that counts.
  const int fd = files.OpenAt(target.folder.Fd(), target.name.c_str(),
                              O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return LastSystemError();
  files.Close(fd);
  mode = status.st_mode & 07777;
  return {};
}

// A random whole number in [0, bound), from the system's own generator (the browser's, in a page),
// one of them a thread: writers on several threads may make names at once.
uint32_t RandomBelow(uint32_t bound) {
  thread_local std::random_device device;
  return std::uniform_int_distribution<uint32_t>(0, bound - 1)(device);
}

// A new, empty file beside the target with a name of its own, so that writers of the same target
// never share one, locked so that RemoveLeftoverReplacements leaves it alone while it is written.
int CreateTemporary(const FileInFolder& target, FileSystem& files, std::string& temporary) {
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = TemporaryPrefix(target.name);
    for (std::size_t i = 0; i < TemporaryRandomLength; ++i) {
      temporary += TemporaryLetters[RandomBelow(static_cast<uint32_t>(TemporaryLetters.size()))];
    }
    const int fd =
        files.OpenAt(target.folder.Fd(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // Without locks (some network folders) the write goes on: the lock only keeps the clean-up away.
      files.Lock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes, flushes and closes the freshly created temporary file.
std::error_code FillTemporary(FileSystem& files, int fd, std::span<const uint8_t> bytes, std::optional<mode_t> mode) {
  std::error_code error;
  if (mode && files.ChangeMode(fd, *mode) != 0) error = LastSystemError();
  if (!error) error = WriteAll(files, fd, bytes);
  if (!error && files.Fsync(fd) != 0) error = LastSystemError();
  // A failed close can be the first report of a failed write-back, so it counts.
  if (files.Close(fd) != 0 && !error) error = LastSystemError();
  return error;
}

struct Replacement {
  std::optional<mode_t> mode;  // the target's permissions, which the replacement keeps
  std::string temporary;       // made empty beside the target
  int fd = -1;                 // open on the temporary file
};

// The steps of a replacement up to the writing: the target checked, and a temporary file made
// beside it.
std::error_code PrepareReplacement(const FileInFolder& target, FileSystem& files, Replacement& replacement) {
  // A file without a folder is not there.
  if (!target.folder.IsOpen()) return std::make_error_code(std::errc::no_such_file_or_directory);
  // Without a file name the temporary file would land in some other folder.
  if (target.name.empty() || target.name == "." || target.name == "..") {
    return std::make_error_code(std::errc::invalid_argument);
  }
  if (const std::error_code refused = ExistingMode(target, files, replacement.mode)) return refused;
  replacement.fd = CreateTemporary(target, files, replacement.temporary);
  return replacement.fd < 0 ? LastSystemError() : std::error_code{};
}

// The names of a folder's entries, read through the open folder.
std::vector<std::string> NamesIn(const FolderHandle& folder, FileSystem& files) {
  std::vector<std::string> names;
  const int fd = files.OpenAt(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return names;
  DIR* entries = fdopendir(fd);
  if (entries == nullptr) {
    files.Close(fd);
    return names;
  }
  while (const dirent* entry = readdir(entries)) names.emplace_back(entry->d_name);
  closedir(entries);
  return names;
}

}  // namespace

std::error_code WriteAll(FileSystem& files, int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = files.Write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastSystemError();
    if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code CheckReplaceable(const std::filesystem::path& path, FileSystem& files) {
  std::error_code error;
  const FileInFolder target = OpenFolderOf(path, files, error);
  if (!target.IsSet()) return error;
  Replacement replacement;
  if (const std::error_code refused = PrepareReplacement(target, files, replacement)) return refused;
  files.Close(replacement.fd);
  files.UnlinkAt(target.folder.Fd(), replacement.temporary.c_str());
  return {};
}

std::error_code ReplaceFile(const FileInFolder& target, std::span<const uint8_t> bytes, FileSystem& files,
                            std::error_code* folderNotFlushed) {
  Replacement replacement;
  if (const std::error_code error = PrepareReplacement(target, files, replacement)) return error;
  const int folder = target.folder.Fd();
  std::error_code error = FillTemporary(files, replacement.fd, bytes, replacement.mode);
  if (!error && files.RenameAt(folder, replacement.temporary.c_str(), folder, target.name.c_str()) != 0) {
    error = LastSystemError();
  }
  if (error) {
    files.UnlinkAt(folder, replacement.temporary.c_str());
    return error;
  }
  // Flushes the folder's entry for the renamed file, so that the rename itself survives a crash.
  const std::error_code flush = files.Fsync(folder) != 0 ? LastSystemError() : std::error_code();
  if (folderNotFlushed != nullptr) *folderNotFlushed = flush;
  return {};
}

std::error_code ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, FileSystem& files,
                            std::error_code* folderNotFlushed) {
  std::error_code error;
  const FileInFolder target = OpenFolderOf(path, files, error);
  return target.IsSet() ? ReplaceFile(target, bytes, files, folderNotFlushed) : error;
}

std::size_t RemoveLeftoverReplacements(const FileInFolder& target, FileSystem& files) {
  const std::string prefix = TemporaryPrefix(target.name);
  const int folder = target.folder.Fd();
  std::size_t removed = 0;
  for (const std::string& name : NamesIn(target.folder, files)) {
    if (!IsTemporaryName(name, prefix)) continue;
    const int fd = files.OpenAt(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) continue;
    struct stat status {};
    // A writer that still runs holds its lock; a killed one held it no longer than it lived.
    if (files.Status(fd, &status) == 0 && S_ISREG(status.st_mode) && files.Lock(fd, LOCK_EX | LOCK_NB) == 0 &&
        files.UnlinkAt(folder, name.c_str()) == 0) {
      ++removed;
    }
    files.Close(fd);
  }
  return removed;
}

#include "persist/replace_file.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace {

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

// Writes, flushes and closes the freshly created temporary file.
std::error_code FillTemporary(FileSystem& files, int fd, std::span<const uint8_t> bytes) {
  std::error_code error = WriteAll(files, fd, bytes);
  if (!error && files.Fsync(fd) != 0) error = LastError();
  // A failed close can be the first report of a failed write-back, so it counts.
  if (files.Close(fd) != 0 && !error) error = LastError();
  return error;
}

}  // namespace

std::filesystem::path TemporarySibling(const std::filesystem::path& target) {
  // Appended piece by piece into one string: `"." + name` builds a temporary and inserts at its
  // front, which g++ 12 at -O3 wrongly reports as overlapping copies (-Wrestrict).
  std::string name = ".";
  name += target.filename().native();
  name += ".tmp";
  return target.parent_path() / name;
}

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

std::error_code ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, FileSystem& files) {
  // Without a file name the temporary sibling would land in some other folder.
  if (!target.has_filename()) return std::make_error_code(std::errc::invalid_argument);
  const std::filesystem::path temporary = TemporarySibling(target);

  // A sibling left by a write that was cut short (a crash, a kill) would block every later save.
  files.Unlink(temporary.c_str());
  const int fd = files.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return LastError();

  std::error_code error = FillTemporary(files, fd, bytes);
  if (!error && files.Rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    files.Unlink(temporary.c_str());
    return error;
  }
  return FlushFolder(target.has_parent_path() ? target.parent_path() : ".", files);
}

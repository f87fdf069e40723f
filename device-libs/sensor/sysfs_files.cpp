/*
 * Finds the sysfs root, reads attribute files below it and turns their text into numbers.
 * ReadAttribute returns the bytes as they stand, a trailing newline included, and ParseNumber
 * trims them before parsing. Each step yields nothing instead of a partial result, and no state is
 * kept between calls.
 */
#include "device-libs/sensor/sysfs_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Closes the descriptor when the read is over, however it ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  const std::size_t first = text.find_first_not_of(space);
  // Without this return, substr would be given npos as its start and throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::optional<std::filesystem::path> SysfsRoot() {
  const char* chosen = std::getenv(SysfsRootVariable);
  if (chosen == nullptr) return std::filesystem::path("/sys");
  const std::filesystem::path root(chosen);
  if (!root.is_absolute()) return std::nullopt;
  return root.lexically_normal();
}

std::optional<std::string> ReadAttribute(const std::filesystem::path& file, std::size_t limit) {
  // O_NONBLOCK keeps the open itself from waiting on a FIFO, before fstat can refuse it;
  // O_NOFOLLOW refuses a link as the last part of the path.
  const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  struct stat status {};
  if (fd.Get() < 0 || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // The extra byte shows that a file is too long: with a limit of 64, a 65th byte read means
  // refusal.
  std::string contents(limit + 1, '\0');
  std::size_t filled = 0;
  while (filled < contents.size()) {
    const ssize_t got = read(fd.Get(), contents.data() + filled, contents.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > limit) return std::nullopt;
  contents.resize(filled);
  return contents;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "1.5x", and from_chars accepts "inf" and "nan",
  // which isfinite then refuses.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

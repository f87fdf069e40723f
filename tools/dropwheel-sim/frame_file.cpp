#include "tools/dropwheel-sim/frame_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t HeadersSize = 14 + 40;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A 24-bit surface's rows are already a bitmap file's pixel array: bottom-up, padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const BITMAP& picture) {
  const auto imageSize = static_cast<uint32_t>(picture.bmWidthBytes) * static_cast<uint32_t>(picture.bmHeight);
  std::vector<uint8_t> file;
  file.reserve(HeadersSize + imageSize);
  file.push_back('B');
  file.push_back('M');
  Put32(file, static_cast<uint32_t>(HeadersSize) + imageSize);
  Put32(file, 0);
  Put32(file, HeadersSize);
  Put32(file, 40);
  Put32(file, static_cast<uint32_t>(picture.bmWidth));
  Put32(file, static_cast<uint32_t>(picture.bmHeight));
  Put16(file, 1);
  Put16(file, 24);
  Put32(file, 0);  // BI_RGB
  Put32(file, imageSize);
  Put32(file, 2835);  // 72 dots per inch
  Put32(file, 2835);
  Put32(file, 0);
  Put32(file, 0);
  const auto* pixels = static_cast<const uint8_t*>(picture.bmBits);
  file.insert(file.end(), pixels, pixels + imageSize);
  return file;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = write(fd, bytes.data() + written, bytes.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return false;
    written += static_cast<std::size_t>(result);
  }
  return true;
}

bool Fail(std::string& error, const std::string& path, int code) {
  error = "cannot write frame '" + path + "': " + std::strerror(code);
  return false;
}

}  // namespace

bool WriteFrameFile(const std::string& path, const CDibSurface& frame, std::string& error) {
  if (frame.IsEmpty()) {
    error = "cannot write frame '" + path + "': no frame has been composed";
    return false;
  }
  const BITMAP& source = frame.Description();
  CDibSurface picture;
  if (!picture.Create(source.bmWidth, source.bmHeight, 1, 24, nullptr)) return Fail(error, path, ENOMEM);
  picture.m_dc.BitBlt(0, 0, source.bmWidth, source.bmHeight, &frame.m_dc, 0, 0, SRCCOPY);
  const std::vector<uint8_t> bytes = EncodeBmp(picture.Description());

  std::vector<char> temporary(path.begin(), path.end());
  const char suffix[] = ".XXXXXX";
  temporary.insert(temporary.end(), suffix, suffix + sizeof suffix);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Fail(error, path, errno);
  const mode_t mask = umask(0);
  umask(mask);
  const bool complete = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  const int writeError = errno;
  if (close(fd) != 0 || !complete) {
    const int code = complete ? errno : writeError;
    unlink(temporary.data());
    return Fail(error, path, code);
  }
  if (rename(temporary.data(), path.c_str()) != 0) {
    const int code = errno;
    unlink(temporary.data());
    return Fail(error, path, code);
  }
  return true;
}

#include "shell/replay_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "persist/saved_game_hex.h"

namespace {

template <typename Value>
bool Changed(std::optional<Value>& last, const Value& value) {
  if (last == value) return false;
  last = value;
  return true;
}

}  // namespace

ReplayRecorder::~ReplayRecorder() { Close(); }

bool ReplayRecorder::Open(const std::filesystem::path& path, std::string& error) {
  Close();
  // Not blocking, so that a pipe with no reader is refused rather than waited for.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    error = "it is not a plain file";
    return false;
  }
  m_fd = fd;
  m_path = path;
  m_written = Written{};
  Write("# dropwheel recording: replay it with dropwheel-sim");
  return m_fd >= 0;
}

void ReplayRecorder::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

// A line that cannot be written ends the recording, with one message; the game plays on.
void ReplayRecorder::Write(std::string line) {
  if (m_fd < 0) return;
  line.push_back('\n');
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t wrote = ::write(m_fd, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      std::cerr << "dropwheel: recording to '" << m_path.string() << "' stopped: " << std::strerror(errno) << '\n';
      Close();
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
}

void ReplayRecorder::Seeded(bool devices, uint32_t clock) {
  if (Changed(m_written.devices, devices)) Write(devices ? "devices on" : "devices off");
  Write("clock " + std::to_string(clock));
  if (!m_written.held.empty()) Write(std::move(m_written.held));
  m_written.held.clear();
}

void ReplayRecorder::Started(const std::optional<SavedGameBytes>& game) {
  Write("start " + (game ? SavedGameHex(*game) : std::string("none")));
}

void ReplayRecorder::ClientSize(int32_t width, int32_t height) {
  if (Changed(m_written.size, std::pair{width, height}))
    Write("size " + std::to_string(width) + ' ' + std::to_string(height));
}

void ReplayRecorder::Key(std::string_view name) { Write("key " + std::string(name)); }

void ReplayRecorder::Wheel(int32_t direction) { Write(direction > 0 ? "wheel 1" : "wheel -1"); }

void ReplayRecorder::Tilt(TiltSample sample) {
  if (Changed(m_written.tilt, std::pair{sample.portraitTilt, sample.landscapeTilt})) {
    Write("tilt " + std::to_string(sample.portraitTilt) + ' ' + std::to_string(sample.landscapeTilt));
  }
}

void ReplayRecorder::Focus(bool foreground) {
  if (Changed(m_written.foreground, foreground)) Write(foreground ? "focus on" : "focus off");
}

// The new game starts at the initial update that follows, with the clock it seeds from.
void ReplayRecorder::NewStarted() { m_written.held = "new"; }

void ReplayRecorder::NewAsked() { Write("new ask"); }

void ReplayRecorder::NewAnswered(bool yes) {
  if (yes) {
    m_written.held = "answer yes";
  } else {
    Write("answer no");
  }
}

void ReplayRecorder::Tick() { Write("tick"); }

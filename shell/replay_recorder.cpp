#include "shell/replay_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "files/replace_file.h"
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

bool ReplayRecorder::Open(const std::filesystem::path& path, std::string& error, FileSystem& files) {
  Close();
  // Not blocking, so that a pipe with no reader is refused rather than waited for.
  const int fd =
      files.OpenAt(AT_FDCWD, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (files.Status(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    files.Close(fd);
    error = "it is not a plain file";
    return false;
  }
  // The first line is written here and now, so that a file that takes nothing is refused with
  // the reason, before the game starts.
  static constexpr std::string_view FirstLine = "# dropwheel recording: replay it with dropwheel-sim\n";
  if (const std::error_code failed =
          WriteAll(files, fd, std::span(reinterpret_cast<const uint8_t*>(FirstLine.data()), FirstLine.size()))) {
    files.Close(fd);
    error = failed.message();
    return false;
  }
  m_path = path;
  m_written = Written{};
  m_writer = std::make_unique<BackgroundWriter>(
      files, fd, [err = &m_err, name = path.string()](const std::string& reason) { ReportStop(*err, name, reason); });
  return true;
}

void ReplayRecorder::Close(std::chrono::milliseconds limit) {
  if (m_writer && !m_writer->Finish(limit)) {
    ReportStop(m_err, m_path.string(), "the file system did not take the last lines in time");
  }
  m_writer.reset();
}

void ReplayRecorder::ReportStop(std::ostream& err, const std::string& path, const std::string& reason) {
  err << "dropwheel: recording to '" + path + "' stopped: " + reason + '\n' << std::flush;
}

void ReplayRecorder::Write(std::string line) {
  if (!m_writer) return;
  line.push_back('\n');
  m_writer->Append(line);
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

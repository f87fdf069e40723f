/*
 * Turns the session's commands into script lines and hands them to a background writer. Open
 * writes the first line itself, forgets what an earlier file said and starts the writer; Record
 * then drops repeated values and holds a New back until the next clock.
 */
#include "shell/replay_recorder.h"

#include <fcntl.h>

#include <span>
#include <utility>

#include "files/folder_handle.h"
#include "files/regular_file.h"
#include "files/replace_file.h"

namespace {

// An empty optional equals no value, so the first reading is always a change, even false or zero.
template <typename Value>
bool Changed(std::optional<Value>& last, const Value& value) {
  if (last == value) return false;
  last = value;
  return true;
}

}  // namespace

ReplayRecorder::~ReplayRecorder() { Close(); }

bool ReplayRecorder::Open(const std::filesystem::path& path, std::string& error, FileSystem& files) {
  // An earlier recording ends first, while m_path still names it for Close's report.
  Close();
  // By the rule of every file the program writes: by its name in its folder, opened once.
  std::error_code failed;
  const FileInFolder file = OpenFolderOfName(path, files, failed);
  const int fd = file.IsSet() ? CreateRegularFile(file, O_WRONLY | O_CREAT | O_TRUNC, files, failed) : -1;
  if (fd < 0) {
    error = failed.message();
    return false;
  }
  // The first line is written here and now, so that a file that takes nothing is refused with
  // the reason, before the game starts.
  static constexpr std::string_view FirstLine = "# dropwheel recording: replay it with dropwheel-sim\n";
  if ((failed = WriteAll(files, fd, std::span(reinterpret_cast<const uint8_t*>(FirstLine.data()), FirstLine.size())))) {
    // No writer has taken fd yet, so it must be closed here.
    files.Close(fd);
    error = failed.message();
    return false;
  }
  m_path = path;
  m_written = Written{};
  // The callback holds a copy of the path and the stream's address, not this, so a writer left
  // behind by Close can still report; the stream must outlive it.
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

void ReplayRecorder::Record(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::Devices:
      if (Changed(m_written.devices, command.on)) Write(ScriptLineOf(command));
      return;
    case Kind::Clock:
      Write(ScriptLineOf(command));
      // The clock goes first, so New then Clock is written as Clock then New. The clear afterwards
      // matters because a moved-from string need not be empty, and leftovers would be written
      // again at the next clock.
      if (!m_written.held.empty()) Write(std::move(m_written.held));
      m_written.held.clear();
      return;
    case Kind::Size:
      if (Changed(m_written.size, std::pair{command.width, command.height})) Write(ScriptLineOf(command));
      return;
    case Kind::Tilt:
      if (Changed(m_written.tilt, std::pair{command.portraitTilt, command.landscapeTilt})) Write(ScriptLineOf(command));
      return;
    case Kind::Focus:
      if (Changed(m_written.foreground, command.on)) Write(ScriptLineOf(command));
      return;
    case Kind::Level:
      // Compared with a plain 1 rather than an empty optional: levels 1, 3, 3, 1 write only the
      // first 3 and the last 1.
      if (std::exchange(m_written.startingLevel, command.count) != command.count) Write(ScriptLineOf(command));
      return;
    case Kind::New: m_written.held = ScriptLineOf(command); return;
    case Kind::Answer:
      if (command.on) {
        // Replaces a New still held, so one clock releases at most one.
        m_written.held = ScriptLineOf(command);
      } else {
        Write(ScriptLineOf(command));
      }
      return;
    default: Write(ScriptLineOf(command)); return;
  }
}

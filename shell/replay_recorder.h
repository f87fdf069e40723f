#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "session/session_recording.h"
#include "shell/background_writer.h"

// Writes the game played in the window, as it is played, as a dropwheel-sim script that replays
// it tick for tick: the start-up with the saved game it resumed, the clock at every seeding, and
// every input the game reads, each before the tick that reads it. The lines go to the file as they
// come, by a writer of their own (BackgroundWriter), so that a slow or stalled disk never holds up
// the game, and a run that ends abruptly still replays up to its last line that reached the file.
// A recording that cannot be written on stops with one line on the error stream; the game plays
// on. Until opened it writes nothing.
class ReplayRecorder : public SessionRecording {
 public:
  // How long Close waits for the last lines to reach the file.
  static constexpr std::chrono::milliseconds CloseWait{2000};

  explicit ReplayRecorder(std::ostream& err = std::cerr) : m_err(err) {}
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Creates or empties the file at path as every file the program writes is reached (by its name
  // in its folder, see CreateRegularFile): never at the end of a symbolic link, never anything but
  // a regular file; and writes the first line there and then. False, with the reason in error,
  // when it cannot.
  bool Open(const std::filesystem::path& path, std::string& error, FileSystem& files = SystemFiles());
  // Lets the writer write what waits, waiting for it at most for the limit; a writer held up by
  // then is left to finish on its own, and the error stream hears of it.
  void Close(std::chrono::milliseconds limit = CloseWait);

  // Every input and reading of the game's session, as the line that replays it: the seeding's
  // clock with the devices before it (only a change of them), the start-up with the saved game it
  // resumed, the client size, the tilt and the focus (only changes), the keys, the wheel steps,
  // the ticks, the starting level (only changes from 1, so that games started at level 1 are
  // recorded as they always were), and New: a New with no question, or the question's yes, is
  // held until the clock of the initial update that follows it, since the replay seeds its new
  // game when it reads it.
  void Record(const ScriptCommand& command) override;

 private:
  void Write(std::string line);
  // One line, whole, as the writer's thread may give it while the game's thread writes too.
  static void ReportStop(std::ostream& err, const std::string& path, const std::string& reason);

  // What the file says so far, for the values of which only changes are written.
  struct Written {
    std::string held;  // the New that takes effect at the next seeding
    std::optional<bool> devices;
    std::optional<std::pair<int32_t, int32_t>> size;
    std::optional<std::pair<int16_t, int16_t>> tilt;
    std::optional<bool> foreground;
    int64_t startingLevel = 1;  // a recording of games that all start at level 1 never says so
  };

  std::ostream& m_err;
  std::unique_ptr<BackgroundWriter> m_writer;
  std::filesystem::path m_path;
  Written m_written;
};

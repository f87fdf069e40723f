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
#include "game/host.h"
#include "persist/saved_game.h"
#include "shell/background_writer.h"

// Writes the game played in the window, as it is played, as a dropwheel-sim script that replays
// it tick for tick: the start-up with the saved game it resumed, the clock at every seeding, and
// every input the game reads, each before the tick that reads it. The lines go to the file as they
// come, by a writer of their own (BackgroundWriter), so that a slow or stalled disk never holds up
// the game, and a run that ends abruptly still replays up to its last line that reached the file.
// A recording that cannot be written on stops with one line on the error stream; the game plays
// on. Until opened it writes nothing.
class ReplayRecorder {
 public:
  // How long Close waits for the last lines to reach the file.
  static constexpr std::chrono::milliseconds CloseWait{2000};

  explicit ReplayRecorder(std::ostream& err = std::cerr) : m_err(err) {}
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Creates or empties the file at path itself, never at the end of a symbolic link, and never
  // anything but a plain file, and writes the first line there and then. False, with the reason
  // in error, when it cannot.
  bool Open(const std::filesystem::path& path, std::string& error, FileSystem& files = SystemFiles());
  // Lets the writer write what waits, waiting for it at most for the limit; a writer held up by
  // then is left to finish on its own, and the error stream hears of it.
  void Close(std::chrono::milliseconds limit = CloseWait);

  // The view's initial update: whether it holds the device bridge and the clock it seeded from;
  // a New accepted before it is written after them.
  void Seeded(bool devices, uint32_t clock);
  // The first initial update found this saved game, or none.
  void Started(const std::optional<SavedGameBytes>& game);
  // The client size the layout read; only a change is written.
  void ClientSize(int32_t width, int32_t height);
  // A key command the view carried out: left, right, down, up or enter.
  void Key(std::string_view name);
  void Wheel(int32_t direction);
  // What the game read; only a change is written.
  void Tilt(TiltSample sample);
  void Focus(bool foreground);
  // New with no game in progress, or the question over one and its answer.
  void NewStarted();
  void NewAsked();
  void NewAnswered(bool yes);
  // One tick ran.
  void Tick();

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
  };

  std::ostream& m_err;
  std::unique_ptr<BackgroundWriter> m_writer;
  std::filesystem::path m_path;
  Written m_written;
};

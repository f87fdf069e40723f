#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "game/dropwheel_game.h"
#include "game/wheel.h"
#include "render/tile_marks.h"
#include "session/game_session.h"
#include "session/new_game_question.h"
#include "session/script_line.h"
#include "tools/dropwheel-sim/sim_window.h"
#include "tools/dropwheel-sim/write_folder.h"

struct SimOptions {
  bool devices = false;
  int32_t width = 480;
  int32_t height = 588;
  uint32_t clock = 0;
  std::string load{};  // the saved game read at start-up; empty for none
  // The only folder that save, close and frame lines may write in; empty for none, so that they
  // are refused.
  std::string writeIn{};
  int32_t videoScale = 0;                     // the magnification of the video the frames are filmed for; 0 for none
  bool cues = false;                          // print each sound cue as the game hands it over
  TilePatterns patterns = TilePatterns::Off;  // each colour's tiles also carry its mark
  int32_t startingLevel = 1;                  // the level new games start at
  bool steadyMessages = false;                // the waiting messages stay on
  // Play by the program's sleeping schedule: a tick that the game says will find nothing to do
  // runs only when a tick that may do something or another line of the script comes, as the
  // program runs the ticks it slept through when it wakes. The frame shown for its 25 ms is the
  // one before it, and a cue is printed with the tick whose time it is when it is heard.
  bool sleeping = false;
};

// What the script does after a command.
enum class SimStep {
  Continue,
  End,   // close: the program ends
  Fail,  // a file could not be read or written; the reason went to the error stream
};

// The headless player's answer to the question at New: the one its script line gives ("new yes",
// "new no", "answer ..."), or none yet for "new ask".
class ScriptQuestion : public NewGameQuestion {
 public:
  std::optional<bool> Ask() override { return m_answer; }
  std::optional<bool> m_answer;
};

// The headless program: a script reader over the game session the window runs too, with a
// stand-in for its window, whose millisecond clock goes up by 25 with every tick.
class SimSession {
 public:
  explicit SimSession(const SimOptions& options);

  // Start-up: the folder to write in is checked, then the saved game to load is found, then the
  // view's initial update.
  SimStep Start(std::ostream& err = std::cerr);
  SimStep Execute(const ScriptCommand& command, std::ostream& out, std::ostream& err = std::cerr);
  // Why the command cannot come at this point of the script, or nothing when it can.
  std::optional<std::string> Refusal(const ScriptCommand& command) const;
  // Shown each frame as the window would show it for 25 ms: the one before the first tick, then
  // the one after every tick.
  void WatchFrames(std::function<void(const FrameComposer&)> watcher) { m_watcher = std::move(watcher); }

  // Runs the ticks whose time has come and that the sleeping schedule has not run yet.
  void CatchUp();

  const DropwheelGame& Game() const { return m_session.Game(); }
  int32_t State() const { return m_session.State(); }
  const WheelState& Wheel() const { return m_session.Wheel(); }
  const FrameComposer& Frame() const { return m_session.Frame(); }
  // Frames composed so far: the frame shown changes only when this does.
  uint64_t Compositions() const { return m_session.Compositions(); }

 private:
  // Where a file of the script goes, or nothing, with the reason, when it may not be written.
  std::optional<std::filesystem::path> PlaceOf(const std::string& file, std::string& error) const;
  // Writes the file of a save, close or frame line, placed in the folder to write in.
  SimStep WriteFile(const ScriptCommand& command, std::ostream& err);
  SimStep Save(const std::filesystem::path& file, std::ostream& err);
  SimStep Close(const std::filesystem::path& file, std::ostream& err);
  SimStep WriteFrame(const std::filesystem::path& file, std::ostream& err);
  void Tick();
  // New with the answer the script gives, or none yet; the initial update follows a new game.
  void AskNew(std::optional<bool> answer);
  void ShowFrame();

  SimWindow m_window;
  ScriptQuestion m_question;
  GameSession m_session;
  bool m_cues;
  std::string m_load;
  std::string m_writeIn;
  std::optional<WriteFolder> m_writeFolder;
  int32_t m_videoScale;
  bool m_ticked = false;
  bool m_sleeping;
  uint32_t m_ticksBehind = 0;  // ticks whose time has come, not yet run
  std::function<void(const FrameComposer&)> m_watcher;
};

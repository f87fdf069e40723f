#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "game/game_state.h"
#include "game/play.h"
#include "game/wheel.h"
#include "tools/dropwheel-sim/script.h"
#include "tools/dropwheel-sim/sim_host.h"

struct SimOptions {
  bool devices = false;
  int32_t width = 480;
  int32_t height = 588;
  uint32_t clock = 0;
};

// The headless program: a document state, the application's wheel values, a view's game and its
// host, and a millisecond clock that goes up by 25 with every tick.
class SimSession {
 public:
  explicit SimSession(const SimOptions& options);

  // Start-up: the document in GAME_UNINIT, then the view's initial update.
  void Start();
  // False, with the reason in error, when a command could not do its work (a file not written).
  bool Execute(const ScriptCommand& command, std::ostream& out, std::string& error);

  const DropwheelGame& Game() const { return m_game; }
  int32_t State() const { return m_state; }
  const WheelState& Wheel() const { return m_wheel; }
  const FrameComposer& Frame() const { return m_host.Frame(); }

 private:
  void InitialUpdate();
  void Tick();
  void PressKey(ScriptCommand::Key key);

  int32_t m_state = GAME_UNINIT;
  WheelState m_wheel;
  SimHost m_host;
  DropwheelGame m_game;
  uint32_t m_clock;
  bool m_devices;
};

#include "tools/dropwheel-sim/session.h"

#include <ostream>

#include "game/new_game_request.h"
#include "tools/dropwheel-sim/dump.h"
#include "tools/dropwheel-sim/frame_file.h"

SimSession::SimSession(const SimOptions& options)
    : m_host(m_state, m_game, options.width, options.height),
      m_game(m_host, m_wheel),
      m_clock(options.clock),
      m_devices(options.devices) {}

void SimSession::Start() {
  m_state = GAME_UNINIT;
  InitialUpdate();
}

// The view's initial update, as at start-up and after every accepted New.
void SimSession::InitialUpdate() {
  m_host.InitialSetup();
  m_host.SetBridge(m_devices);
  m_host.RedrawAll();
  m_game.m_random.Seed(m_clock);
  if (m_state == GAME_UNINIT) m_state = GAME_IDLE;  // no saved game
}

void SimSession::Tick() {
  m_game.OnTimer();
  m_clock += 25;
}

void SimSession::PressKey(ScriptCommand::Key key) {
  switch (key) {
    case ScriptCommand::Key::Left: m_game.OnCmdLeft(); break;
    case ScriptCommand::Key::Right: m_game.OnCmdRight(); break;
    case ScriptCommand::Key::Down: m_game.OnCmdDown(); break;
    case ScriptCommand::Key::Up: m_game.OnCmdRotate(); break;
    case ScriptCommand::Key::Enter: m_game.OnCmdEnter(); break;
  }
}

bool SimSession::Execute(const ScriptCommand& command, std::ostream& out, std::string& error) {
  switch (command.kind) {
    case ScriptCommand::Kind::Skip:
      break;
    case ScriptCommand::Kind::Tick:
      for (int64_t i = 0; i < command.count; ++i) Tick();
      break;
    case ScriptCommand::Kind::Key:
      PressKey(command.key);
      break;
    case ScriptCommand::Kind::Wheel: {
      const int32_t direction = command.count > 0 ? 1 : -1;
      const int64_t steps = command.count > 0 ? command.count : -command.count;
      for (int64_t i = 0; i < steps; ++i) NavWheelCallback(m_wheel, direction, 1, 0);
      break;
    }
    case ScriptCommand::Kind::Tilt:
      m_host.SetTilt({command.portraitTilt, command.landscapeTilt});
      break;
    case ScriptCommand::Kind::Focus:
      m_host.SetForeground(command.on);
      break;
    case ScriptCommand::Kind::New: {
      const bool answer = command.on;
      if (RequestNewGame(m_state, [answer] { return answer; }) != NewGameOutcome::Declined) InitialUpdate();
      break;
    }
    case ScriptCommand::Kind::Size:
      m_host.SetClientSize(command.width, command.height);
      break;
    case ScriptCommand::Kind::Dump:
      WriteDump(out, m_game, m_state, m_wheel);
      break;
    case ScriptCommand::Kind::Frame:
      return WriteFrameFile(command.path, m_host.Frame().BackBuffer(), error);
  }
  return true;
}

#include "tools/dropwheel-sim/session.h"

#include <ostream>

#include "files/folder_handle.h"
#include "game/new_game_request.h"
#include "persist/save_file.h"
#include "persist/save_game_in_progress.h"
#include "tools/dropwheel-sim/dump.h"
#include "tools/dropwheel-sim/frame_file.h"
#include "tools/dropwheel-sim/quoted.h"

SimSession::SimSession(const SimOptions& options)
    : m_host(m_state, options.width, options.height),
      m_game(m_host, m_wheel),
      m_clock(options.clock),
      m_devices(options.devices),
      m_cues(options.cues),
      m_load(options.load),
      m_writeIn(options.writeIn),
      m_videoScale(options.videoScale),
      m_sleeping(options.sleeping) {
  m_host.SetTilePatterns(options.patterns);
}

SimStep SimSession::Start(std::ostream& err) {
  if (!m_writeIn.empty()) {
    std::string reason;
    m_writeFolder = WriteFolder::Open(m_writeIn, reason);
    if (!m_writeFolder) {
      err << "dropwheel-sim: cannot write in " << Quoted(m_writeIn) << ": " << reason << '\n';
      return SimStep::Fail;
    }
  }
  m_state = GAME_UNINIT;
  const std::error_code error = InitialUpdate();
  if (!error) return SimStep::Continue;
  err << "dropwheel-sim: cannot read saved game " << Quoted(m_load) << ": " << error.message() << '\n';
  return SimStep::Fail;
}

// The view's initial update, as at start-up and after every accepted New. Only the first one
// reads the saved game, if there is one to read; a short or damaged file is simply no game.
std::error_code SimSession::InitialUpdate() {
  m_host.InitialSetup();
  m_host.SetBridge(m_devices);
  m_host.RedrawAll();
  m_game.m_random.Seed(m_clock);
  if (m_state != GAME_UNINIT) return {};
  if (m_load.empty()) {
    m_state = GAME_IDLE;
    return {};
  }
  std::error_code unreachable;
  const FileInFolder load = OpenFolderOf(m_load, SystemFiles(), unreachable);
  if (!load.IsSet()) return unreachable;
  const SavedGameRead read = ReadSavedGame(load, m_game, g_board);
  m_state = read.state;
  return read.error;
}

std::optional<std::filesystem::path> SimSession::PlaceOf(const std::string& file, std::string& error) const {
  if (!m_writeFolder) {
    error = "a script writes files only with --write-in FOLDER, and only inside FOLDER";
    return std::nullopt;
  }
  return m_writeFolder->Place(file, error);
}

SimStep SimSession::WriteFile(const ScriptCommand& command, std::ostream& err) {
  std::string refusal;
  const std::optional<std::filesystem::path> place = PlaceOf(command.file, refusal);
  if (!place) {
    err << "dropwheel-sim: cannot write " << Quoted(command.file) << ": " << refusal << '\n';
    return SimStep::Fail;
  }
  switch (command.kind) {
    case ScriptCommand::Kind::Save: return Save(*place, err);
    case ScriptCommand::Kind::Close: return Close(*place, err);
    default: return WriteFrame(*place, err);
  }
}

SimStep SimSession::Save(const std::filesystem::path& file, std::ostream& err) {
  std::error_code error;
  if (const FileInFolder target = OpenFolderOf(file, SystemFiles(), error); target.IsSet()) {
    error = WriteSavedGame(target, SavedGameOf(m_game, g_board));
  }
  if (!error) return SimStep::Continue;
  err << "dropwheel-sim: cannot write saved game " << Quoted(file.native()) << ": " << error.message() << '\n';
  return SimStep::Fail;
}

// The program's close, by the program's own rule: a game in progress is written; otherwise the file
// holds what it held at the start, unless a confirmed New or a game that ended has emptied it since.
SimStep SimSession::Close(const std::filesystem::path& file, std::ostream& err) {
  const bool inProgress = m_state == GAME_RUNNING || m_state == GAME_PAUSED;
  if (!inProgress && !m_bSaveEmptied) return SimStep::End;
  std::error_code error;
  if (const FileInFolder target = OpenFolderOf(file, SystemFiles(), error); target.IsSet()) {
    error = inProgress ? SaveGameInProgress(m_state, target, SavedGameOf(m_game, g_board)) : EmptySaveFile(target);
  }
  if (!error) return SimStep::End;
  err << "dropwheel-sim: cannot write saved game " << Quoted(file.native()) << ": " << error.message() << '\n';
  return SimStep::Fail;
}

SimStep SimSession::WriteFrame(const std::filesystem::path& file, std::ostream& err) {
  const ScreenLayout& layout = m_host.Frame().Layout();
  std::error_code error;
  std::string reason;
  if (layout.clientWidth == 0 || layout.clientHeight == 0) {
    reason = "the view is " + std::to_string(layout.clientWidth) + " x " + std::to_string(layout.clientHeight) +
             " pixels, so there is no frame";
  } else {
    error = WriteFrameFile(file, m_host.Frame().BackBuffer());
    if (!error) return SimStep::Continue;
    reason = error.message();
  }
  err << "dropwheel-sim: cannot write frame " << Quoted(file.native()) << ": " << reason << '\n';
  return SimStep::Fail;
}

void SimSession::Tick() {
  if (!m_ticked) ShowFrame();
  m_ticked = true;
  m_clock += 25;
  ++m_ticksBehind;
  // The tick due now, after those not run yet, is quiet when the game's next eventful one lies
  // beyond it.
  if (!m_sleeping || m_game.QuietTicksAhead() < m_ticksBehind) CatchUp();
  ShowFrame();
}

void SimSession::CatchUp() {
  while (m_ticksBehind > 0) {
    --m_ticksBehind;
    m_host.SetTicksBehind(m_ticksBehind);
    const int32_t before = m_state;
    m_game.OnTimer();
    // As the program's document does when a game ends.
    if (before != GAME_OVER && m_state == GAME_OVER) m_bSaveEmptied = true;
  }
}

void SimSession::PressKey(ScriptCommand::Key key) {
  switch (key) {
    case ScriptCommand::Key::Left: m_game.OnCmdLeft(); break;
    case ScriptCommand::Key::Right: m_game.OnCmdRight(); break;
    case ScriptCommand::Key::Down: m_game.OnCmdDown(); break;
    case ScriptCommand::Key::Up: m_game.OnCmdRotate(); break;
    case ScriptCommand::Key::Enter: m_game.OnCmdEnter(); break;
    case ScriptCommand::Key::Pause: m_game.OnCmdPause(); break;
  }
}

SimStep SimSession::Execute(const ScriptCommand& command, std::ostream& out, std::ostream& err) {
  if (m_cues) m_host.PrintCuesTo(&out);  // among the dumps, in the order things happened
  // Anything but a tick comes after the ticks whose time has come, as what wakes the program does.
  if (command.kind != ScriptCommand::Kind::Tick && command.kind != ScriptCommand::Kind::Skip) CatchUp();
  switch (command.kind) {
    case ScriptCommand::Kind::Skip: break;
    case ScriptCommand::Kind::Tick:
      for (int64_t i = 0; i < command.count; ++i) Tick();
      break;
    case ScriptCommand::Kind::Key: PressKey(command.key); break;
    case ScriptCommand::Kind::Wheel: {
      const int32_t direction = command.count > 0 ? 1 : -1;
      const int64_t steps = command.count > 0 ? command.count : -command.count;
      for (int64_t i = 0; i < steps; ++i) NavWheelCallback(m_wheel, direction, 1, 0);
      break;
    }
    case ScriptCommand::Kind::Tilt: m_host.SetTilt({command.portraitTilt, command.landscapeTilt}); break;
    case ScriptCommand::Kind::Focus: m_host.SetForeground(command.on); break;
    case ScriptCommand::Kind::New: {
      const bool answer = command.on;
      // The loaded file is never emptied: the player's real saved game is not the script's to give up.
      StartNewGameIf(RequestNewGame(m_state, [answer] { return answer; }));
      break;
    }
    case ScriptCommand::Kind::Size: m_host.SetClientSize(command.width, command.height); break;
    case ScriptCommand::Kind::Clock: m_clock = static_cast<uint32_t>(command.count); break;
    case ScriptCommand::Kind::Devices: m_devices = command.on; break;
    case ScriptCommand::Kind::Start: StartFrom(command.start); break;
    case ScriptCommand::Kind::Ask: AskNew(); break;
    case ScriptCommand::Kind::Answer: AnswerNew(command.on); break;
    case ScriptCommand::Kind::Dump: WriteDump(out, m_game, m_state, m_wheel); break;
    case ScriptCommand::Kind::Save:
    case ScriptCommand::Kind::Close:
    case ScriptCommand::Kind::Frame:
      out.flush();  // what came before a failure comes before its message
      return WriteFile(command, err);
  }
  return SimStep::Continue;
}

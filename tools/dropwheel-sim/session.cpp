#include "tools/dropwheel-sim/session.h"

#include <ostream>

#include "files/folder_handle.h"
#include "game/board.h"
#include "persist/save_file.h"
#include "session/quoted.h"
#include "tools/dropwheel-sim/dump.h"
#include "tools/dropwheel-sim/frame_file.h"

SimSession::SimSession(const SimOptions& options)
    : m_window(options.width, options.height, options.devices, options.clock),
      m_session(m_question, nullptr, std::cerr),
      m_cues(options.cues),
      m_load(options.load),
      m_writeIn(options.writeIn),
      m_videoScale(options.videoScale),
      m_sleeping(options.sleeping) {
  m_session.AttachWindow(m_window);
  m_session.SetTilePatterns(options.patterns);
  m_session.SetStartingLevel(options.startingLevel);
  m_session.SetSteadyMessages(options.steadyMessages);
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
  // A short or damaged file is simply no game; only a file that cannot be reached or read fails.
  std::error_code error;
  SessionFiles files;
  if (!m_load.empty()) files.load = OpenFolderOf(m_load, SystemFiles(), error);
  if (!error) {
    m_session.StartUp(std::move(files));
    error = m_session.InitialUpdate();
  }
  if (!error) return SimStep::Continue;
  err << "dropwheel-sim: cannot read saved game " << Quoted(m_load) << ": " << error.message() << '\n';
  return SimStep::Fail;
}

std::optional<std::filesystem::path> SimSession::PlaceOf(const std::string& file, std::string& error) const {
  if (!m_writeFolder) {
    error = "a script writes files only with --write-in FOLDER, and only inside FOLDER";
    return std::nullopt;
  }
  return m_writeFolder->Place(file, error);
}

// A refused place is reported under the name the script gave; a failed write, further down, under
// the full place.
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
    // Stands for Frame: Execute sends just Save, Close and Frame lines here.
    default: return WriteFrame(*place, err);
  }
}

SimStep SimSession::Save(const std::filesystem::path& file, std::ostream& err) {
  std::error_code error;
  if (const FileInFolder target = OpenFolderOf(file, SystemFiles(), error); target.IsSet()) {
    error = WriteSavedGame(target, m_session.SavedGameNow());
  }
  if (!error) return SimStep::Continue;
  err << "dropwheel-sim: cannot write saved game " << Quoted(file.native()) << ": " << error.message() << '\n';
  return SimStep::Fail;
}

// The program's close, by the session's own rule: a game in progress is written; otherwise the file
// holds what it held at the start, unless a confirmed New or a game that ended has emptied it since.
SimStep SimSession::Close(const std::filesystem::path& file, std::ostream& err) {
  if (!m_session.ChangesAtClose()) return SimStep::End;
  std::error_code error;
  if (const FileInFolder target = OpenFolderOf(file, SystemFiles(), error); target.IsSet()) {
    error = m_session.CloseInto(target);
  }
  if (!error) return SimStep::End;
  err << "dropwheel-sim: cannot write saved game " << Quoted(file.native()) << ": " << error.message() << '\n';
  return SimStep::Fail;
}

SimStep SimSession::WriteFrame(const std::filesystem::path& file, std::ostream& err) {
  const ScreenLayout& layout = Frame().Layout();
  std::error_code error;
  std::string reason;
  if (layout.clientWidth == 0 || layout.clientHeight == 0) {
    reason = "the view is " + std::to_string(layout.clientWidth) + " x " + std::to_string(layout.clientHeight) +
             " pixels, so there is no frame";
  } else {
    error = WriteFrameFile(file, Frame().BackBuffer());
    if (!error) return SimStep::Continue;
    reason = error.message();
  }
  err << "dropwheel-sim: cannot write frame " << Quoted(file.native()) << ": " << reason << '\n';
  return SimStep::Fail;
}

void SimSession::Tick() {
  if (!m_ticked) ShowFrame();
  m_ticked = true;
  m_window.AfterTick();
  ++m_ticksBehind;
  // The tick due now, after those not run yet, is quiet when the game's next eventful one lies
  // beyond it.
  if (!m_sleeping || m_session.QuietTicksAhead() < m_ticksBehind) CatchUp();
  ShowFrame();
}

void SimSession::CatchUp() {
  while (m_ticksBehind > 0) {
    --m_ticksBehind;
    m_window.SetTicksBehind(m_ticksBehind);
    m_session.Tick();
  }
}

void SimSession::AskNew(std::optional<bool> answer) {
  m_question.m_answer = answer;
  // The loaded file is never emptied: the player's real saved game is not the script's to give up.
  if (m_session.New()) m_session.InitialUpdate();
}

SimStep SimSession::Execute(const ScriptCommand& command, std::ostream& out, std::ostream& err) {
  using Kind = ScriptCommand::Kind;
  if (m_cues) m_window.PrintCuesTo(&out);  // among the dumps, in the order things happened
  // Anything but a tick comes after the ticks whose time has come, as what wakes the program does.
  if (command.kind != Kind::Tick && command.kind != Kind::Skip) CatchUp();
  switch (command.kind) {
    case Kind::Skip: break;
    case Kind::Tick:
      for (int64_t i = 0; i < command.count; ++i) Tick();
      break;
    case Kind::Key: m_session.Press(command.key); break;
    case Kind::Wheel: {
      const int32_t direction = command.count > 0 ? 1 : -1;
      const int64_t steps = command.count > 0 ? command.count : -command.count;
      for (int64_t i = 0; i < steps; ++i) m_session.WheelStep(direction);
      break;
    }
    case Kind::Tilt: m_window.SetTilt({command.portraitTilt, command.landscapeTilt}); break;
    case Kind::Focus: m_window.SetForeground(command.on); break;
    case Kind::New: AskNew(command.on); break;
    case Kind::Ask: AskNew(std::nullopt); break;
    case Kind::Answer:
      if (m_session.Answer(command.on)) m_session.InitialUpdate();
      break;
    case Kind::Size: m_window.SetClientSize(command.width, command.height); break;
    case Kind::Clock: m_window.SetClock(static_cast<uint32_t>(command.count)); break;
    case Kind::Devices: m_window.SetDevices(command.on); break;
    case Kind::Start: m_session.StartUpWith(command.start); break;
    case Kind::Level: m_session.SetStartingLevel(static_cast<int32_t>(command.count)); break;
    case Kind::Dump: WriteDump(out, Game(), State(), Wheel()); break;
    case Kind::Save:
    case Kind::Close:
    case Kind::Frame:
      out.flush();  // what came before a failure comes before its message
      return WriteFile(command, err);
  }
  return SimStep::Continue;
}

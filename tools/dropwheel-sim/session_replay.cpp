// Which lines may come where, and the script lines that let a recording of the windowed program
// replay it exactly: its start-up, the clock at every seeding, and a New whose question stays open
// for some ticks.
#include "game/board.h"
#include "game/new_game_request.h"
#include "tools/dropwheel-sim/quoted.h"
#include "tools/dropwheel-sim/session.h"
#include "tools/dropwheel-sim/video.h"

std::optional<std::string> SimSession::Refusal(const ScriptCommand& command) const {
  using Kind = ScriptCommand::Kind;
  if (command.kind == Kind::Start && m_ticked) return "'start' must come before the first tick";
  if (command.kind == Kind::Answer && !m_questionOpen) return "no question is open: 'answer' follows 'new ask'";
  if ((command.kind == Kind::New || command.kind == Kind::Ask || command.kind == Kind::Start) && m_questionOpen) {
    return "the question of 'new ask' is still open: 'answer' it first";
  }
  if (command.kind == Kind::Save || command.kind == Kind::Close || command.kind == Kind::Frame) {
    std::string error;
    if (!PlaceOf(command.file, error)) return "refused to write " + Quoted(command.file) + ": " + error;
  }
  if (command.kind == Kind::Size && m_videoScale > 0) {
    if (std::optional<std::string> tooLarge = VideoSizeRefusal(command.width, command.height, m_videoScale)) {
      return tooLarge;
    }
  }
  return std::nullopt;
}

// The program's start-up again, with the saved game it found in its file, or none: an empty file
// leaves the fields at their start values and the well empty.
void SimSession::StartFrom(const std::optional<SavedGame>& game) {
  m_state = GAME_UNINIT;
  m_load.clear();
  m_bSaveEmptied = false;
  InitialUpdate();
  if (game) {
    RestoreSavedGame(*game, m_game, g_board);
    m_state = GAME_RESUMABLE;
  } else {
    static_cast<GameFields&>(m_game) = GameFields{};
    g_board.Clear();
  }
}

// New as the program asks it: a game in progress is paused behind the question, and the ticks that
// follow run behind it until the answer. Without a game in progress nothing is asked.
void SimSession::AskNew() {
  bool asked = false;
  const auto leaveOpen = [&asked] {
    asked = true;
    return false;
  };
  StartNewGameIf(RequestNewGame(m_state, leaveOpen));
  m_questionOpen = asked;
}

void SimSession::AnswerNew(bool yes) {
  m_questionOpen = false;
  // The game is still paused behind the question, so asking again gives the same question.
  if (yes) StartNewGameIf(RequestNewGame(m_state, [] { return true; }));
}

void SimSession::StartNewGameIf(NewGameOutcome outcome) {
  if (outcome == NewGameOutcome::Declined) return;
  // The program empties its saved game when New is confirmed over a game.
  if (outcome == NewGameOutcome::StartedOverGame) m_bSaveEmptied = true;
  InitialUpdate();
}

void SimSession::ShowFrame() {
  if (m_watcher) m_watcher(m_host.Frame());
}

#include "session/game_session.h"

#include <time.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "game/board.h"
#include "persist/save_file.h"
#include "persist/save_game_in_progress.h"
#include "render/background_cache.h"

namespace {

using Kind = ScriptCommand::Kind;

LocalTime LocalTimeNow() {
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

GameSession::GameSession(NewGameQuestion& question, SessionRecording* recording, std::ostream& err)
    : m_question(question),
      m_recording(recording),
      m_err(err),
      m_host(m_window, m_state, [this](const ScriptCommand& command) { Note(command); }),
      m_game(m_host, m_wheel) {
  // The well, the counters and the background cache live as long as the program: its session
  // starts them as the program does.
  ResetProgramWideGame();
  ForgetBackgroundCache();
}

void GameSession::Note(const ScriptCommand& command) {
  if (m_recording != nullptr) m_recording->Record(command);
}

void GameSession::StartUp(SessionFiles files) {
  m_files = std::move(files);
  if (m_files.savedGame.IsSet()) EnsureSaveFile(m_files.savedGame);
  if (m_files.scores) m_scores.emplace().Load(*m_files.scores);
}

std::error_code GameSession::InitialUpdate() {
  m_host.InitialSetup();
  const bool devices = m_window->HasDevices();
  m_host.SetBridge(devices);
  m_host.RedrawAll();
  const uint32_t clock = m_window->Clock();
  m_game.m_random.Seed(clock);
  Note({.kind = Kind::Devices, .on = devices});
  Note({.kind = Kind::Clock, .count = clock});
  if (m_state != GAME_UNINIT) return {};
  const FileInFolder& file = m_files.savedGame.IsSet() ? m_files.savedGame : m_files.load;
  SavedGameRead read;
  if (file.IsSet()) read = ReadSavedGame(file, m_game, g_board);
  m_state = read.state;
  // A file of the player's that is there but cannot be read, or holds a damaged record, may hold a
  // game: it is kept, never replaced unseen.
  if (const std::error_code unread = UnreadableReason(read); unread && m_files.savedGame.IsSet()) {
    NoteUnreadGame(unread);
  }
  Note({.kind = Kind::Start,
        .start = m_state == GAME_RESUMABLE ? std::optional(SavedGameOf(m_game, g_board)) : std::nullopt});
  return read.error;
}

void GameSession::StartUpWith(const std::optional<SavedGame>& game) {
  m_state = GAME_UNINIT;
  m_files.load = {};
  m_bSaveGivenUp = false;
  InitialUpdate();
  if (game) {
    RestoreSavedGame(*game, m_game, g_board);
    m_state = GAME_RESUMABLE;
  } else {
    static_cast<GameFields&>(m_game) = GameFields{};
    g_board.Clear();
  }
}

void GameSession::Tick() {
  const int32_t before = m_state;
  m_game.OnTimer();
  Note({.kind = Kind::Tick, .count = 1});
  if (before != GAME_OVER && m_state == GAME_OVER) GameOver();
  // Tilt plays without a touch: the screen must not go dark while a game runs.
  m_window->KeepScreenOn(m_state == GAME_RUNNING || m_state == GAME_NEW);
}

void GameSession::Press(GameKeyId key) {
  Note({.kind = Kind::Key, .key = key});
  (m_game.*GameKeyOf(key).press)();
}

void GameSession::SetStartingLevel(int32_t level) {
  m_game.m_options.startingLevel = std::clamp(level, 1, MaxLevel);
  Note({.kind = Kind::Level, .count = m_game.m_options.startingLevel});
}

void GameSession::WheelStep(int32_t direction) {
  Note({.kind = Kind::Wheel, .count = direction > 0 ? 1 : -1});
  NavWheelCallback(m_wheel, direction, 1, 0);
}

bool GameSession::New() {
  // A saved game that could not be read may still hold a game: it is asked for as one in progress.
  // The question is about the file, not the game, so a recording leaves it out: its replay, which
  // has no such file, starts the new game (or none) as the answer did.
  if (m_unreadReason && !InProgress() && m_question.Ask() != std::optional(true)) return false;
  return Requested(RequestNewGame(m_state, [this] {
    Note({.kind = Kind::Ask});
    const std::optional<bool> answer = m_question.Ask();
    m_bQuestionOpen = !answer.has_value();
    if (answer) Note({.kind = Kind::Answer, .on = *answer});
    return answer.value_or(false);
  }));
}

bool GameSession::Answer(bool yes) {
  m_bQuestionOpen = false;
  Note({.kind = Kind::Answer, .on = yes});
  // The game is still paused behind the question, so asking again gives the same question.
  if (!yes) return false;
  return Requested(RequestNewGame(m_state, [] { return true; }));
}

bool GameSession::Requested(NewGameOutcome outcome) {
  if (outcome == NewGameOutcome::Started) Note({.kind = Kind::New});
  if (outcome == NewGameOutcome::Declined) return false;
  // When the unread game cannot be moved aside, the file stays as it is; the save at close tries
  // again and fails rather than write over it.
  if (KeepUnreadGameAside()) return true;
  if (outcome == NewGameOutcome::StartedOverGame) GiveUpSavedGame();
  return true;
}

void GameSession::GiveUpSavedGame() {
  if (m_unreadReason) return;
  m_bSaveGivenUp = true;
  if (m_files.savedGame.IsSet()) EmptySaveFile(m_files.savedGame);
}

// A game that has ended must never be offered again, so its save goes now, as at a confirmed New (a
// game kept on the way, as a hidden page keeps it at once, included).
void GameSession::GameOver() {
  GiveUpSavedGame();
  if (m_scores) m_scores->GameEnded({m_game.m_score, m_game.m_level, LocalTimeNow()}, m_err);
}

SavedGame GameSession::SavedGameNow() const {
  SavedGame game = SavedGameOf(m_game, g_board);
  game.versionMajor = m_versionMajor;
  game.versionMinor = m_versionMinor;
  return game;
}

std::error_code GameSession::SaveInProgress(const FileInFolder& file, std::error_code* folderNotFlushed) {
  if (!InProgress()) return {};
  if (const std::error_code error = KeepUnreadGameAside()) return error;
  return SaveGameInProgress(m_state, file, SavedGameNow(), SystemFiles(), folderNotFlushed);
}

std::error_code GameSession::SaveAtClose(std::error_code* folderNotFlushed) {
  return SaveInProgress(m_files.savedGame, folderNotFlushed);
}

std::error_code GameSession::CloseInto(const FileInFolder& file) {
  if (InProgress()) return SaveInProgress(file, nullptr);
  return m_bSaveGivenUp ? EmptySaveFile(file) : std::error_code();
}

void GameSession::NoteUnreadGame(const std::error_code& reason) {
  m_unreadReason = reason;
  m_err << "dropwheel: cannot read the saved game '" << m_files.savedGame.Path().string() << "': " << reason.message()
        << "; it is kept, and nothing is saved over it until it is moved aside\n";
}

std::error_code GameSession::KeepUnreadGameAside() {
  if (!m_unreadReason) return {};
  std::filesystem::path keptAs;
  if (const std::error_code error = KeepUnreadSaveFile(m_files.savedGame, std::time(nullptr), keptAs)) {
    m_err << "dropwheel: cannot move the unread saved game '" << m_files.savedGame.Path().string()
          << "' aside: " << error.message() << '\n';
    return error;
  }
  m_err << "dropwheel: the saved game that could not be read is kept as '" << keptAs.string() << "'\n";
  m_unreadReason.clear();
  return {};
}

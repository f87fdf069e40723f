#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <system_error>

#include "dropwheel/version.h"
#include "files/folder_handle.h"
#include "game/dropwheel_game.h"
#include "game/game_state.h"
#include "game/new_game_request.h"
#include "game/wheel.h"
#include "persist/saved_game.h"
#include "persist/score_keeper.h"
#include "session/new_game_question.h"
#include "session/script_words.h"
#include "session/session_host.h"
#include "session/session_recording.h"
#include "session/session_window.h"

// The files a session keeps. The program keeps the player's saved game and best scores; the
// headless player keeps neither, and may start from a saved game it only reads.
struct SessionFiles {
  // The player's saved game: read back at start-up, emptied when the game in it is given up (a
  // confirmed New, a game that ends), written at close. Not set: the session keeps none of its own.
  FileInFolder savedGame{};
  // The saved game start-up reads when the session keeps none of its own; not set: none.
  FileInFolder load{};
  // The best scores, which every game that ends enters; none: the session keeps no best scores.
  std::optional<FileInFolder> scores{};
};

// One game session, the same for the window and the headless player: it owns the game, its state,
// the wheel's turn and the tick's host, and runs start-up, the keys, the tick, New with its question,
// the end of a game and the close. What it needs from outside comes through the window it is shown
// in, the question it asks at New and the recording that hears it; every input comes through its
// input surface (Tick, Press, WheelStep, New, Answer), and every input and every value read from
// outside the game reaches the recording in one place.
class GameSession {
 public:
  // err hears what goes wrong with the files; the recording may be null.
  GameSession(NewGameQuestion& question, SessionRecording* recording, std::ostream& err);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The window the game is shown in, from its first initial update until it goes; without one the
  // session sees an empty, unfocused window without devices.
  void AttachWindow(SessionWindow& window) { m_window = &window; }
  void DetachWindow() { m_window = &m_noWindow; }

  // Start-up, before the first initial update: the files it keeps. The player's saved game is made
  // sure to exist, and the best scores are read.
  void StartUp(SessionFiles files);
  // The view's initial update, at start-up and after every accepted New: the drawing set up anew,
  // the devices looked at, the first frame composed, the generator seeded from the window's clock.
  // The first one also reads the saved game back (GAME_RESUMABLE, or GAME_IDLE for none, a short
  // or a damaged one); a saved game of the session's own that is there but cannot be read is kept,
  // never replaced unseen. Returns why the file it read could not be opened or read, if it could not.
  std::error_code InitialUpdate();
  // A recording's start-up: the program's start-up again, as one that found this saved game, or
  // none. An empty file leaves the fields at their start values and the well empty.
  void StartUpWith(const std::optional<SavedGame>& game);

  // The input surface.
  // The 25 ms tick; when the next piece cannot enter, the game's end: the saved game is given up
  // and the game enters the best scores.
  void Tick();
  void Press(GameKeyId key);
  // One step of the wheel, its direction +1 or -1.
  void WheelStep(int32_t direction);
  // New, after start-up: a game in progress is paused and the question asked; a saved game that
  // could not be read is asked for too. True when a new game was requested: the initial update
  // follows. False when it was declined, or the question stays open.
  bool New();
  // The answer to the question that New left open; true when a new game was requested.
  bool Answer(bool yes);
  bool QuestionOpen() const { return m_bQuestionOpen; }
  // How many ticks from now on will find nothing to do (DropwheelGame::QuietTicksAhead): the
  // window may sleep through them and run them when it wakes.
  uint32_t QuietTicksAhead() { return m_game.QuietTicksAhead(); }

  // The close: a game in progress is written to the player's saved game (after moving aside one
  // that could not be read), and nothing else is written. A folder that could not be flushed after
  // the write is told through folderNotFlushed.
  std::error_code SaveAtClose(std::error_code* folderNotFlushed = nullptr);
  // The headless player's close into a file of its script's: the file is left as the program's
  // saved game would stand after its close: the game in progress written, or the file emptied when
  // the session gave the game up since its start (the program empties its own file at once then).
  std::error_code CloseInto(const FileInFolder& file);
  // Whether CloseInto writes anything.
  bool ChangesAtClose() const { return InProgress() || m_bSaveGivenUp; }
  bool InProgress() const { return m_state == GAME_RUNNING || m_state == GAME_PAUSED; }
  // The record of the game as it stands, headed by the version words.
  SavedGame SavedGameNow() const;

  // Before the first write over a saved game that could not be read: moves it aside
  // (KeepUnreadSaveFile) and says where on err. Empty when it went, or when there is nothing to
  // move; else why it could not, and the file must not be written.
  std::error_code KeepUnreadGameAside();
  // Why the saved game could not be read at start-up; empty when it was, or once it is moved aside.
  const std::error_code& UnreadGameReason() const { return m_unreadReason; }

  const DropwheelGame& Game() const { return m_game; }
  int32_t State() const { return m_state; }
  const WheelState& Wheel() const { return m_wheel; }
  const FrameComposer& Frame() const { return m_host.Frame(); }
  // Frames composed so far: the frame shown changes only when this does.
  uint64_t Compositions() const { return m_host.Compositions(); }
  const SessionFiles& Files() const { return m_files; }
  // The best scores; null when the session keeps none.
  const ScoreKeeper* Scores() const { return m_scores ? &*m_scores : nullptr; }
  // The player's choice of how pieces look, from the next frame on.
  void SetTilePatterns(TilePatterns patterns) { m_host.SetTilePatterns(patterns); }
  // The level the games started from now on start at (held to 1..MaxLevel); the recording hears
  // of it, since it changes the game. A game in progress, or a saved one, keeps its own level.
  void SetStartingLevel(int32_t level);
  // Whether the waiting messages stay on, from the next blink on.
  void SetSteadyMessages(bool steady) { m_game.m_options.steadyMessages = steady; }

  // The words at the head of every saved game written: the program's version.
  int32_t m_versionMajor = DropwheelVersionMajor;
  int32_t m_versionMinor = DropwheelVersionMinor;

 private:
  // The window before one is attached and after it goes.
  class NoWindow : public SessionWindow {
   public:
    ClientSize ClientSizeNow() override { return {}; }
    bool IsFrameForeground() override { return false; }
    bool HasDevices() override { return false; }
    TiltSample ReadSensor() override { return {}; }
    bool HasTiltSource() override { return false; }
    uint32_t Clock() override { return 0; }
    void Invalidate() override {}
    void KeepScreenOn(bool) override {}
    void PlayCue(SoundCue) override {}
  };
  // The one place the recording hears of anything.
  void Note(const ScriptCommand& command);
  // A game in progress written to file, after moving aside an unread saved game.
  std::error_code SaveInProgress(const FileInFolder& file, std::error_code* folderNotFlushed);
  // What follows the question, or no question, at New.
  bool Requested(NewGameOutcome outcome);
  // The game in the saved game is given up: the file is emptied, unless it holds a game that could
  // not be read, which is not this game's to give up.
  void GiveUpSavedGame();
  void GameOver();
  void NoteUnreadGame(const std::error_code& reason);

  NewGameQuestion& m_question;
  SessionRecording* m_recording;
  std::ostream& m_err;
  NoWindow m_noWindow;
  SessionWindow* m_window = &m_noWindow;
  int32_t m_state = GAME_UNINIT;
  WheelState m_wheel;
  SessionHost m_host;
  DropwheelGame m_game;
  SessionFiles m_files;
  std::optional<ScoreKeeper> m_scores;
  std::error_code m_unreadReason;
  bool m_bQuestionOpen = false;  // New asked, and the answer has not come yet
  bool m_bSaveGivenUp = false;   // the saved game was given up since the start
};

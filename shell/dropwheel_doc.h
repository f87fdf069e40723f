#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "dropwheel/version.h"
#include "files/folder_handle.h"
#include "game/game_state.h"
#include "persist/score_keeper.h"
#include "platform/fw/document.h"

// The document holds no game, only what every part of the game consults: the game state, the
// saved game's path and the two version words written at the head of the saved game; and the
// best scores, which outlive every game.
class CDropwheelDoc : public CDocument {
 public:
  const CRuntimeClass* GetRuntimeClass() const override;
  // At start-up: the saved game's path (theApp's), and the file made sure to exist. Later (New): a
  // game in progress, or a saved game that could not be read, is paused and the player asked; YES
  // empties the saved game, after moving an unread one aside. Other states start a new game at
  // once. FALSE when the player declined.
  BOOL OnNewDocument() override;
  const MessageMap* GetMessageMap() const override;

  // The game has just ended with this score and level: the saved game is emptied (unless it is
  // one that could not be read, which stays until it is moved aside), and the game enters the
  // best scores when it ranks, dated by the local clock.
  void OnGameOver(int32_t score, int32_t level);

  // The saved game exists but could not be read at start-up: it is never replaced unseen.
  void NoteUnreadGame(const std::error_code& reason);
  // Before the first write over a saved game that could not be read: moves it aside
  // (KeepUnreadSaveFile) and says where on standard error. Empty when it went, or when there is
  // nothing to move; else why it could not, and the file must not be written.
  std::error_code KeepUnreadGameAside();
  // Why the saved game could not be read at start-up; empty when it was, or once it is moved aside.
  const std::error_code& UnreadGameReason() const { return m_unreadReason; }

  int32_t m_state = GAME_UNINIT;
  FileInFolder m_savePath;  // the saved game, by its name in its open folder
  ScoreKeeper m_scores;
  int32_t m_versionMajor = DropwheelVersionMajor;
  int32_t m_versionMinor = DropwheelVersionMinor;

 private:
  void OnBestScores();
  std::error_code m_unreadReason;
};

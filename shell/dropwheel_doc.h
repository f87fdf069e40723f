#pragma once

#include <cstdint>
#include <filesystem>

#include "dropwheel/version.h"
#include "game/game_state.h"
#include "persist/save_path.h"
#include "persist/score_keeper.h"
#include "platform/fw/document.h"

// The document holds no game, only what every part of the game consults: the game state, the
// saved game's path and the two version words written at the head of the saved game; and the
// best scores, which outlive every game.
class CDropwheelDoc : public CDocument {
 public:
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;
  // At start-up: the saved game's path, and the file made sure to exist. Later (New): a game in
  // progress is paused and the player asked; YES empties the saved game. Other states start a
  // new game at once. FALSE when the player declined.
  BOOL OnNewDocument() override;

  // The game has just ended with this score and level: it enters the best scores when it ranks,
  // dated by the local clock.
  void OnGameOver(int32_t score, int32_t level);

  int32_t m_state = GAME_UNINIT;
  std::filesystem::path m_savePath;
  ScoreKeeper m_scores;
  int32_t m_versionMajor = DropwheelVersionMajor;
  int32_t m_versionMinor = DropwheelVersionMinor;

 private:
  void OnBestScores();
};

// Tests run the program as if its executable lay elsewhere, so that its saved game and scores go there.
// Null brings back this process's own executable and environment.
void SetRunningProgramForTesting(const RunningProgram* program);

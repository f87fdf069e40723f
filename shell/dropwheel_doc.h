#pragma once

#include <cstdint>
#include <filesystem>

#include "dropwheel/version.h"
#include "game/game_state.h"
#include "persist/save_path.h"
#include "platform/fw/document.h"

// The document holds no game, only what every part of the game consults: the game state, the
// saved game's path and the two version words written at the head of the saved game.
class CDropwheelDoc : public CDocument {
 public:
  const CRuntimeClass* GetRuntimeClass() const override;
  // At start-up: the saved game's path, and the file made sure to exist. Later (New): a game in
  // progress is paused and the player asked; YES empties the saved game. Other states start a
  // new game at once. FALSE when the player declined.
  BOOL OnNewDocument() override;

  int32_t m_state = GAME_UNINIT;
  std::filesystem::path m_savePath;
  int32_t m_versionMajor = DropwheelVersionMajor;
  int32_t m_versionMinor = DropwheelVersionMinor;
};

// Tests run the program as if its executable lay elsewhere, so that its saved game goes there.
// Null brings back this process's own executable and environment.
void SetRunningProgramForTesting(const RunningProgram* program);
// What decides where the saved game and the settings live: this process, or the tests' stand-in.
RunningProgram ProgramOfPlayersFiles();

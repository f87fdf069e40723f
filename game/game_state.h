#pragma once

#include <cstdint>

// The document's game state.
enum GameState : int32_t {
  GAME_UNINIT = 0,     // the view has not yet chosen between a saved game and none
  GAME_IDLE = 1,       // no game; the invitation blinks over the bare background
  GAME_RESUMABLE = 2,  // a saved game has just been read back
  GAME_RUNNING = 3,
  GAME_NEW = 4,     // a new game starts at the next tick
  GAME_PAUSED = 5,  // the resume message blinks
  GAME_OVER = 6,
};

const char* GameStateName(int32_t state);

/*
 * Turns a state value into its enumerator's spelling; a number outside the enum gives
 * GAME_UNKNOWN, so the result is never null.
 */
#include "game/game_state.h"

const char* GameStateName(int32_t state) {
  switch (state) {
    case GAME_UNINIT: return "GAME_UNINIT";
    case GAME_IDLE: return "GAME_IDLE";
    case GAME_RESUMABLE: return "GAME_RESUMABLE";
    case GAME_RUNNING: return "GAME_RUNNING";
    case GAME_NEW: return "GAME_NEW";
    case GAME_PAUSED: return "GAME_PAUSED";
    case GAME_OVER: return "GAME_OVER";
  }
  return "GAME_UNKNOWN";
}

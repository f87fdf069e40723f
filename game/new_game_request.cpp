#include "game/new_game_request.h"

#include "game/game_state.h"

NewGameOutcome RequestNewGame(int32_t& state, const std::function<bool()>& confirm) {
  if (state == GAME_RUNNING || state == GAME_PAUSED) {
    state = GAME_PAUSED;  // the ticks behind the question show the paused game
    if (!confirm()) return NewGameOutcome::Declined;
    state = GAME_NEW;
    return NewGameOutcome::StartedOverGame;
  }
  state = GAME_NEW;
  return NewGameOutcome::Started;
}

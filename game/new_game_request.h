#pragma once

#include <cstdint>
#include <functional>

enum class NewGameOutcome {
  Started,          // no game was in progress: the next tick starts one
  StartedOverGame,  // the player confirmed: the saved game must be emptied
  Declined,         // the game stays, paused
};

// The New command on a state past start-up. A running or paused game is paused first, then the
// player is asked; otherwise the new game is requested without a question.
NewGameOutcome RequestNewGame(int32_t& state, const std::function<bool()>& confirm);

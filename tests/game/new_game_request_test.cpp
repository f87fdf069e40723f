/*
 * Checks how a request for a new game changes the state it is given and when it asks the player
 * first. A running or paused game is paused before the question, and the answer decides between
 * GAME_NEW and staying paused.
 */
#include "game/new_game_request.h"

#include <gtest/gtest.h>

#include "game/game_state.h"

namespace {

TEST(RequestNewGame, AsksOverARunningOrPausedGameAfterPausingIt) {
  for (int32_t before : {GAME_RUNNING, GAME_PAUSED}) {
    for (bool answer : {true, false}) {
      int32_t state = before;
      int32_t stateWhileAsked = -1;
      // The callback reads state by reference, so it records what RequestNewGame had already
      // written there when it asked.
      const NewGameOutcome outcome = RequestNewGame(state, [&] {
        stateWhileAsked = state;
        return answer;
      });
      EXPECT_EQ(stateWhileAsked, GAME_PAUSED);
      EXPECT_EQ(outcome, answer ? NewGameOutcome::StartedOverGame : NewGameOutcome::Declined);
      EXPECT_EQ(state, answer ? GAME_NEW : GAME_PAUSED);
    }
  }
}

TEST(RequestNewGame, StartsWithoutAQuestionInEveryOtherState) {
  for (int32_t before : {GAME_IDLE, GAME_RESUMABLE, GAME_NEW, GAME_OVER}) {
    int32_t state = before;
    bool asked = false;
    EXPECT_EQ(RequestNewGame(state, [&] { return asked = true; }), NewGameOutcome::Started);
    EXPECT_FALSE(asked);
    EXPECT_EQ(state, GAME_NEW);
  }
}

}  // namespace

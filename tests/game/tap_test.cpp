/*
 * Checks which key a tap on the screen stands for: Up while a game runs, Enter in the six other
 * states listed.
 */
#include "game/tap.h"

#include <gtest/gtest.h>

#include "game/game_state.h"

namespace {

TEST(KeyOfTap, IsUpInARunningGameAndEnterInEveryOtherState) {
  const struct {
    int32_t state;
    TapKey key;
  } cases[] = {
      {GAME_UNINIT, TapKey::Enter}, {GAME_IDLE, TapKey::Enter}, {GAME_RESUMABLE, TapKey::Enter},
      {GAME_RUNNING, TapKey::Up},   {GAME_NEW, TapKey::Enter},  {GAME_PAUSED, TapKey::Enter},
      {GAME_OVER, TapKey::Enter},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyOfTap(c.state), c.key) << GameStateName(c.state);
}

}  // namespace

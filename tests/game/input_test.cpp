/*
 * Checks how key commands, wheel steps and tilt readings become the game's pending requests, and
 * which commands change its state. Keys act at once through the OnCmd calls. The wheel just
 * collects an angle through NavWheelCallback; that angle and the tilt become requests later, in
 * the input step of OnTimer. The tick counter and the last tilt level are program-wide, so each
 * fixture test starts from a reset.
 */
#include <gtest/gtest.h>

#include "fake_host.h"

namespace {

class InputTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramWideGame(); }

  FakeHost host;
  WheelState wheel;
  DropwheelGame game{host, wheel};
};

TEST_F(InputTest, KeysMakeRequestsOnlyInARunningGame) {
  for (int32_t state : {GAME_IDLE, GAME_RESUMABLE, GAME_NEW, GAME_OVER, GAME_PAUSED, GAME_UNINIT}) {
    host.state = state;
    game.OnCmdLeft();
    game.OnCmdRight();
    // Two rights against one left: a state that let the keys through would leave +1, where one of
    // each would cancel to 0.
    game.OnCmdRight();
    game.OnCmdDown();
    game.OnCmdRotate();
    EXPECT_EQ(game.m_moveRequest, 0) << state;
    EXPECT_EQ(game.m_stepRequest, 0) << state;
    EXPECT_EQ(game.m_rotateRequest, 0) << state;
  }
  host.state = GAME_RUNNING;
  game.OnCmdLeft();
  game.OnCmdLeft();
  game.OnCmdRight();
  game.OnCmdDown();
  for (int i = 0; i < 3; ++i) game.OnCmdRotate();
  EXPECT_EQ(game.m_moveRequest, -1);
  EXPECT_EQ(game.m_stepRequest, 1);
  EXPECT_EQ(game.m_rotateRequest, 3);
}

TEST_F(InputTest, EnterResumesAPausedGameWithoutDroppingAndDropsInARunningOne) {
  host.state = GAME_PAUSED;
  game.OnCmdEnter();
  EXPECT_EQ(host.state, GAME_RUNNING);
  EXPECT_EQ(game.m_dropRequest, 0);
  game.OnCmdEnter();
  EXPECT_EQ(game.m_dropRequest, 1);
  for (int32_t state : {GAME_IDLE, GAME_RESUMABLE, GAME_NEW, GAME_OVER}) {
    host.state = state;
    // Clears the drop left by the second Enter above, so a 1 below could come only from this
    // state.
    game.m_dropRequest = 0;
    game.OnCmdEnter();
    EXPECT_EQ(host.state, state);
    EXPECT_EQ(game.m_dropRequest, 0);
  }
}

TEST_F(InputTest, PausePausesOnlyARunningGameAndEnterResumesItWithItsRequestsKept) {
  for (int32_t state : {GAME_IDLE, GAME_RESUMABLE, GAME_NEW, GAME_OVER, GAME_PAUSED, GAME_UNINIT}) {
    host.state = state;
    game.OnCmdPause();
    EXPECT_EQ(host.state, state) << "pause changes nothing in state " << state;
  }
  host.state = GAME_RUNNING;
  game.OnCmdLeft();
  game.OnCmdPause();
  EXPECT_EQ(host.state, GAME_PAUSED);
  EXPECT_EQ(game.m_moveRequest, -1) << "a pause keeps what was asked before it";
  game.OnCmdEnter();
  EXPECT_EQ(host.state, GAME_RUNNING);
  EXPECT_EQ(game.m_dropRequest, 0) << "resuming does not drop";
}

TEST(NavWheelCallback, AddsThirtyDegreesPerStepClampedAndRestartsAfterAHandOver) {
  WheelState wheel;
  // Seven steps would make 210, so the clamp holds 180; thirteen back would reach 180 - 390 = -210
  // and stop at -180.
  for (int i = 0; i < 7; ++i) NavWheelCallback(wheel, 1, 5, 100);
  EXPECT_EQ(wheel.m_nWheelAngle, 180);
  for (int i = 0; i < 13; ++i) NavWheelCallback(wheel, -7, 0, 0);  // only the sign counts
  EXPECT_EQ(wheel.m_nWheelAngle, -180);
  // With the mark set, the next step counts from 0 and gives 30 instead of -180 + 30 = -150.
  wheel.m_bWheelRestart = 1;
  NavWheelCallback(wheel, 1, 1, 0);
  EXPECT_EQ(wheel.m_nWheelAngle, 30);
  EXPECT_EQ(wheel.m_bWheelRestart, 0);
}

class InputStepTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // An idle game does not use up its requests, so they add up over several ticks and can be read
    // afterwards.
    host.bridge = true;
    host.state = GAME_IDLE;  // the input step runs in every state
  }

  // One tick that runs the input step (its counter is not a multiple of 5).
  void InputTick() {
    // Steps over a counter value whose tick skips the input step: from 4 the counter goes to 5,
    // and OnTimer runs tick 6.
    if ((g_tickCounter + 1) % 5 == 0) ++g_tickCounter;
    game.OnTimer();
  }
};

TEST_F(InputStepTest, TiltStepsOncePerNewLevelOutwardAndKeepsTheLevelAtRest) {
  // A level is the reading in whole hundreds. 150 and 250 each reach a new level and ask for a
  // step; 120 lowers the stored level to 1, 0 leaves it there, and 130 is then nothing new. -110
  // is a new level on the other side, so the request goes back from 2 to 1.
  const int16_t readings[] = {50, 150, 250, 120, 0, 130, -20, -110};
  const int32_t requests[] = {0, 1, 2, 2, 2, 2, 2, 1};
  for (std::size_t i = 0; i < std::size(readings); ++i) {
    host.tilt.portraitTilt = readings[i];
    host.tilt.landscapeTilt = static_cast<int16_t>(-readings[i]);  // the other axis is ignored
    InputTick();
    EXPECT_EQ(game.m_moveRequest, requests[i]) << "reading " << readings[i];
  }
  EXPECT_EQ(g_lastTiltLevel, -1);
}

TEST_F(InputStepTest, AStoredLevelOfTwoNeedsTwoAgainAfterOneZeroOne) {
  g_lastTiltLevel = 2;
  for (int16_t reading : {100, 0, 199}) {
    host.tilt.portraitTilt = reading;
    InputTick();
  }
  EXPECT_EQ(game.m_moveRequest, 0);
  EXPECT_EQ(g_lastTiltLevel, 1);
  host.tilt.portraitTilt = 200;
  InputTick();
  EXPECT_EQ(game.m_moveRequest, 1);
}

TEST_F(InputStepTest, LandscapeReadsTheOtherAxis) {
  host.landscape = true;
  host.tilt = {300, -300};
  InputTick();
  EXPECT_EQ(game.m_moveRequest, -1);
  EXPECT_EQ(g_lastTiltLevel, -3);
}

TEST_F(InputStepTest, RunsOnFourTicksOfFiveAndOnlyWithABridge) {
  host.tilt.portraitTilt = 100;
  // Tick 5 is left out for its number and tick 6 for want of a bridge; tick 7 stores level 1.
  g_tickCounter = 4;
  game.OnTimer();  // tick 5
  EXPECT_EQ(g_lastTiltLevel, 0);
  host.bridge = false;
  game.OnTimer();  // tick 6
  EXPECT_EQ(g_lastTiltLevel, 0);
  host.bridge = true;
  game.OnTimer();
  EXPECT_EQ(g_lastTiltLevel, 1);
}

TEST_F(InputStepTest, EverySixtyDegreesOfWheelBecomeOneTurnHandedOverOnce) {
  // 180 / 60 gives three turns. The angle stays at 180, and the restart mark alone keeps the next
  // tick from converting it again.
  wheel.m_nWheelAngle = 180;
  InputTick();
  EXPECT_EQ(game.m_rotateRequest, 3);
  EXPECT_EQ(wheel.m_bWheelRestart, 1);
  game.m_rotateRequest = 0;
  InputTick();
  EXPECT_EQ(game.m_rotateRequest, 0) << "an angle is handed over only once";
  EXPECT_EQ(wheel.m_nWheelAngle, 180);

  NavWheelCallback(wheel, -1, 1, 0);  // starts afresh at -30: nothing yet
  InputTick();
  EXPECT_EQ(game.m_rotateRequest, 0);
  EXPECT_EQ(wheel.m_bWheelRestart, 0);
  NavWheelCallback(wheel, -1, 1, 0);
  InputTick();
  EXPECT_EQ(game.m_rotateRequest, -1);
}

TEST_F(InputStepTest, APendingTurnMarksTheAngleHandedOverWithoutConvertingIt) {
  game.m_rotateRequest = 1;
  wheel.m_nWheelAngle = 90;
  InputTick();
  EXPECT_EQ(game.m_rotateRequest, 1);
  EXPECT_EQ(wheel.m_bWheelRestart, 1);
  NavWheelCallback(wheel, 1, 1, 0);
  EXPECT_EQ(wheel.m_nWheelAngle, 30) << "the remaining 30 degrees are lost";
}

}  // namespace

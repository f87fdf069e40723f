#include "tools/dropwheel-sim/session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/board.h"

namespace {

class SimSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    g_board.Clear();
    g_tickCounter = 0;
    g_lastTiltLevel = 0;
  }

  void Run(SimSession& session, std::string_view script) {
    std::istringstream lines{std::string(script)};
    std::string line;
    while (std::getline(lines, line)) {
      ScriptCommand command;
      std::string error;
      ASSERT_TRUE(ParseScriptLine(line, command, error)) << line << ": " << error;
      ASSERT_TRUE(session.Execute(command, out, error)) << line << ": " << error;
    }
  }

  std::ostringstream out;
};

TEST_F(SimSessionTest, StartsIdleWithTheGameFieldsAtTheirStartValues) {
  SimSession session({});
  session.Start();
  Run(session, "dump");
  const std::string start =
      "{\"tick\":0,\"state\":\"GAME_IDLE\",\"score\":0,\"level\":1,\"landed\":0,\"chain\":0,"
      "\"current\":[0,0,0,0,0],\"next\":[0,0,0,0,0],";
  EXPECT_EQ(out.str().substr(0, start.size()), start);
}

TEST_F(SimSessionTest, NewStartsAGameOnTheNextTickFromAGeneratorSeededByTheClock) {
  SimSession a({.clock = 1000});
  a.Start();
  Run(a, "new\ntick");
  const Piece first = a.Game().m_current;
  const Piece next = a.Game().m_next;
  EXPECT_EQ(a.State(), GAME_RUNNING);

  g_board.Clear();
  SimSession b({.clock = 1000});
  b.Start();
  Run(b, "tick 4\nnew\ntick");  // the clock is 100 ms further on at New
  SimSession c({.clock = 1100});
  g_board.Clear();
  c.Start();
  Run(c, "new\ntick");
  EXPECT_EQ(b.Game().m_current, c.Game().m_current);
  EXPECT_EQ(b.Game().m_next, c.Game().m_next);
  EXPECT_EQ(first.x, 4);
  EXPECT_EQ(next.y, -1);
}

TEST_F(SimSessionTest, NewOverARunningGamePausesAndFollowsTheAnswer) {
  SimSession session({});
  session.Start();
  Run(session, "new\ntick 3\nnew no");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  Run(session, "key enter");
  EXPECT_EQ(session.State(), GAME_RUNNING);
  Run(session, "new yes");
  EXPECT_EQ(session.State(), GAME_NEW);
  Run(session, "tick");
  EXPECT_EQ(session.State(), GAME_RUNNING);
}

TEST_F(SimSessionTest, LosingTheFocusPausesWithinOneTick) {
  SimSession session({});
  session.Start();
  Run(session, "new\ntick\nfocus off");
  EXPECT_EQ(session.State(), GAME_RUNNING);
  Run(session, "tick");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  Run(session, "key enter\ntick");  // resumed, but still not in front
  EXPECT_EQ(session.State(), GAME_PAUSED);
}

TEST_F(SimSessionTest, TheTiltAxisFollowsTheSizeOnlyWhenTheLayoutIsRefreshed) {
  SimSession session({.devices = true});
  session.Start();
  // Idle: tick 1 reads the portrait axis (0); the layout refreshes only on ticks 5 and 10.
  Run(session, "tilt 0 250\nsize 640 480\ntick 4");
  EXPECT_EQ(g_lastTiltLevel, 0);
  Run(session, "tick 2");  // tick 5 composes the idle frame in landscape; tick 6 reads landscape
  EXPECT_EQ(g_lastTiltLevel, 2);
}

TEST_F(SimSessionTest, WheelStepsCallTheCallbackOncePerStep) {
  SimSession session({});
  session.Start();
  Run(session, "wheel 7");
  EXPECT_EQ(session.Wheel().m_nWheelAngle, 180);
  Run(session, "wheel -2");
  EXPECT_EQ(session.Wheel().m_nWheelAngle, 120);
}

}  // namespace

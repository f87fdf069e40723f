// Which sounds the game asks for, and on which tick: the cue of an event comes on the tick (or
// with the command) that makes the event happen, and a paused game is silent.
#include <gtest/gtest.h>

#include <string>

#include "fake_host.h"
#include "game/pieces.h"
#include "sample_pieces.h"

namespace {

class SoundCueTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramWideGame(); }

  void Running(Piece current, Piece next = SquareO) {
    host.state = GAME_RUNNING;
    game.m_current = current;
    game.m_next = next;
    PlacePiece(g_board, current);
  }

  // Runs the ticks with counter values first..last.
  void TicksFrom(int32_t first, int32_t last) {
    // OnTimer raises the counter before it does its work, so the counter starts one below the
    // first tick wanted.
    g_tickCounter = first - 1;
    while (g_tickCounter < last) game.OnTimer();
  }

  // The cues heard so far as "tick:name" words, then forgets them.
  std::string Heard() {
    std::string text;
    for (const auto& [tick, cue] : host.cues)
      text += (text.empty() ? "" : " ") + std::to_string(tick) + ":" + SoundCueName(cue);
    host.cues.clear();
    return text;
  }

  FakeHost host;
  WheelState wheel;
  DropwheelGame game{host, wheel};
};

// One falling tick with a request, or none, and what it sounds like.
struct FallingCase {
  const char* name;
  Piece piece;
  // The table rows list their four numbers in this order; a -3 in second place is three steps to
  // the left.
  int32_t rotate, move, step, drop;
  int32_t tick;
  const char* heard;
};

// SoundCueTest is a testing::Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FallingSoundTest : public SoundCueTest, public testing::WithParamInterface<FallingCase> {};

TEST_P(FallingSoundTest, SoundsOnlyWhatTheTickDid) {
  const FallingCase& c = GetParam();
  Running(c.piece);
  game.m_rotateRequest = c.rotate;
  game.m_moveRequest = c.move;
  game.m_stepRequest = c.step;
  game.m_dropRequest = c.drop;
  TicksFrom(c.tick, c.tick);
  EXPECT_EQ(Heard(), c.heard);
}

const Piece OnTheFloor{4, 15, 0, 0, 1, 0};
const Piece AgainstTheLeftWall{0, 5, 0, 0, 1, 0};

// Tick 3 has no gravity step at level 1, tick 25 has one. From x = 1 with two steps left, the
// first reaches column 0 and the second is blocked, which still makes one move cue. A hard drop
// sounds its own cue and no landing cue.
INSTANTIATE_TEST_SUITE_P(
    Requests, FallingSoundTest,
    testing::Values(FallingCase{"Quiet", UprightI, 0, 0, 0, 0, 3, ""},
                    FallingCase{"GravityStepIsSilent", UprightI, 0, 0, 0, 0, 25, ""},
                    FallingCase{"GravityLanding", OnTheFloor, 0, 0, 0, 0, 25, "25:land"},
                    FallingCase{"ThreeStepsLeftAreOneMove", UprightI, 0, -3, 0, 0, 3, "3:move"},
                    FallingCase{"AStepIntoTheWallIsSilent", AgainstTheLeftWall, 0, -1, 0, 0, 3, ""},
                    FallingCase{"TwoStepsOneBlocked", Piece{1, 5, 0, 0, 1, 0}, 0, -2, 0, 0, 3, "3:move"},
                    FallingCase{"Turn", UprightI, 1, 0, 0, 0, 3, "3:turn"},
                    FallingCase{"ABlockedTurnIsSilent", AgainstTheLeftWall, -1, 0, 0, 0, 3, ""},
                    FallingCase{"PlayersStep", UprightI, 0, 0, 1, 0, 3, "3:step"},
                    FallingCase{"PlayersStepOntoTheFloorLands", OnTheFloor, 0, 0, 1, 0, 3, "3:land"},
                    FallingCase{"TurnMoveAndDropInThatOrder", UprightI, 1, 1, 0, 1, 3, "3:turn 3:move 3:drop"},
                    FallingCase{"ADropWhereItStandsStillSounds", OnTheFloor, 0, 0, 0, 1, 3, "3:drop"}),
    [](const testing::TestParamInfo<FallingCase>& generated) { return generated.param.name; });

TEST_F(SoundCueTest, ATwoRowChainGivesTwoRisingRowCuesOnTheTicksThatRemoveThem) {
  FillRows({16, 17});
  g_board.At(4, 16) = 0;
  g_board.At(4, 17) = 0;
  Running(Piece{4, 14, 0, 0, 1, 0});  // the I fills both gaps when it lands
  game.m_dropRequest = 1;
  TicksFrom(1, 1);
  EXPECT_EQ(Heard(), "1:drop");
  TicksFrom(2, 4);
  EXPECT_EQ(Heard(), "2:row1 3:row2") << "the third tick brings the next piece in silently";
  EXPECT_EQ(game.m_current, SquareO);
}

TEST_F(SoundCueTest, RowsBeyondTheFourthKeepTheHighestCue) {
  EXPECT_EQ(RowCue(1), SoundCue::Row1);
  EXPECT_EQ(RowCue(2), SoundCue::Row2);
  EXPECT_EQ(RowCue(3), SoundCue::Row3);
  EXPECT_EQ(RowCue(4), SoundCue::Row4);
  EXPECT_EQ(RowCue(9), SoundCue::Row4) << "a damaged saved game can hold more full rows than one piece makes";
}

TEST_F(SoundCueTest, ARiseInLevelGivesOneLevelCueAfterItsRow) {
  FillRows({17});
  Running(Piece{0, 13, 0, 0, 1, 0});
  game.m_landed = 1;
  game.m_score = 495;  // the row's 10 points carry it past 500
  // Tick 1 removes the row and raises the level, tick 2 brings in the next piece and tick 3 is
  // quiet, so both sounds belong to tick 1.
  TicksFrom(1, 3);
  EXPECT_EQ(game.m_level, 2);
  EXPECT_EQ(Heard(), "1:row1 1:level");
}

TEST_F(SoundCueTest, ALevelGainedOnTheClosingTickIsHeardThen) {
  Running(OnTheFloor);
  game.m_landed = 1;
  game.m_score = 700;  // already past 500 at level 1: the closing tick's test raises it
  TicksFrom(1, 1);
  EXPECT_EQ(Heard(), "1:level");
}

TEST_F(SoundCueTest, GameOverIsOneCueAndTheFinishedGameIsSilent) {
  g_board.At(4, 0) = 1;  // where the O must enter
  Running(OnTheFloor);
  game.m_landed = 1;
  TicksFrom(1, 1);
  EXPECT_EQ(Heard(), "1:gameover");
  // Commands after the end must be as silent as the ticks that follow, which include those that
  // blink the message.
  game.OnCmdLeft();
  game.OnCmdEnter();
  game.OnCmdPause();
  TicksFrom(2, 60);
  EXPECT_EQ(Heard(), "");
}

TEST_F(SoundCueTest, PauseAndResumeByThePlayerAreHeardAndNothingSoundsWhilePaused) {
  Running(UprightI);
  game.OnCmdPause();
  // No tick has run yet, so the cue carries the counter value 0.
  EXPECT_EQ(Heard(), "0:pause");
  game.OnCmdPause();
  game.OnCmdLeft();
  game.OnCmdRotate();
  game.OnCmdDown();
  TicksFrom(1, 60);
  EXPECT_EQ(Heard(), "") << "a paused game is silent, and a second pause is no pause";
  game.OnCmdEnter();
  EXPECT_EQ(Heard(), "60:resume");
  EXPECT_EQ(host.state, GAME_RUNNING);
}

TEST_F(SoundCueTest, LosingTheForegroundSilencesOnceWithoutThePauseChime) {
  Running(UprightI);
  host.foreground = false;
  // Tick 1 both silences and pauses the game; the other 39 find it paused already and add nothing.
  TicksFrom(1, 40);
  EXPECT_EQ(Heard(), "1:silence");
  EXPECT_EQ(host.state, GAME_PAUSED);
}

TEST_F(SoundCueTest, ARestoredGameIsPausedSilently) {
  host.state = GAME_RESUMABLE;
  // The first tick turns the restored game into a paused one; the rest cover the blinking of its
  // message.
  TicksFrom(1, 20);
  EXPECT_EQ(Heard(), "");
}

}  // namespace

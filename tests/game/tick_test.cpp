/*
 * Runs the game one tick at a time and checks what each does to the falling piece, the well, the
 * score, the state and the frame. A test sets the fields, TickAt picks a counter value and calls
 * OnTimer, and the returned string tells what the host was asked to draw. The counter value
 * matters, as gravity and the blinking messages come on multiples of their periods. Counter and
 * well are program-wide, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fake_host.h"
#include "game/pieces.h"
#include "sample_pieces.h"

namespace {

class TickTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramWideGame(); }

  // A running game with the given falling and next pieces, the falling one in the well.
  void Running(Piece current, Piece next) {
    host.state = GAME_RUNNING;
    game.m_current = current;
    game.m_next = next;
    PlacePiece(g_board, current);
  }

  // Runs the tick whose counter value is n and returns what it asked of the host.
  std::string TickAt(int32_t n) {
    // One below n, because OnTimer raises the counter first. Setting it directly lets a test jump,
    // say from tick 5 to tick 10, without running those between.
    g_tickCounter = n - 1;
    host.calls.clear();
    game.OnTimer();
    return host.calls;
  }

  FakeHost host;
  WheelState wheel;
  DropwheelGame game{host, wheel};
};

TEST_F(TickTest, TheCounterGoesUpOnEveryTickInEveryState) {
  for (int32_t state : {GAME_UNINIT, GAME_IDLE, GAME_OVER, GAME_PAUSED}) {
    host.state = state;
    const int32_t before = g_tickCounter;
    game.OnTimer();
    EXPECT_EQ(g_tickCounter, before + 1);
  }
}

// Each waiting state blinks its message every tenth tick and takes it away five ticks later, idle
// over the background alone, paused and over over the whole frame: well, next piece and panel.
struct BlinkCase {
  const char* name;
  int32_t state;
  // One "n:calls " entry for each tick from 1 to 20; nothing after the colon means the tick drew
  // nothing.
  const char* callsOverTwentyTicks;
  const wchar_t* message;
  TextColour colour;
};

class BlinkTest : public TickTest, public testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkTest, BlinksItsMessageInItsColourAcrossTheMiddleOfTheScreen) {
  const BlinkCase& c = GetParam();
  host.state = c.state;
  std::string calls;
  for (int n = 1; n <= 20; ++n) calls += std::to_string(n) + ":" + TickAt(n) + " ";
  EXPECT_EQ(calls, c.callsOverTwentyTicks);
  EXPECT_EQ(host.lastMessage, c.message);
  EXPECT_EQ(host.lastColour, c.colour);
  EXPECT_EQ(host.lastRect.left, 0);
  EXPECT_EQ(host.lastRect.top, 294 - 40);
  EXPECT_EQ(host.lastRect.right, 480);
  EXPECT_EQ(host.lastRect.bottom, 294 + 40);
  EXPECT_EQ(host.state, c.state);
}

// Redraws come on multiples of 5. The M of the message is there on ticks 10 and 20 and missing on
// 5 and 15.
INSTANTIATE_TEST_SUITE_P(
    WaitingStates, BlinkTest,
    testing::Values(
        BlinkCase{"Idle", GAME_IDLE,
                  "1: 2: 3: 4: 5:RI 6: 7: 8: 9: 10:RMI 11: 12: 13: 14: 15:RI 16: 17: 18: 19: 20:RMI ",
                  L"Press \"New\" to start a new game", 0x0000FFFF},
        BlinkCase{"Paused", GAME_PAUSED,
                  "1: 2: 3: 4: 5:RBNPI 6: 7: 8: 9: 10:RBNPMI 11: 12: 13: 14: 15:RBNPI 16: 17: 18: 19: 20:RBNPMI ",
                  L"Press \"Enter\" key to resume", 0x00FFFF00},
        BlinkCase{"Over", GAME_OVER,
                  "1: 2: 3: 4: 5:RBNPI 6: 7: 8: 9: 10:RBNPMI 11: 12: 13: 14: 15:RBNPI 16: 17: 18: 19: 20:RBNPMI ",
                  L"Game Over", 0x008080FF}),
    [](const testing::TestParamInfo<BlinkCase>& param) { return std::string(param.param.name); });

// Steady messages: the same ticks compose the same frames, each with the message.
TEST_P(BlinkTest, SteadyMessagesAreOnAtEveryBlinkTick) {
  const BlinkCase& c = GetParam();
  game.m_options.steadyMessages = true;
  host.state = c.state;
  std::string calls;
  for (int n = 1; n <= 20; ++n) calls += std::to_string(n) + ":" + TickAt(n) + " ";
  std::string steady = c.callsOverTwentyTicks;
  // The leading space keeps " 5:" from matching inside "15:".
  for (const char* off : {" 5:", " 15:"}) {
    const std::size_t at = steady.find(off);
    // The entry ends at the next space, so the M goes in just before its last letter: "5:RI"
    // becomes "5:RMI", the same order as on tick 10.
    steady.insert(steady.find(' ', at + 1) - 1, "M");
  }
  EXPECT_EQ(calls, steady);
  EXPECT_EQ(host.lastMessage, c.message);
  EXPECT_EQ(host.state, c.state);
}

TEST_F(TickTest, ARestoredGameIsPausedOnTheFirstTickEvenWhenItDrawsNothing) {
  host.state = GAME_RESUMABLE;
  EXPECT_EQ(TickAt(1), "");
  EXPECT_EQ(host.state, GAME_PAUSED);
}

TEST_F(TickTest, UninitDoesNothingButCount) {
  host.state = GAME_UNINIT;
  EXPECT_EQ(TickAt(10), "");
}

TEST_F(TickTest, ANewGameClearsTheWellDrawsTwoPiecesAndPlaysInTheSameTick) {
  // Leftovers are planted in the well and the fields first, so the zeros below show that starting
  // a game clears them.
  g_board.At(0, 17) = 2;  // the previous game's cells
  game.m_score = 900;
  game.m_level = 3;
  game.m_landed = 1;
  game.m_chain = 2;
  game.m_moveRequest = 2;
  game.m_rotateRequest = -1;
  game.m_random.Seed(1);
  host.state = GAME_NEW;
  EXPECT_EQ(TickAt(1), "RBI");  // the stale frame; nothing else changes on a quiet first tick
  EXPECT_EQ(host.state, GAME_RUNNING);
  EXPECT_EQ(game.m_score, 0);
  EXPECT_EQ(game.m_level, 1);
  EXPECT_EQ(game.m_landed, 0);
  EXPECT_EQ(game.m_chain, 0);
  EXPECT_EQ(game.m_moveRequest, 0);
  EXPECT_EQ(game.m_rotateRequest, 0);
  EXPECT_EQ(game.m_current, (Piece{4, -1, 0, 0, 2, 0}));  // draws 41, 18467, 6334
  EXPECT_EQ(g_board.At(0, 17), 0);
  // A cell holds the piece's fifth number plus one, here 2 + 1 = 3, which keeps 0 free for an
  // empty cell.
  EXPECT_EQ(g_board.At(4, 0), 3);
  EXPECT_EQ(g_board.At(4, 1), 3);
}

// A new game starts at the chosen level, whatever the last game reached; a level no game has is
// held to the nearest one.
TEST_F(TickTest, ANewGameStartsAtTheStartingLevel) {
  for (const auto& [chosen, level] : {std::pair{12, 12}, {20, 20}, {1, 1}, {0, 1}, {21, 20}}) {
    ResetProgramWideGame();
    // 5 is none of the expected levels, so one carried over from the last game would show.
    game.m_level = 5;
    game.m_options.startingLevel = chosen;
    host.state = GAME_NEW;
    TickAt(1);
    EXPECT_EQ(game.m_level, level) << chosen;
    EXPECT_EQ(game.m_score, 0);
  }
}

TEST_F(TickTest, AGameStartingOnAMultipleOfTwentyFiveFallsOnItsFirstTick) {
  game.m_random.Seed(1);
  host.state = GAME_NEW;
  // The piece enters at y = -1 and, as 25 is a gravity tick at level 1, falls to 0 at once. The
  // tick therefore draws twice: the stale frame of the new game, then the frame after the fall.
  EXPECT_EQ(TickAt(25), "RBIRBNPI");
  EXPECT_EQ(game.m_current.y, 0);
}

// The ticks, from 1 to 60, on which a piece falls one row by gravity at each level.
struct GravityCase {
  int32_t level;
  std::vector<int32_t> falls;
};

class GravityTest : public TickTest, public testing::WithParamInterface<GravityCase> {};

TEST_P(GravityTest, PiecesFallOnTheTicksOfTheirLevel) {
  // Starting at y = 1 leaves room: the ten falls at level 20 end at y = 11, short of the floor at
  // 15, so no landing disturbs the count.
  Running(Piece{4, 1, 0, 0, 1, 0}, SquareO);
  game.m_level = GetParam().level;
  std::vector<int32_t> falls;
  for (int n = 1; n <= 60; ++n) {
    const int32_t y = game.m_current.y;
    TickAt(n);
    if (game.m_current.y != y) falls.push_back(n);
  }
  EXPECT_EQ(falls, GetParam().falls);
}

// The periods are 26 - 1 = 25, 26 - 7 = 19 and 26 - 20 = 6, and the falls are their multiples up
// to 60.
INSTANTIATE_TEST_SUITE_P(EveryTwentySixMinusLevelTicks, GravityTest,
                         testing::Values(GravityCase{1, {25, 50}}, GravityCase{7, {19, 38, 57}},
                                         GravityCase{20, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60}}),
                         [](const testing::TestParamInfo<GravityCase>& gravity) {
                           return "Level" + std::to_string(gravity.param.level);
                         });

TEST_F(TickTest, AQuietFallingTickDrawsNothing) {
  Running(UprightI, SquareO);
  EXPECT_EQ(TickAt(3), "");
}

TEST_F(TickTest, TheStepRequestFallsOnTheNextTickAndLandsWhenBlocked) {
  Running(UprightI, SquareO);
  game.m_stepRequest = 1;
  EXPECT_EQ(TickAt(3), "RBNPI");
  EXPECT_EQ(game.m_current.y, 6);
  EXPECT_EQ(game.m_stepRequest, 0);

  game.m_current = Piece{};
  ResetProgramWideGame();
  Running(Piece{4, 15, 0, 0, 1, 0}, SquareO);  // already on the floor
  game.m_stepRequest = 1;
  TickAt(3);
  EXPECT_EQ(game.m_landed, 1);
  EXPECT_EQ(game.m_current.y, 15);
}

TEST_F(TickTest, AHardDropGoesToTheBottomAndLandsWithoutAGravityStep) {
  Running(UprightI, SquareO);
  game.m_dropRequest = 1;
  // On tick 25 gravity is due and a step is pending too, yet the drop alone moves the piece, from
  // 5 to 15, and lands it.
  game.m_stepRequest = 1;
  EXPECT_EQ(TickAt(25), "RBNPI");
  EXPECT_EQ(game.m_current.y, 15);
  EXPECT_EQ(game.m_landed, 1);
  EXPECT_EQ(game.m_dropRequest, 0);
  EXPECT_EQ(game.m_stepRequest, 1) << "the step waits for the next piece";

  TickAt(26);  // no row is full: the next piece enters
  EXPECT_EQ(game.m_landed, 0);
  EXPECT_EQ(game.m_current, SquareO);
  EXPECT_EQ(g_board.At(4, 0), 4);
  EXPECT_EQ(g_board.At(5, 0), 4);
}

TEST_F(TickTest, TwoFullRowsTakeTwoTicksWithAChainAndTheNextPieceEntersOnTheThird) {
  FillRows({16, 17});
  g_board.At(4, 16) = 0;
  g_board.At(4, 17) = 0;
  Running(Piece{4, 14, 0, 0, 1, 0}, SquareO);  // the I fills both gaps when it lands
  game.m_level = 2;
  game.m_dropRequest = 1;
  TickAt(1);
  ASSERT_EQ(game.m_landed, 1);

  EXPECT_EQ(TickAt(2), "RBNPI");
  // At level 2 the first row gives 20 points and the second in the chain 40. The tick that finds
  // no full row left adds nothing, ends the chain and brings in the next piece.
  EXPECT_EQ(game.m_score, 20);
  EXPECT_EQ(game.m_chain, 1);
  TickAt(3);
  EXPECT_EQ(game.m_score, 20 + 40);
  EXPECT_EQ(game.m_chain, 2);
  EXPECT_EQ(game.m_landed, 1);
  TickAt(4);
  EXPECT_EQ(game.m_landed, 0);
  EXPECT_EQ(game.m_chain, 0);
  EXPECT_EQ(game.m_score, 60);
  EXPECT_EQ(game.m_current, SquareO);
  EXPECT_EQ(g_board.At(4, 17), 2) << "the rest of the I";
  EXPECT_EQ(g_board.At(4, 16), 2);
  EXPECT_EQ(g_board.At(0, 17), 0);
}

TEST_F(TickTest, ABlockedSpawnEndsTheGameAndTheMessageWaitsForItsTick) {
  g_board.At(4, 0) = 1;  // where the O must enter
  Running(Piece{0, 15, 0, 0, 1, 0}, SquareO);
  game.m_landed = 1;
  EXPECT_EQ(TickAt(1), "RBNPI");
  EXPECT_EQ(host.state, GAME_OVER);
  EXPECT_EQ(game.m_next, SquareO);
  EXPECT_EQ(game.m_current.y, 15) << "the landed piece stays";
  EXPECT_EQ(TickAt(3), "");
  EXPECT_EQ(TickAt(5), "RBNPI");
  EXPECT_EQ(TickAt(10), "RBNPMI");
  EXPECT_EQ(host.lastMessage, L"Game Over");
}

TEST_F(TickTest, LosingTheForegroundPausesWithinOneTickAndUndoesAResume) {
  Running(UprightI, SquareO);
  host.foreground = false;
  TickAt(1);
  EXPECT_EQ(host.state, GAME_PAUSED);
  game.OnCmdEnter();
  EXPECT_EQ(host.state, GAME_RUNNING);
  // Enter resumed the game at once, but the frame is still in the background, so this tick pauses
  // it again.
  TickAt(2);
  EXPECT_EQ(host.state, GAME_PAUSED);
  host.foreground = true;
  game.OnCmdEnter();
  TickAt(3);
  EXPECT_EQ(host.state, GAME_RUNNING);
}

TEST_F(TickTest, TurnsTakeOneTickEachWhileSidewaysStepsAllHappenAtOnce) {
  Running(Piece{4, 5, 3, 0, 1, 0}, SquareO);
  game.m_rotateRequest = 3;
  game.m_moveRequest = -3;
  // One turn per tick takes the rotation from 0 through 1 and 2 to 3, while the three steps left
  // take x from 4 to 1 in the first tick.
  EXPECT_EQ(TickAt(1), "RBNPI");
  EXPECT_EQ(game.m_current.rotation, 1);
  EXPECT_EQ(game.m_current.x, 1);
  EXPECT_EQ(game.m_moveRequest, 0);
  TickAt(2);
  TickAt(3);
  EXPECT_EQ(game.m_current.rotation, 3);
  EXPECT_EQ(game.m_rotateRequest, 0);
  EXPECT_EQ(TickAt(4), "");
}

TEST_F(TickTest, BlockedTurnsAndStepsStillUseUpTheirRequests) {
  Running(Piece{0, 5, 0, 0, 1, 0}, SquareO);  // an upright I against the left wall
  game.m_rotateRequest = -1;
  game.m_moveRequest = -2;
  // The turn and both steps are used up in one tick though nothing moved, and the frame is drawn
  // all the same.
  EXPECT_EQ(TickAt(1), "RBNPI");
  EXPECT_EQ(game.m_rotateRequest, 0);
  EXPECT_EQ(game.m_moveRequest, 0);
  EXPECT_EQ(game.m_current, (Piece{0, 5, 0, 0, 1, 0}));
}

TEST_F(TickTest, RequestsPendingAtALandingApplyToTheNextPiece) {
  Running(Piece{4, 15, 0, 0, 1, 0}, SquareO);
  game.m_landed = 1;
  game.m_moveRequest = 2;
  TickAt(1);  // the O enters; the request waits for a falling tick
  EXPECT_EQ(game.m_moveRequest, 2);
  TickAt(2);
  EXPECT_EQ(game.m_current.x, 6);
}

}  // namespace

// The ticks the program may sleep through: in every state of the game and at every phase of the
// counter, no tick before the one NextEventfulTick names changes anything (a field, the well, the
// state, the wheel, the stored tilt level, the generator, the frame or a cue), and where the game
// knows enough, the tick it names is the first that does.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <ostream>
#include <string>

#include "fake_host.h"
#include "game/pieces.h"
#include "game/tick_phases.h"
#include "sample_pieces.h"

namespace {

// All that a tick could change, as it stands.
struct Everything {
  GameFields fields;
  Board board;
  int32_t state;
  WheelState wheel;
  int32_t lastTiltLevel;
  Random random;
};

Everything Capture(const DropwheelGame& game, const FakeHost& host, const WheelState& wheel) {
  // Copies the values, so a capture stays as it was while later ticks change the game and the
  // program-wide well.
  return {game, g_board, host.state, wheel, g_lastTiltLevel, game.m_random};
}

// What differs between two captures, or an empty text.
std::string Difference(const Everything& a, const Everything& b) {
  // Fields are compared by name, so a field added to the game counts here only once it has a
  // comparison of its own. The first difference found is the one reported.
  const GameFields& f = a.fields;
  const GameFields& g = b.fields;
  if (!(f.m_current == g.m_current) || !(f.m_next == g.m_next)) return "a piece";
  if (f.m_score != g.m_score || f.m_level != g.m_level || f.m_landed != g.m_landed || f.m_chain != g.m_chain) {
    return "the score, level, landing or chain";
  }
  if (f.m_rotateRequest != g.m_rotateRequest || f.m_moveRequest != g.m_moveRequest ||
      f.m_dropRequest != g.m_dropRequest || f.m_stepRequest != g.m_stepRequest) {
    return "a request";
  }
  if (a.board.cells != b.board.cells) return "the well";
  if (a.state != b.state) return "the state";
  if (a.wheel.m_nWheelAngle != b.wheel.m_nWheelAngle || a.wheel.m_bWheelRestart != b.wheel.m_bWheelRestart) {
    return "the wheel";
  }
  if (a.lastTiltLevel != b.lastTiltLevel) return "the stored tilt level";
  // Draw moves a generator on, so it runs on copies and leaves the captures alone. Two draws are
  // compared because a single one could match by chance.
  Random ra = a.random;
  Random rb = b.random;
  if (ra.Draw() != rb.Draw() || ra.Draw() != rb.Draw()) return "the generator";
  return "";
}

struct Game {
  FakeHost host;
  WheelState wheel;
  DropwheelGame game{host, wheel};

  void Running(int32_t level) {
    host.state = GAME_RUNNING;
    game.m_current = UprightI;
    game.m_next = SquareO;
    game.m_level = level;
    // The falling piece's cells are part of the well, so g_board has to agree with m_current
    // before the first tick.
    PlacePiece(g_board, UprightI);
  }
  // A bridge, with or without something to read the tilt from.
  void Bridge(bool tiltSource, TiltSample tilt = {}) {
    host.bridge = true;
    host.tiltSource = tiltSource;
    host.tilt = tilt;
  }
};

struct Situation {
  const char* name;
  void (*setUp)(Game&);
  // The game knows enough to name the very tick that changes something. Not so with a tilt source
  // attached: it cannot tell whether the next reading will be level.
  bool exact = true;
};

// GoogleTest finds this function by its name and parameters and prints the situation's words in
// place of raw bytes.
void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }

// Each row prepares a fresh Game. Where the last value is left out, exact stays true, and the
// named tick must then change something unless it lies at the look-ahead limit.
const Situation Situations[] = {
    {"before start-up", [](Game& g) { g.host.state = GAME_UNINIT; }},
    {"idle", [](Game& g) { g.host.state = GAME_IDLE; }},
    {"paused", [](Game& g) { g.host.state = GAME_PAUSED; }},
    {"over", [](Game& g) { g.host.state = GAME_OVER; }},
    {"idle with steady messages",
     [](Game& g) {
       g.host.state = GAME_IDLE;
       g.game.m_options.steadyMessages = true;
     }},
    {"paused with steady messages",
     [](Game& g) {
       g.host.state = GAME_PAUSED;
       g.game.m_options.steadyMessages = true;
     }},
    {"a saved game just read back", [](Game& g) { g.host.state = GAME_RESUMABLE; }},
    {"a new game asked for", [](Game& g) { g.host.state = GAME_NEW; }},
    {"falling at level 1", [](Game& g) { g.Running(1); }},
    {"falling at level 7", [](Game& g) { g.Running(7); }},
    {"falling at level 20", [](Game& g) { g.Running(20); }},
    {"a turn pending",
     [](Game& g) {
       g.Running(1);
       g.game.m_rotateRequest = 1;
     }},
    {"a turn back pending",
     [](Game& g) {
       g.Running(1);
       g.game.m_rotateRequest = -2;
     }},
    {"a step aside pending",
     [](Game& g) {
       g.Running(1);
       g.game.m_moveRequest = -1;
     }},
    {"a drop pending",
     [](Game& g) {
       g.Running(1);
       g.game.m_dropRequest = 1;
     }},
    {"a step down pending",
     [](Game& g) {
       g.Running(1);
       g.game.m_stepRequest = 1;
     }},
    {"landed with a full row",
     [](Game& g) {
       g.Running(1);
       FillRows({17});
       g.game.m_landed = 1;
     }},
    {"landed with no full row",
     [](Game& g) {
       g.Running(1);
       g.game.m_landed = 1;
     }},
    {"falling with the frame in the background",
     [](Game& g) {
       g.Running(1);
       g.host.foreground = false;
     }},
    {"paused with the frame in the background",
     [](Game& g) {
       g.host.state = GAME_PAUSED;
       g.host.foreground = false;
     }},
    {"idle with a bridge and no tilt source", [](Game& g) { g.Bridge(false); }},
    {"falling with a bridge and no tilt source",
     [](Game& g) {
       g.Running(1);
       g.Bridge(false);
     }},
    {"over with a bridge and no tilt source",
     [](Game& g) {
       g.host.state = GAME_OVER;
       g.Bridge(false);
     }},
    {"idle with a tilt source held level", [](Game& g) { g.Bridge(true); }, false},
    {"falling with a tilt source held level",
     [](Game& g) {
       g.Running(1);
       g.Bridge(true);
     },
     false},
    {"idle with a tilt source held off level",
     [](Game& g) {
       // Exact in spite of the tilt source: 250 is level 2 against a stored 0, so the next input
       // step is sure to change something.
       g.Bridge(true, {250, 0});
     }},
    {"idle with two wheel steps to hand over",
     [](Game& g) {
       g.Bridge(false);
       g.wheel.m_nWheelAngle = 60;
     }},
    {"idle with one wheel step, worth no turn",
     [](Game& g) {
       g.Bridge(false);
       // -30 is less than the 60 degrees of a turn, so the input step leaves both the angle and
       // the mark alone.
       g.wheel.m_nWheelAngle = -30;
     }},
    {"idle with the wheel's angle handed over",
     [](Game& g) {
       g.Bridge(false);
       g.wheel.m_nWheelAngle = 120;
       // The mark says the 120 degrees have been handed over already, so they give no tick a
       // reason to matter.
       g.wheel.m_bWheelRestart = 1;
     }},
    {"paused with a turn pending and the wheel not handed over",
     [](Game& g) {
       g.host.state = GAME_PAUSED;
       g.Bridge(false);
       g.game.m_rotateRequest = 1;
     }},
};

class NextEventfulTickTest : public testing::TestWithParam<Situation> {
 protected:
  void SetUp() override { ResetProgramWideGame(); }
  // The test leaves the counter far from 0, so it is put back for whatever test runs next in the
  // same program.
  void TearDown() override { ResetProgramWideGame(); }
};

// The situation's words, run together: a name GoogleTest accepts.
std::string NameOf(const testing::TestParamInfo<Situation>& situation) {
  std::string name;
  for (const char* c = situation.param.name; *c != '\0'; ++c) {
    // "before start-up" becomes "beforestartup"; two situations must not shrink to the same name,
    // as GoogleTest wants them unique. The cast is needed because isalnum is undefined for
    // negative char values.
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryState, NextEventfulTickTest, testing::ValuesIn(Situations), NameOf);

TEST_P(NextEventfulTickTest, NoTickBeforeTheOneItNamesChangesAnythingAndThatOneDoes) {
  const Situation& situation = GetParam();
  // Every phase of the blink, of gravity at every level and of the readings, from the start, far
  // on, and across the counter's wrap.
  for (const int32_t start : {0, 1000000, INT32_MAX - 60, -1000000}) {
    // Fifty phases cover every pairing of the 10-tick blink with the 25-tick gravity of level 1,
    // as 50 is the first multiple of both.
    for (int32_t phase = 0; phase < 50; ++phase) {
      ResetProgramWideGame();
      Game g;
      situation.setUp(g);
      // Added as unsigned, because signed overflow would be undefined. The highest counter these
      // starts give is INT32_MAX - 11, from where the twelfth tick ahead crosses the wrap.
      const int32_t counter = static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(phase));
      g_tickCounter = counter;
      g.host.calls.clear();
      g.host.cues.clear();
      const Everything before = Capture(g.game, g.host, g.wheel);
      const int32_t named = g.game.NextEventfulTick();
      // Unsigned subtraction gives the right distance across the wrap: from INT32_MAX - 11 to
      // INT32_MIN + 3 it is 15.
      const uint32_t ahead = static_cast<uint32_t>(named) - static_cast<uint32_t>(counter);
      ASSERT_GE(ahead, 1u) << "after tick " << counter;
      // This has to stop the test, not just report: a tick named behind the counter would be
      // billions of ticks ahead, and the loop below would try to run them.
      ASSERT_LE(ahead, static_cast<uint32_t>(DropwheelGame::MostTicksLookedAhead)) << "after tick " << counter;
      // n is the count OnTimer gives to the tick it runs, so the loop ends just before the named
      // tick.
      for (int32_t n = NextTickCount(counter); n != named; n = NextTickCount(n)) {
        g.game.OnTimer();
        ASSERT_EQ(Difference(before, Capture(g.game, g.host, g.wheel)), "") << "tick " << n << ", named " << named;
        ASSERT_EQ(g.host.calls, "") << "tick " << n << " drew, named " << named;
        ASSERT_TRUE(g.host.cues.empty()) << "tick " << n << " sounded, named " << named;
      }
      // A tick at the limit may be named only because the look ahead ends there, as it does before
      // start-up, so it need not change anything.
      if (!situation.exact || ahead == static_cast<uint32_t>(DropwheelGame::MostTicksLookedAhead)) continue;
      g.game.OnTimer();
      EXPECT_TRUE(Difference(before, Capture(g.game, g.host, g.wheel)) != "" || g.host.calls != "" ||
                  !g.host.cues.empty())
          << "tick " << named << " after tick " << counter << " changed nothing: it could have been slept through";
    }
  }
}

TEST(NextEventfulTick, NamesTheBlinkAndGravityTicksAhead) {
  ResetProgramWideGame();
  Game g;
  g.host.state = GAME_IDLE;
  // An idle game redraws on multiples of 5, so 105 follows 101. Gravity's period is 26 minus the
  // level: 25 at level 1 leads to 125, and 6 at level 20 leads to 102 = 17 * 6.
  g_tickCounter = 101;
  EXPECT_EQ(g.game.NextEventfulTick(), 105);
  g.Running(1);
  g_tickCounter = 101;
  EXPECT_EQ(g.game.NextEventfulTick(), 125) << "gravity's next step at level 1";
  g.game.m_level = 20;
  EXPECT_EQ(g.game.NextEventfulTick(), 102) << "every sixth tick at level 20";
  g.host.state = GAME_UNINIT;
  EXPECT_EQ(g.game.NextEventfulTick(), 101 + DropwheelGame::MostTicksLookedAhead) << "nothing ever happens";
  ResetProgramWideGame();
}

}  // namespace

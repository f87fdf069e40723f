/*
 * Drives a simulated run of the game with short text scripts and checks the state, pieces, output
 * and saved file that result. A test makes a SimSession from its options, starts it, then hands
 * scripts to Run, which parses each line, asks the session whether it refuses the command and
 * otherwise executes it. The session gives out the game fields, but the cells sit in the
 * program-wide g_board, so a test with several sessions runs them one after another. Expected
 * saved files are encoded from those same fields and cells.
 */
#include "tools/dropwheel-sim/session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/board.h"
#include "persist/saved_game.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/persist/temp_folder.h"

namespace {

class SimSessionTest : public testing::Test {
 protected:
  // The game's globals outlive a test, so without this reset a result could depend on which test
  // ran before.
  void SetUp() override { ResetProgramWideGame(); }

  // Runs the lines up to one that ends the program or fails, and returns what the last one asked.
  SimStep Run(SimSession& session, std::string_view script) {
    // An empty script has no lines, so nothing executes and the result is Continue; the Idle and
    // Resumable close cases rely on this.
    std::istringstream lines{std::string(script)};
    std::string line;
    while (std::getline(lines, line)) {
      ScriptCommand command;
      std::string error;
      if (!ParseScriptLine(line, command, error)) {
        ADD_FAILURE() << line << ": " << error;
        return SimStep::Fail;
      }
      // Refusal comes before Execute, and a refused command counts as a mistake in the test. A
      // test that expects a refusal must therefore call Refusal itself.
      if (const std::optional<std::string> refusal = session.Refusal(command)) {
        ADD_FAILURE() << line << ": " << *refusal;
        return SimStep::Fail;
      }
      // A Fail from the command itself is returned without recording a test failure, so a test can
      // expect it, as the one with the missing folder does.
      const SimStep step = session.Execute(command, out, err);
      if (step != SimStep::Continue) return step;
    }
    return SimStep::Continue;
  }

  // Both streams collect the text of every Run in a test; clear them before comparing a later
  // message in full.
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(SimSessionTest, StartsIdleWithTheGameFieldsAtTheirStartValues) {
  SimSession session({});
  session.Start();
  Run(session, "dump");
  const std::string start =
      "{\"tick\":0,\"state\":\"GAME_IDLE\",\"score\":0,\"level\":1,\"landed\":0,\"chain\":0,"
      "\"current\":[0,0,0,0,0],\"next\":[0,0,0,0,0],";
  // Only the beginning of the dump is compared, so whatever follows the next piece is not pinned
  // here.
  EXPECT_EQ(out.str().substr(0, start.size()), start);
}

TEST_F(SimSessionTest, NewStartsAGameOnTheNextTickFromAGeneratorSeededByTheClock) {
  SimSession a({.clock = 1000});
  a.Start();
  Run(a, "new\ntick");
  const Piece first = a.Game().m_current;
  const Piece next = a.Game().m_next;
  EXPECT_EQ(a.State(), GAME_RUNNING);

  // The board still holds what the session before left, and all three sessions share it, so it is
  // cleared to give the next one the same start.
  g_board.Clear();
  SimSession b({.clock = 1000});
  b.Start();
  // Four ticks move the clock by 100 ms, 25 ms each, so 1000 becomes 1100, the value c starts
  // with. Equal pieces then show that the seed is the clock at New, not at the start of the
  // session.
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
  // Losing the focus changes nothing by itself; the next tick notices it and pauses.
  EXPECT_EQ(session.State(), GAME_RUNNING);
  Run(session, "tick");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  Run(session, "key enter\ntick");  // resumed, but still not in front
  EXPECT_EQ(session.State(), GAME_PAUSED);
}

TEST_F(SimSessionTest, ThePauseKeyPausesARunningGameAndEnterResumesIt) {
  SimSession session({});
  session.Start();
  // With no game running the pause key must have no effect, even after a tick.
  Run(session, "key pause\ntick");
  EXPECT_EQ(session.State(), GAME_IDLE);
  // Unlike the loss of focus, the key pauses at once, with no tick in between.
  Run(session, "new\ntick\nkey pause");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  Run(session, "tick 3\nkey enter");
  EXPECT_EQ(session.State(), GAME_RUNNING);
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
  // Continues from the angle the first script left: two steps back from 180 give 120, 30 a step.
  Run(session, "wheel -2");
  EXPECT_EQ(session.Wheel().m_nWheelAngle, 120);
}

// A game played from New until a piece can no longer enter the well.
std::string PlayToTheEnd() {
  // Sends 40 rounds whether or not the game has ended by then. Rounds left over still press enter
  // and tick, and the Over case expects GAME_OVER to survive them.
  std::string script = "new\ntick\n";
  for (int piece = 0; piece < 40; ++piece) script += "key enter\ntick 3\n";
  return script;
}

// What the program's saved game holds at its close.
enum class AtClose {
  AsAtTheStart,  // untouched since the start
  TheGame,       // the game in progress
  Empty,         // emptied by a confirmed New or by a game that ended
};

struct CloseCase {
  const char* name;
  bool load;  // start from the earlier save
  std::string play;
  GameState state;
  AtClose file;
};

// GoogleTest finds this overload by the parameter's type and prints the case name in its messages
// instead of the struct's raw bytes.
void PrintTo(const CloseCase& close, std::ostream* out) { *out << close.name; }

class SimSessionClose : public SimSessionTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(SimSessionClose, LeavesTheFileAsTheProgramsCloseWouldAndEndsTheProgram) {
  TempFolder folder;
  const std::filesystem::path file = folder / "Dropwheel.dat";
  // The file exists in every case, loaded or not, so a close that should leave it alone has known
  // bytes to preserve.
  WriteBytes(file, FixtureBytes());
  SimSession session({.load = GetParam().load ? file.string() : "", .writeIn = folder.Path().string()});
  ASSERT_EQ(session.Start(err), SimStep::Continue) << err.str();
  ASSERT_EQ(Run(session, GetParam().play), SimStep::Continue);
  // Checked before the close, so a script that ends in the wrong state fails here and not as a
  // puzzling difference in bytes.
  ASSERT_EQ(session.State(), GetParam().state);

  EXPECT_EQ(Run(session, "close " + file.string()), SimStep::End);

  // Encoded after the close from the session's fields and the shared board, so no other session
  // may run in between.
  const SavedGameBytes played = EncodeSavedGame(SavedGameOf(session.Game(), g_board));
  const std::vector<uint8_t> expected = GetParam().file == AtClose::TheGame ? std::vector(played.begin(), played.end())
                                        : GetParam().file == AtClose::Empty ? std::vector<uint8_t>()
                                                                            : FixtureFile();
  EXPECT_EQ(ReadBytes(file), expected);
}

// A New with no game before it leaves the file as it was, while one after a finished game finds it
// already emptied. A loaded game counts as in progress only from its first tick: Resumable keeps
// the file, Paused rewrites it. The last argument turns the names into test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    States, SimSessionClose,
    testing::Values(CloseCase{"Idle", false, "", GAME_IDLE, AtClose::AsAtTheStart},
                    CloseCase{"Resumable", true, "", GAME_RESUMABLE, AtClose::AsAtTheStart},
                    CloseCase{"New", false, "tick 3\nnew", GAME_NEW, AtClose::AsAtTheStart},
                    CloseCase{"Running", false, "new\ntick 30", GAME_RUNNING, AtClose::TheGame},
                    CloseCase{"Paused", true, "tick", GAME_PAUSED, AtClose::TheGame},
                    CloseCase{"Over", false, PlayToTheEnd(), GAME_OVER, AtClose::Empty},
                    CloseCase{"NewAfterTheEnd", false, PlayToTheEnd() + "new", GAME_NEW, AtClose::Empty},
                    CloseCase{"NewConfirmedOverAGame", true, "tick\nnew yes", GAME_NEW, AtClose::Empty},
                    CloseCase{"NewAnsweredYes", false, "new\ntick 30\nnew ask\nanswer yes", GAME_NEW, AtClose::Empty},
                    CloseCase{"NewDeclined", true, "tick\nnew no", GAME_PAUSED, AtClose::TheGame}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(SimSessionTest, SaveWritesTheGameWhateverTheState) {
  TempFolder folder;
  SimSession session({.writeIn = folder.Path().string()});
  session.Start();
  // One session plays both scripts and saves to the same path, so the second pass also checks that
  // an earlier save is replaced.
  for (const char* play : {"", "new\ntick 40\nkey enter\ntick 5"}) {
    Run(session, play);
    ASSERT_EQ(Run(session, "save " + (folder / "game.dat").string()), SimStep::Continue);
    const SavedGameBytes expected = EncodeSavedGame(SavedGameOf(session.Game(), g_board));
    EXPECT_EQ(ReadBytes(folder / "game.dat"), std::vector<uint8_t>(expected.begin(), expected.end()));
  }
}

TEST_F(SimSessionTest, LoadedGameIsOfferedThenPausedAndNeverWrittenBack) {
  TempFolder folder;
  const std::filesystem::path file = folder / "Dropwheel.dat";
  WriteBytes(file, FixtureBytes());
  SimSession session({.load = file.string()});

  ASSERT_EQ(session.Start(err), SimStep::Continue) << err.str();
  EXPECT_EQ(session.State(), GAME_RESUMABLE);
  EXPECT_EQ(SavedGameOf(session.Game(), g_board), FixtureGame());
  Run(session, "tick");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  Run(session, "new yes\ntick 20");
  EXPECT_EQ(session.State(), GAME_RUNNING);
  EXPECT_EQ(ReadBytes(file), FixtureFile()) << "a confirmed New emptied the loaded file";
}

TEST_F(SimSessionTest, ShortOrDamagedLoadIsNoGameAtTheStartValues) {
  TempFolder folder;
  SavedGameBytes damaged = FixtureBytes();
  damaged[saved_game_offset::Current + 8] = 9;  // shape
  WriteBytes(folder / "damaged.dat", damaged);
  const SavedGameBytes whole = FixtureBytes();
  WriteBytes(folder / "short.dat", std::span(whole).first(219));

  for (const char* name : {"damaged.dat", "short.dat"}) {
    // A mark left on the board before each start shows that a rejected load also clears the cells,
    // not just the fields.
    g_board.At(3, 3) = 2;
    SimSession session({.load = (folder / name).string()});
    // Unusable contents count as no saved game and the start goes on; only a file that cannot be
    // read makes it fail.
    EXPECT_EQ(session.Start(err), SimStep::Continue) << name;
    EXPECT_EQ(session.State(), GAME_IDLE) << name;
    EXPECT_EQ(SavedGameOf(session.Game(), g_board), SavedGameOf(GameFields{}, Board{})) << name;
  }
}

TEST_F(SimSessionTest, FilesThatCannotBeReadOrWrittenFailWithTheNameAndReason) {
  TempFolder folder;
  // The folder "missing" is never created, so reading and writing both fail on this path.
  const std::string missing = (folder / "missing/Dropwheel.dat").string();

  SimSession loading({.load = missing});
  EXPECT_EQ(loading.Start(err), SimStep::Fail);
  EXPECT_EQ(err.str(), "dropwheel-sim: cannot read saved game '" + missing + "': No such file or directory\n");

  // Drops the first message, since the next comparison takes the whole stream.
  err.str("");
  SimSession saving({.writeIn = folder.Path().string()});
  saving.Start();
  EXPECT_EQ(Run(saving, "new\ntick\nsave " + missing), SimStep::Fail);
  EXPECT_EQ(err.str(), "dropwheel-sim: cannot write saved game '" + missing + "': No such file or directory\n");
  // A close that cannot write returns Fail, not End.
  EXPECT_EQ(Run(saving, "close " + missing), SimStep::Fail);
  // The failed writes must neither create the missing folder nor leave a file behind.
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(SimSessionTest, TheQuestionOfNewAskStaysOpenWithTheGamePausedBehindItUntilTheAnswer) {
  SimSession session({});
  session.Start();
  Run(session, "new\ntick 30\nnew ask");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  // A copy taken before the 30 ticks, to compare with the piece after them.
  const Piece behind = session.Game().m_current;
  Run(session, "tick 30");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  EXPECT_EQ(session.Game().m_current, behind) << "the piece fell behind the question";
  Run(session, "answer no\ntick");
  EXPECT_EQ(session.State(), GAME_PAUSED);
  Run(session, "new ask\nanswer yes");
  EXPECT_EQ(session.State(), GAME_NEW);
  Run(session, "new ask");  // nothing to ask over: a new game at once, as New does
  EXPECT_EQ(session.State(), GAME_NEW);
  // Only asks whether a further New would be accepted, without executing it.
  ScriptCommand another;
  another.kind = ScriptCommand::Kind::New;
  EXPECT_FALSE(session.Refusal(another).has_value());
}

TEST_F(SimSessionTest, StartIsTheProgramsStartUpWithTheGameItFoundAndTheClockSeedsEveryNewGame) {
  SimSession replayed({});
  replayed.Start();
  // The clock is set again after the start, so matching a session begun at 9000 shows that New
  // takes its seed from the present clock, not from the 2500 at start-up.
  Run(replayed, "clock 2500\nstart none\nclock 9000\nnew\ntick");
  SimSession direct({.clock = 9000});
  direct.Start();
  Run(direct, "new\ntick");
  EXPECT_EQ(replayed.Game().m_current, direct.Game().m_current);
  EXPECT_EQ(replayed.Game().m_next, direct.Game().m_next);

  SimSession resumed({});
  resumed.Start();
  // Built by hand so that it can carry a whole game in its start field.
  ScriptCommand start;
  start.kind = ScriptCommand::Kind::Start;
  start.start = FixtureGame();
  ASSERT_EQ(resumed.Execute(start, out, err), SimStep::Continue);
  EXPECT_EQ(resumed.State(), GAME_RESUMABLE);
  EXPECT_EQ(SavedGameOf(resumed.Game(), g_board), FixtureGame());
  Run(resumed, "tick");
  // The same command was executed before the tick; now the session must refuse it.
  EXPECT_TRUE(resumed.Refusal(start).has_value()) << "a start after the first tick";
}

}  // namespace

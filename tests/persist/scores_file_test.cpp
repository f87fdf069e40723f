/*
 * Checks three layers of the best scores: their text, the place of their file, and the keeper that
 * loads the file and rewrites it as games end. The text tests use strings alone, through
 * EncodeScores and DecodeScores. The keeper tests work on a real file in a temporary folder,
 * calling Load first and then GameEnded, and compare the table, the marked place, the file and the
 * message. Failures come from odd things put at the path, or from a file system passed in that
 * refuses to create files.
 */
#include "persist/scores_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "persist/score_keeper.h"
#include "persist/scores_text.h"
#include "tests/files/file_at.h"
#include "tests/persist/temp_folder.h"

namespace {

// Everything but the three arguments is fixed, so the expected file text can be written out:
// Game(700) becomes the line "700 3 2026-12-16T17:05:09".
ScoreEntry Game(int32_t score, int32_t level = 3, int32_t minute = 5) {
  return {score, level, {2026, 12, 16, 17, minute, 9}};
}

std::string ReadText(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Serves both as the expected output and as input to decode. The second game ended on a leap day,
// the counterpart of the refused 2025-02-29 below.
constexpr const char* TwoGames =
    "dropwheel scores 1\n"
    "12400 7 2026-12-16T17:14:05\n"
    "300 1 2024-02-29T00:00:00\n";

TEST(ScoresText, IsAVersionLineAndOneLinePerGameBestFirst) {
  BestScores table;
  // The lower score is entered first, so the order in the text must come from the table and not
  // from the order of the calls.
  table.Enter({300, 1, {2024, 2, 29, 0, 0, 0}});
  table.Enter({12400, 7, {2026, 12, 16, 17, 14, 5}});
  EXPECT_EQ(EncodeScores(table), TwoGames);
  const DecodedScores decoded = DecodeScores(TwoGames);
  EXPECT_FALSE(decoded.foreign);
  EXPECT_EQ(decoded.damagedLines, 0u);
  // Encoding the decoded table again compares scores, levels and times in one step.
  EXPECT_EQ(EncodeScores(decoded.scores), TwoGames);
  EXPECT_EQ(EncodeScores(BestScores()), "dropwheel scores 1\n");
}

TEST(ScoresText, EachDamagedLineIsLeftOutAndTheGoodOnesKept) {
  const char* damaged[] = {
      "",                                // a blank line
      "12400 7",                         // fields missing
      "12400 7 2026-12-16T17:14:05 x",   // one too many
      "12400  7 2026-12-16T17:14:05",    // two spaces
      "-5 7 2026-12-16T17:14:05",        // a sign
      "0 7 2026-12-16T17:14:05",         // no points
      "1000000 7 2026-12-16T17:14:05",   // above the cap
      "12400 0 2026-12-16T17:14:05",     // level out of range
      "12400 21 2026-12-16T17:14:05",    //
      "12400 7 2025-02-29T10:00:00",     // no such day
      "12400 7 2026-13-01T10:00:00",     // no such month
      "12400 7 2026-12-16T24:00:00",     // no such hour
      "12400 7 2026-12-16 17:14:05",     // a space for the T
      "12400 7 2026-12-16T17:14:05\r",   // a carriage return
      "1e3 7 2026-12-16T17:14:05",       //
      "\xff\xfe 7 2026-12-16T17:14:05",  // not text at all
  };
  for (const char* line : damaged) {
    SCOPED_TRACE(line);
    // The damaged line stands between two good ones: a decoder that stopped at the damage would
    // lose the 300. The missing newline at the end must not count as damage itself, so the count
    // stays at exactly 1.
    const std::string text = std::string("dropwheel scores 1\n500 2 2026-01-01T08:00:00\n") + line +
                             "\n300 1 2026-01-02T08:00:00";  // the last line without its newline
    const DecodedScores decoded = DecodeScores(text);
    EXPECT_FALSE(decoded.foreign);
    EXPECT_EQ(decoded.damagedLines, 1u);
    ASSERT_EQ(decoded.scores.Entries().size(), 2u);
    EXPECT_EQ(decoded.scores.Entries()[0].score, 500);
    EXPECT_EQ(decoded.scores.Entries()[1].score, 300);
  }
}

TEST(ScoresText, GamesOutOfOrderOrTooManyAreRankedAsIfTheyHadEndedInFileOrder) {
  std::string text = "dropwheel scores 1\n";
  // Twelve games from 100 to 1200, worst first. With the second 1200 that makes thirteen for ten
  // places: 1200, 1200, 1100 and so on down to 400, while 300, 200 and 100 drop out.
  for (int i = 1; i <= 12; ++i) text += std::to_string(i * 100) + " 1 2026-01-01T08:00:00\n";
  text += "1200 2 2026-01-01T09:00:00\n";  // equal to the best, later in the file: after it
  const DecodedScores decoded = DecodeScores(text);
  ASSERT_EQ(decoded.scores.Entries().size(), 10u);
  // The two best games have equal scores, so only their levels show which one came first.
  EXPECT_EQ(decoded.scores.Entries()[0].level, 1);
  EXPECT_EQ(decoded.scores.Entries()[1].level, 2);
  EXPECT_EQ(decoded.scores.Entries()[9].score, 400);
}

TEST(ScoresText, TextThatDoesNotStartWithTheVersionLineIsForeign) {
  // The first line has to match to the byte: another version number or one trailing space is
  // enough to make the text foreign.
  for (const char* text : {"dropwheel scores 2\n100 1 2026-01-01T08:00:00\n", "dropwheel scores 1 \n", "scores\n",
                           "\x01\x02\x03", "Dropwheel.dat"}) {
    SCOPED_TRACE(text);
    const DecodedScores decoded = DecodeScores(text);
    EXPECT_TRUE(decoded.foreign);
    EXPECT_TRUE(decoded.scores.Entries().empty());
  }
  EXPECT_FALSE(DecodeScores("").foreign) << "an empty file is an empty table";
  EXPECT_FALSE(DecodeScores("dropwheel scores 1").foreign) << "the version line alone, its newline lost";
}

TEST(ScoresFilePath, IsBesideTheSavedGameOrNowhere) {
  TempFolder folder;
  RunningProgram program;
  program.executable = folder / "dropwheel";
  program.user = geteuid();
  // The mode is set outright, so the result does not hang on how TempFolder made the folder.
  ASSERT_EQ(chmod(folder.Path().c_str(), 0700), 0);
  EXPECT_EQ(ScoresFilePath(program), SaveFilePath(program).folder.Path() / "scores");
  // Checked against the folder itself too, as the line above would also hold if both functions
  // gave the same wrong folder.
  EXPECT_EQ(ScoresFilePath(program).parent_path(), folder.Path());
  const RunningProgram nowhere;  // no executable, no home, no data folder
  EXPECT_TRUE(ScoresFilePath(nowhere).empty());
}

// The real files, except that nothing new may be made in any folder: an unwritable folder.
class UnwritableFolders : public PosixFileSystem {
 public:
  // Only opens that may create a file fail, with errno set as the system call would set it. Plain
  // reads go through, so Load sees an ordinary missing file and the trouble first shows when a
  // game is to be written. Unlike a folder mode, this stops root as well.
  int OpenAt(int folder, const char* name, int flags, mode_t mode) override {
    if ((flags & O_CREAT) != 0) {
      errno = EACCES;
      return -1;
    }
    return PosixFileSystem::OpenAt(folder, name, flags, mode);
  }
};

// Members are built in the order they are declared, so folder must stay above path, which is made
// from it. No scores file exists until a test makes one.
class ScoreKeeperTest : public testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path path = folder / "scores";
  ScoreKeeper keeper;
  std::ostringstream errors;
};

TEST_F(ScoreKeeperTest, AFirstRankingGameMakesTheFileAndIsMarked) {
  keeper.Load(FileAt(path));
  EXPECT_FALSE(std::filesystem::exists(path)) << "reading makes nothing";
  keeper.GameEnded(Game(700), errors);
  keeper.GameEnded(Game(900, 4), errors);
  // The mark is the last game's index in the table, counted from 0: 900 goes in above 700.
  EXPECT_EQ(keeper.Marked(), 0u);
  EXPECT_EQ(ReadText(path), "dropwheel scores 1\n900 4 2026-12-16T17:05:09\n700 3 2026-12-16T17:05:09\n");
  EXPECT_EQ(errors.str(), "");

  // A second keeper on the same path stands for the next run of the program.
  ScoreKeeper next;
  next.Load(FileAt(path));
  EXPECT_EQ(EncodeScores(next.Scores()), ReadText(path)) << "the table survives a restart";
  EXPECT_EQ(next.Marked(), std::nullopt) << "no game has ended in this run";
}

TEST_F(ScoreKeeperTest, AGameThatDoesNotRankMarksNothingAndWritesNothing) {
  keeper.Load(FileAt(path));
  keeper.GameEnded(Game(700), errors);
  const auto before = std::filesystem::last_write_time(path);
  // A game without points does not rank even though the table has room, and it clears the mark
  // left by the 700 before it.
  keeper.GameEnded(Game(0), errors);
  EXPECT_EQ(keeper.Marked(), std::nullopt);
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST_F(ScoreKeeperTest, DamagedLinesAreSkippedAndLeftOutOfTheNextWrite) {
  WriteText(path, "dropwheel scores 1\n800 2 2026-01-01T08:00:00\ngarbage\n100 1 2026-01-01T09:00:00\n");
  keeper.Load(FileAt(path));
  ASSERT_EQ(keeper.Scores().Entries().size(), 2u);
  // 500 lands between 800 and 100, hence index 1. The file is written from the table, which never
  // held the garbage line, so that line disappears, and nothing is reported about it.
  keeper.GameEnded(Game(500), errors);
  EXPECT_EQ(keeper.Marked(), 1u);
  EXPECT_EQ(ReadText(path),
            "dropwheel scores 1\n800 2 2026-01-01T08:00:00\n500 3 2026-12-16T17:05:09\n100 1 2026-01-01T09:00:00\n");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(ScoreKeeperTest, AForeignOrUnreadableFileIsNeverWrittenOverAndSaysSoOnce) {
  const std::string foreignText = "my notes\nnot a table\n";
  // Each case puts something at the path and names the reason expected in the message. The large
  // file begins with the right version line and blank lines only count as damage, so it is its
  // size that makes it refused.
  const struct {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"foreign text", [&] { WriteText(path, foreignText); }, "it is not a table of Dropwheel's scores"},
      {"a newer version", [&] { WriteText(path, "dropwheel scores 2\n"); }, "it is not a table of Dropwheel's scores"},
      {"far too large", [&] { WriteText(path, "dropwheel scores 1\n" + std::string(20000, '\n')); },
       "it is not a table of Dropwheel's scores"},
      {"a folder", [&] { std::filesystem::create_directory(path); }, "it cannot be read (not a regular file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears whatever the case before left, a folder included; a path with nothing at it is no
    // error.
    std::filesystem::remove_all(path);
    c.make();
    const bool isFile = std::filesystem::is_regular_file(path);
    const std::string before = isFile ? ReadText(path) : "";
    // A keeper reports its trouble only once, so each case needs a new keeper and a new stream.
    ScoreKeeper fresh;
    std::ostringstream said;
    // Load is given no stream to report to: the reason it finds is kept until the first GameEnded,
    // and the second one stays silent.
    fresh.Load(FileAt(path));
    EXPECT_TRUE(fresh.Scores().Entries().empty());
    fresh.GameEnded(Game(700), said);
    fresh.GameEnded(Game(800), said);
    EXPECT_EQ(fresh.Marked(), 0u) << "the session's games are still shown";
    EXPECT_EQ(fresh.Scores().Entries().size(), 2u);
    if (isFile) {
      EXPECT_EQ(ReadText(path), before);
    }
    // Comparing the whole output, not searching in it, is what shows that the message came once
    // for two games.
    EXPECT_EQ(said.str(), "dropwheel: cannot keep the best scores in '" + path.string() + "': " + c.reason +
                              "; this session's scores are shown but not kept.\n");
  }
}

TEST_F(ScoreKeeperTest, AnUnwritableFolderIsReportedOnceAndTheGamesAreStillShown) {
  UnwritableFolders files;
  keeper.Load(FileAt(path), files);
  keeper.GameEnded(Game(700), errors, files);
  keeper.GameEnded(Game(900), errors, files);
  EXPECT_EQ(keeper.Scores().Entries().size(), 2u);
  EXPECT_EQ(keeper.Marked(), 0u);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{}) << "no temporary file left behind";
  // "Permission denied" is the system's text for the EACCES set by UnwritableFolders.
  EXPECT_EQ(errors.str(), "dropwheel: cannot keep the best scores in '" + path.string() +
                              "': Permission denied; this session's scores are shown but not kept.\n");
}

TEST_F(ScoreKeeperTest, WithNowhereToKeepThemTheScoresAreShownAndTheReasonGivenOnce) {
  // An empty FileInFolder stands for having no place at all, so the message has no path to name.
  keeper.Load({});
  keeper.GameEnded(Game(700), errors);
  keeper.GameEnded(Game(800), errors);
  EXPECT_EQ(keeper.Scores().Entries().size(), 2u);
  EXPECT_EQ(errors.str(),
            "dropwheel: cannot keep the best scores: there is no folder of yours to keep them in; this session's "
            "scores are shown but not kept.\n");
}

}  // namespace

// Runs the real dropwheel-sim program, as a user of the command line would.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "session/quoted.h"
#include "tests/persist/temp_folder.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace {

using Outcome = CommandOutcome;

std::vector<std::string> TempFolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

Outcome RunSim(const std::string& arguments, const std::string& script) {
  // CTest runs each test as a process of its own, side by side: one script file per test.
  const TempFolder folder;
  const std::filesystem::path file = folder / "game.script";
  std::ofstream(file) << script;
  return RunCommand(std::string(DROPWHEEL_SIM_PATH) + " " + arguments + " < " + file.string() + " 2>&1");
}

TEST(SimProgram, ABadLineStopsTheScriptWithStatusTwoAfterWhatCameBefore) {
  const Outcome outcome = RunSim("", "dump\n\n# fine\ntick 0\ndump\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.out.find("\"tick\":0,"), std::string::npos);
  EXPECT_NE(outcome.out.find("line 4: bad tick count '0'"), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.out.find("\"tick\":0,", outcome.out.find('\n')), std::string::npos) << "ran past the bad line";
}

TEST(SimProgram, AMissingScriptFileIsStatusOne) {
  const Outcome outcome = RunSim("/nonexistent/game.script", "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("cannot read script '/nonexistent/game.script'"), std::string::npos);
}

TEST(SimProgram, BadOptionsAreStatusTwoWithUsage) {
  const Outcome outcome = RunSim("--size 12", "");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.out.find("usage: dropwheel-sim"), std::string::npos);
}

TEST(SimProgram, ScriptFromStandardInputPlaysAndDumpsOneLinePerDump) {
  const Outcome outcome = RunSim("--clock 77 -", "new\ntick 60\ndump\nkey enter\ntick 2\ndump\n");
  EXPECT_EQ(outcome.status, 0);
  ASSERT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 2) << outcome.out;
  EXPECT_EQ(outcome.out.rfind("{\"tick\":62,\"state\":\"GAME_RUNNING\"", outcome.out.find('\n') + 1),
            outcome.out.find('\n') + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SimProgram, CuesAreLinesAmongTheDumpsInTheOrderTheGameAskedForThem) {
  const std::string script = "new\ntick\nkey left\nkey enter\ntick\ndump\nkey pause\nkey enter\nfocus off\ntick\n";
  const Outcome outcome = RunSim("--cues", script);
  ASSERT_EQ(outcome.status, 0) << outcome.out;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_EQ(lines.size(), 6u) << outcome.out;
  EXPECT_EQ(lines[0], "cue 2 move");
  EXPECT_EQ(lines[1], "cue 2 drop");
  EXPECT_EQ(lines[2].rfind("{\"tick\":2,", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], "cue 2 pause");
  EXPECT_EQ(lines[4], "cue 2 resume");
  EXPECT_EQ(lines[5], "cue 3 silence");
  EXPECT_EQ(Lines(RunSim("", script).out).size(), 1u) << "without --cues only the dump";
}

// The text of one value in a dump line: a number, a quoted name, or a bracketed list.
std::string DumpField(const std::string& line, const std::string& key) {
  const std::size_t start = line.find("\"" + key + "\":");
  if (start == std::string::npos) return "<no " + key + ">";
  const std::size_t valueStart = start + key.size() + 3;
  int depth = 0;
  std::size_t end = valueStart;
  for (; end < line.size(); ++end) {
    if (line[end] == '[') ++depth;
    if (line[end] == ']') --depth;
    if (depth == 0 && (line[end] == ',' || line[end] == '}')) break;
  }
  return line.substr(valueStart, end - valueStart);
}

TEST(SimProgram, APausedGameClosedAndLoadedContinuesWhereItStopped) {
  TempFolder folder;
  const std::string file = (folder / "Dropwheel.dat").string();
  const Outcome closing = RunSim(
      "--write-in " + folder.Path().string(),
      "new\ntick\nkey left\nkey up\ntick 40\nkey enter\ntick 8\nfocus off\ntick\ndump\nclose " + file + "\ndump\n");
  EXPECT_EQ(closing.status, 0) << closing.out;
  const std::vector<std::string> played = Lines(closing.out);
  ASSERT_EQ(played.size(), 1u) << "the script went on after close: " << closing.out;
  ASSERT_EQ(DumpField(played[0], "state"), "\"GAME_PAUSED\"");
  const std::vector<uint8_t> saved = ReadBytes(file);
  ASSERT_EQ(saved.size(), 220u);

  const Outcome loading = RunSim("--load " + file, "dump\ntick\ndump\nkey enter\ntick\ndump\n");
  EXPECT_EQ(loading.status, 0) << loading.out;
  const std::vector<std::string> resumed = Lines(loading.out);
  ASSERT_EQ(resumed.size(), 3u) << loading.out;
  EXPECT_EQ(DumpField(resumed[0], "state"), "\"GAME_RESUMABLE\"");
  EXPECT_EQ(DumpField(resumed[1], "state"), "\"GAME_PAUSED\"");
  EXPECT_EQ(DumpField(resumed[2], "state"), "\"GAME_RUNNING\"");
  for (const char* key : {"score", "level", "landed", "chain", "current", "next", "board"}) {
    EXPECT_EQ(DumpField(resumed[1], key), DumpField(played[0], key)) << key;
  }
  EXPECT_EQ(ReadBytes(file), saved) << "loading wrote to the file";
}

TEST(SimProgram, AFileThatCannotBeReadOrWrittenIsStatusOneAndStopsTheScript) {
  TempFolder folder;
  const std::string missing = (folder / "missing" / "Dropwheel.dat").string();
  const std::string writeIn = "--write-in " + folder.Path().string();
  const struct {
    std::string arguments;
    std::string script;
    std::string message;
  } cases[] = {
      {"--load " + missing, "dump\n", "cannot read saved game '" + missing + "': No such file or directory"},
      {"--load " + folder.Path().string(), "dump\n", "cannot read saved game '" + folder.Path().string() + "'"},
      {writeIn, "save " + missing + "\ndump\n", "cannot write saved game '" + missing + "'"},
      {writeIn, "new\ntick\nclose " + missing + "\ndump\n", "cannot write saved game '" + missing + "'"},
      {"--write-in " + missing, "dump\n", "cannot write in '" + missing + "': No such file or directory"},
  };
  for (const auto& unusable : cases) {
    const Outcome outcome = RunSim(unusable.arguments, unusable.script);
    EXPECT_EQ(outcome.status, 1) << unusable.script;
    EXPECT_NE(outcome.out.find("dropwheel-sim: " + unusable.message), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("{\"tick\""), std::string::npos) << "the script went on: " << outcome.out;
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{}) << "something was written";
}

// Lines that are well formed but cannot come where they stand, and recordings cut off mid-line.
TEST(SimProgram, LinesOutOfPlaceAreStatusTwoAndACutRecordingPlaysUpToItsLastWholeLine) {
  const struct {
    std::string script;
    int status;
    std::string message;
    std::size_t dumps;
  } cases[] = {
      {"tick\nstart none\ndump\n", 2, "line 2: 'start' must come before the first tick", 0},
      {"new\ntick\nanswer yes\n", 2, "line 3: no question is open", 0},
      {"new\ntick\nnew ask\ndump\nnew yes\n", 2, "line 5: the question of 'new ask' is still open", 1},
      {"start nothing\n", 2, "line 1: 'start' takes 'none' or a saved game", 0},
      // Without a start line a script is no recording: its last line counts, line end or not.
      {"new\ntick\ndump\nkey lef", 2, "line 4: unknown key 'lef'", 1},
      {"start none\nnew\ntick\ndump\nkey lef", 0, "line 5: cut short, not played", 1},
      {"start none\nnew\ntick\ndump\ntick\ndump", 0, "", 2},
  };
  for (const auto& script : cases) {
    const Outcome outcome = RunSim("", script.script);
    EXPECT_EQ(outcome.status, script.status) << script.script;
    EXPECT_NE(outcome.out.find(script.message), std::string::npos) << outcome.out;
    EXPECT_EQ(static_cast<std::size_t>(std::count(outcome.out.begin(), outcome.out.end(), '{')), script.dumps)
        << outcome.out;
  }
}

// What is not a regular file is never replaced and never waited on: a pipe, a folder, a device
// reached by a link. The link stays a link and the device a device.
TEST(SimProgram, WhatIsNotARegularFileIsRefusedByNameWithStatusOne) {
  TempFolder folder;
  const std::string pipe = (folder / "pipe").string();
  const std::string null = (folder / "null").string();
  const std::string inner = (folder / "inner").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", null);
  std::filesystem::create_directory(inner);
  const std::string writeIn = "--write-in " + folder.Path().string();
  const struct {
    std::string arguments;
    std::string script;
    std::string message;
  } cases[] = {
      {"--load " + pipe, "dump\n", "cannot read saved game '" + pipe + "': not a regular file"},
      {"--load " + null, "dump\n", "cannot read saved game '" + null + "': not a regular file"},
      {writeIn, "save " + pipe + "\ndump\n", "cannot write saved game '" + pipe + "': not a regular file"},
      {writeIn, "save inner\ndump\n", "cannot write saved game '" + inner + "': not a regular file"},
      {writeIn, "new\ntick\nclose pipe\ndump\n", "cannot write saved game '" + pipe + "': not a regular file"},
      {writeIn, "frame " + pipe + "\ndump\n", "cannot write frame '" + pipe + "': not a regular file"},
  };
  for (const auto& odd : cases) {
    const Outcome outcome = RunSim(odd.arguments, odd.script);
    EXPECT_EQ(outcome.status, 1) << odd.script;
    EXPECT_NE(outcome.out.find("dropwheel-sim: " + odd.message), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("{\"tick\""), std::string::npos) << "the script went on: " << outcome.out;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(std::filesystem::read_symlink(null), "/dev/null");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"inner", "null", "pipe"}));
}

// A script is a file anyone may hand over: its save, close and frame lines write only inside the
// folder that --write-in names, never by a name or a link that leads out of it, and nothing at
// all without it. A refused line ends the script with status 2 after what came before it.
TEST(SimProgram, AScriptWritesOnlyInsideTheFolderItIsGiven) {
  TempFolder folder;
  TempFolder elsewhere;
  std::filesystem::create_directory(folder / "play");
  std::filesystem::create_symlink(elsewhere / "taken.dat", folder / "play/out.dat");
  std::filesystem::create_symlink(elsewhere.Path(), folder / "play/away");
  const std::string play = (folder / "play").string();
  const std::string writeIn = "--write-in " + play;
  const struct {
    std::string arguments;
    std::string line;
    std::string message;
  } cases[] = {
      {"", "save game.dat", "refused to write 'game.dat': a script writes files only with --write-in FOLDER"},
      {"", "frame " + play + "/shot.bmp", "refused to write '" + play + "/shot.bmp': a script writes files only"},
      {writeIn, "save ../game.dat", "refused to write '../game.dat': it is not inside '" + play + "'"},
      {writeIn, "close " + (elsewhere / "game.dat").string(),
       "refused to write '" + (elsewhere / "game.dat").string() + "': it is not inside '" + play +
           "', the folder --write-in names"},
      {writeIn, "save out.dat", "refused to write 'out.dat': it is not inside"},
      {writeIn, "frame away/shot.bmp", "refused to write 'away/shot.bmp': it is not inside"},
      {writeIn, "save .", "refused to write '.': it is not inside"},
  };
  for (const auto& refused : cases) {
    const Outcome outcome = RunSim(refused.arguments, "new\ntick\ndump\n" + refused.line + "\ndump\n");
    EXPECT_EQ(outcome.status, 2) << refused.line;
    EXPECT_NE(outcome.out.find("dropwheel-sim: line 4: " + refused.message), std::string::npos) << outcome.out;
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '{'), 1) << outcome.out;
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"play"});
  EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{});

  // Inside, a relative name is taken in the folder; "." is the folder the player runs in.
  const Outcome inside = RunSim(writeIn, "save game.dat\nframe sub/../shot.bmp\n");
  EXPECT_EQ(inside.status, 0) << inside.out;
  const Outcome here = RunCommand("cd " + play + " && " + DROPWHEEL_SIM_PATH + " --write-in . - 2>&1 <<'END'\n" +
                                  "new\ntick\nclose here.dat\nEND");
  EXPECT_EQ(here.status, 0) << here.out;
  EXPECT_EQ((std::vector<std::string>{"away", "game.dat", "here.dat", "out.dat", "shot.bmp"}),
            TempFolderNames(folder / "play"));
  EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{});
}

// Every allowed input ends with a short message and its status, however long or odd the word:
// a message quotes only the start of a word, and a NUL makes a line bad.
TEST(SimProgram, LongAndOddWordsEndWithAShortMessage) {
  TempFolder folder;
  const std::string writeIn = "--write-in " + folder.Path().string();
  const std::string huge(10 << 20, '7');
  const struct {
    std::string arguments;
    std::string script;
    int status;
    std::string message;
  } cases[] = {
      {"", "tick " + huge + "\n", 2, "line 1: bad tick count '77777777"},
      {"", huge + "\n", 2, "line 1: unknown command '77777777"},
      {"", "key \x1b[31mred\n", 2, "line 1: unknown key '\\x1b[31mred'"},
      {writeIn, std::string("save a\0b\n", 9), 2, "line 1: the line holds a NUL byte"},
      {writeIn, "save " + std::string(100 << 20, 'a') + "\n", 2,
       "line 1: refused to write '" + std::string(MaxQuotedBytes, 'a') + "'... (104857600 bytes): File name too long"},
  };
  for (const auto& odd : cases) {
    const Outcome outcome = RunSim(odd.arguments, odd.script);
    EXPECT_EQ(outcome.status, odd.status) << odd.message;
    EXPECT_NE(outcome.out.find("dropwheel-sim: " + odd.message), std::string::npos) << outcome.out.substr(0, 500);
    EXPECT_LT(outcome.out.size(), 400u) << outcome.out.substr(0, 500);
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

// A window smaller than its soft-key bar gives the view no pixels; such a recording replays, and
// only a frame of it is refused.
TEST(SimProgram, AViewWithNoPixelsReplaysAndHasNoFrame) {
  TempFolder folder;
  const Outcome played = RunSim("--size 0x0", "dump\nsize 1 0\nnew\ntick 30\nsize 0 7\ntick 30\ndump\n");
  EXPECT_EQ(played.status, 0) << played.out;
  EXPECT_EQ(std::count(played.out.begin(), played.out.end(), '{'), 2) << played.out;
  const Outcome framed = RunSim("--write-in " + folder.Path().string(), "size 1 0\ntick 10\nframe shot.bmp\ndump\n");
  EXPECT_EQ(framed.status, 1);
  EXPECT_NE(framed.out.find("cannot write frame '" + (folder / "shot.bmp").string() +
                            "': the view is 1 x 0 pixels, so there is no frame"),
            std::string::npos)
      << framed.out;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

// AddressSanitizer reserves terabytes of address space for its shadow at start, so its programs
// cannot start under a limit of address space. g++ says it is on by one macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define DROPWHEEL_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DROPWHEEL_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

// Memory that cannot be had, for the frames of a large view, ends the run with a message.
TEST(SimProgram, MemoryThatCannotBeHadEndsWithStatusOne) {
#if defined(DROPWHEEL_UNDER_ADDRESS_SANITIZER)
  GTEST_SKIP() << "AddressSanitizer does not run under a limit of address space";
#endif
  TempFolder folder;
  const Outcome outcome =
      RunCommand("ulimit -v 1000000 && " + std::string(DROPWHEEL_SIM_PATH) + " --size 20000x20000 --video " +
                 (folder / "game.png").string() + " - 2>&1 <<'END'\ntick\ndump\nEND");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("dropwheel-sim: cannot write video '" + (folder / "game.png").string() +
                             "': Cannot allocate memory"),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST(SimProgram, AScriptThatCannotBeReadIsStatusOneWithTheReason) {
  TempFolder folder;
  const Outcome outcome = RunSim(folder.Path().string(), "");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("cannot read script '" + folder.Path().string() + "': Is a directory"), std::string::npos)
      << outcome.out;
}

// A saved game reached by a link is written to the link's target, in the target's folder, when
// that is inside the folder the script may write in.
TEST(SimProgram, ASaveThroughALinkReplacesItsTarget) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "kept");
  std::filesystem::create_symlink("kept/game.dat", folder / "Dropwheel.dat");
  const Outcome outcome =
      RunSim("--write-in " + folder.Path().string(), "new\ntick\nclose " + (folder / "Dropwheel.dat").string() + "\n");
  EXPECT_EQ(outcome.status, 0) << outcome.out;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "Dropwheel.dat"));
  EXPECT_EQ(std::filesystem::file_size(folder / "kept/game.dat"), 220u);
}

// A game started at a chosen level (the recording's "level N") falls at that level's pace from its
// first piece on: gravity steps every 26 - N ticks.
TEST(SimProgram, AGameStartedAtALevelFallsAtThatLevelsPace) {
  const std::regex dumped("^\\{\"tick\":(\\d+),.*\"level\":(\\d+),.*\"current\":\\[-?\\d+,(-?\\d+),");
  for (const auto& [level, ticksPerRow] : {std::pair{1, 25}, {2, 24}, {10, 16}, {12, 14}, {20, 6}}) {
    std::string script = "level " + std::to_string(level) + "\nnew\n";
    for (int i = 0; i < 90; ++i) script += "tick\ndump\n";
    const Outcome outcome = RunSim("-", script);
    ASSERT_EQ(outcome.status, 0) << outcome.out;
    std::vector<int> falls;  // the ticks at which the piece came a row down
    std::optional<int> lastRow;
    for (const std::string& line : Lines(outcome.out)) {
      std::smatch match;
      ASSERT_TRUE(std::regex_search(line, match, dumped)) << line;
      EXPECT_EQ(std::stoi(match[2]), level);
      const int row = std::stoi(match[3]);
      if (lastRow && row != *lastRow) falls.push_back(std::stoi(match[1]));
      lastRow = row;
    }
    ASSERT_GE(falls.size(), 3u) << "level " << level;
    for (std::size_t i = 1; i < falls.size(); ++i) EXPECT_EQ(falls[i] - falls[i - 1], ticksPerRow) << "level " << level;
  }
}

}  // namespace

/*
 * Feeds single script lines to ParseScriptLine and checks the ScriptCommand that comes out, or the
 * reason for a refusal. Good lines go through Parse; bad ones call the parser directly, because
 * there a false result is the expected one. Which fields have meaning depends on the command's
 * kind: count, for one, serves tick, wheel, clock and level. A game in a start line is the
 * hexadecimal text of a saved game, so those tests build on the fixture's bytes.
 */
#include "session/script_line.h"

#include <gtest/gtest.h>

#include "persist/saved_game_hex.h"
#include "session/quoted.h"
#include "tests/persist/saved_game_fixture.h"

namespace {

using Kind = ScriptCommand::Kind;

// Returns the command even after a refusal, which is recorded with the line and the reason, so one
// bad line does not end the test.
ScriptCommand Parse(std::string_view line) {
  ScriptCommand command;
  std::string error;
  EXPECT_TRUE(ParseScriptLine(line, command, error)) << line << ": " << error;
  return command;
}

// A skipped line is a success with kind Skip, not an error. A lone carriage return counts as
// blank, so empty lines of a script with CR LF line ends are skipped too.
TEST(ScriptLine, BlankLinesAndCommentsAreSkipped) {
  for (const char* line : {"", "   ", "\t", "# tick 5", "  # key left", "\r"}) {
    EXPECT_EQ(Parse(line).kind, Kind::Skip) << '"' << line << '"';
  }
}

TEST(ScriptLine, CommandsAndTheirArguments) {
  EXPECT_EQ(Parse("tick").count, 1);
  EXPECT_EQ(Parse("tick 250").count, 250);
  EXPECT_EQ(Parse("  tick\t7 \r").count, 7);
  EXPECT_EQ(Parse("key enter").key, ScriptCommand::Key::Enter);
  EXPECT_EQ(Parse("key up").key, ScriptCommand::Key::Up);
  EXPECT_EQ(Parse("key pause").key, ScriptCommand::Key::Pause);
  EXPECT_EQ(Parse("wheel -3").count, -3);
  const ScriptCommand tilt = Parse("tilt -32768 32767");
  EXPECT_EQ(tilt.portraitTilt, -32768);
  EXPECT_EQ(tilt.landscapeTilt, 32767);
  EXPECT_FALSE(Parse("focus off").on);
  EXPECT_TRUE(Parse("new").on);
  EXPECT_FALSE(Parse("new no").on);
  EXPECT_EQ(Parse("size 1 0").height, 0);  // a window smaller than its soft-key bar
  EXPECT_EQ(Parse("size 32767 0").width, 32767);
  const ScriptCommand size = Parse("size 640 480");
  EXPECT_EQ(size.kind, Kind::Size);
  EXPECT_EQ(size.width, 640);
  EXPECT_EQ(size.height, 480);
  EXPECT_EQ(Parse("dump").kind, Kind::Dump);
  const ScriptCommand save = Parse("save game.dat");
  EXPECT_EQ(save.kind, Kind::Save);
  EXPECT_EQ(save.file, "game.dat");
  // A file name is the rest of the line: the space inside it is kept, while the blanks and the
  // carriage return around it are trimmed.
  const ScriptCommand close = Parse("\tclose  /tmp/my game.dat \r");
  EXPECT_EQ(close.kind, Kind::Close);
  EXPECT_EQ(close.file, "/tmp/my game.dat");
  const ScriptCommand frame = Parse("frame out/first frame.bmp ");
  EXPECT_EQ(frame.kind, Kind::Frame);
  EXPECT_EQ(frame.file, "out/first frame.bmp");
}

TEST(ScriptLine, TheLinesOfARecording) {
  EXPECT_EQ(Parse("clock 4294967295").count, 4294967295);
  EXPECT_EQ(Parse("clock 0").kind, Kind::Clock);
  EXPECT_TRUE(Parse("devices on").on);
  EXPECT_FALSE(Parse("devices off").on);
  // Asking has a kind of its own, whereas "new" and "new no" are told apart by the on flag.
  EXPECT_EQ(Parse("new ask").kind, Kind::Ask);
  EXPECT_EQ(Parse("answer no").kind, Kind::Answer);
  EXPECT_TRUE(Parse("answer yes").on);
  const ScriptCommand none = Parse("start none");
  EXPECT_EQ(none.kind, Kind::Start);
  EXPECT_FALSE(none.start.has_value());
  const ScriptCommand resumed = Parse("start " + SavedGameHex(FixtureBytes()));
  ASSERT_TRUE(resumed.start.has_value());
  EXPECT_EQ(*resumed.start, FixtureGame());
  const ScriptCommand level = Parse("level 12");
  EXPECT_EQ(level.kind, Kind::Level);
  EXPECT_EQ(level.count, 12);
  EXPECT_EQ(ScriptLineOf(level), "level 12");
}

struct BadLine {
  const char* line;
  // A fragment the message must contain, so the rest of its wording can change.
  const char* errorMentions;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's own namespace;
// it makes a failing case show its script line.
void PrintTo(const BadLine& bad, std::ostream* out) { *out << '"' << bad.line << '"'; }

class ScriptLineErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptLineErrors, AreRefusedWithAReason) {
  ScriptCommand command;
  std::string error;
  EXPECT_FALSE(ParseScriptLine(GetParam().line, command, error));
  EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// Several cases sit one step outside a range: 2147483648 is one above the largest signed 32-bit
// number, 4294967296 one above the largest unsigned one, and level 21 one above 20. Others show
// that commands are case-sensitive, that a plus sign is refused, and that blanks after a command
// are no file name.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptLineErrors,
    testing::Values(BadLine{"jump", "unknown command 'jump'"}, BadLine{"tick 0", "tick count"},
                    BadLine{"tick -1", "tick count"}, BadLine{"tick 2147483648", "tick count"},
                    BadLine{"tick 1 2", "takes 0 to 1"}, BadLine{"tick +3", "tick count"},
                    BadLine{"tick 3x", "tick count"}, BadLine{"key", "takes 1 argument"},
                    BadLine{"key space", "unknown key"}, BadLine{"wheel 0", "must not be 0"},
                    BadLine{"wheel", "takes 1 argument"}, BadLine{"tilt 1", "takes 2 arguments"},
                    BadLine{"tilt 32768 0", "portrait tilt"}, BadLine{"tilt 0 -32769", "landscape tilt"},
                    BadLine{"focus maybe", "'on' or 'off'"}, BadLine{"new perhaps", "'yes' or 'no'"},
                    BadLine{"size -1 10", "width"}, BadLine{"size 10 32768", "height"},
                    BadLine{"dump now", "takes 0 arguments"}, BadLine{"Tick", "unknown command"},
                    BadLine{"save", "'save' needs a file name"}, BadLine{"close \t\r", "'close' needs a file name"},
                    BadLine{"frame", "'frame' needs a file name"}, BadLine{"clock -1", "bad clock"},
                    BadLine{"clock 4294967296", "bad clock"}, BadLine{"devices", "takes 1 argument"},
                    BadLine{"answer", "takes 1 argument"}, BadLine{"answer ask", "'yes' or 'no'"},
                    BadLine{"start", "takes 1 argument"}, BadLine{"start 00ff", "440 hexadecimal digits, got 4"},
                    BadLine{"start none 1", "takes 1 argument"}, BadLine{"level 0", "bad level '0'"},
                    BadLine{"level 21", "from 1 to 20"}, BadLine{"level", "takes 1 argument"}));

// A NUL would cut a file name short where the system reads it: no line may hold one.
TEST(ScriptLine, ALineThatHoldsANulIsBad) {
  // The lengths are given because a string built from the bare literal would stop at the NUL:
  // "save a", the NUL and "b" make 8 bytes.
  for (const std::string& line : {std::string("save a\0b", 8), std::string("tick\0", 5), std::string("\0", 1)}) {
    ScriptCommand command;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(line, command, error));
    EXPECT_EQ(error, "the line holds a NUL byte");
  }
}

TEST(ScriptLine, AMessageQuotesOnlyTheStartOfALongWord) {
  const std::string huge(1 << 20, 'x');
  // The long word stands in turn for the command, a key, a count, a switch and a height, so the
  // shortening is checked in the message for each.
  for (const std::string& line : {huge, "key " + huge, "tick " + huge, "focus " + huge, "size 1 " + huge}) {
    ScriptCommand command;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(line, command, error));
    EXPECT_NE(error.find("'" + std::string(MaxQuotedBytes, 'x') + "'... (1048576 bytes)"), std::string::npos) << error;
    // The message must not grow with the input: beyond the quoted start, fewer than 120 bytes are
    // left for the wording, the quotes and the length.
    EXPECT_LT(error.size(), MaxQuotedBytes + 120);
  }
}

TEST(ScriptLine, AStartRecordMustBeAGameTheProgramWouldResume) {
  std::string text = SavedGameHex(FixtureBytes());
  ScriptCommand command;
  std::string error;
  // Two digits make a byte, so the digit at index 100 is the first of byte 50, the position the
  // error names.
  text[100] = 'g';
  EXPECT_FALSE(ParseScriptLine("start " + text, command, error));
  EXPECT_NE(error.find("not a hexadecimal digit at byte 50"), std::string::npos) << error;
  SavedGameBytes damaged = FixtureBytes();
  // This record is proper hexadecimal of the right length, so it can be refused only for the
  // values it holds.
  damaged[saved_game_offset::Level] = 21;
  EXPECT_FALSE(ParseScriptLine("start " + SavedGameHex(damaged), command, error));
  EXPECT_NE(error.find("bad level at byte 8"), std::string::npos) << error;
}

}  // namespace

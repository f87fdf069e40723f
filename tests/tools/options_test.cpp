/*
 * Checks how a list of words becomes a CommandLine: the action asked for, the options set and the
 * script named. The tests call ParseCommandLine directly, without starting the program, and pass
 * the words without the program's name. Bad words come back as an action with a message, so a test
 * looks at the action first and then at the options or the error.
 */
#include "tools/dropwheel-sim/options.h"

#include <gtest/gtest.h>

#include "session/quoted.h"

namespace {

using Action = CommandLine::Action;

TEST(SimCommandLine, DefaultsArePortraitClockZeroNoDevicesStandardInput) {
  const CommandLine line = ParseCommandLine({});
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_FALSE(line.options.devices);
  EXPECT_EQ(line.options.width, 480);
  EXPECT_EQ(line.options.height, 588);
  EXPECT_EQ(line.options.clock, 0u);
  EXPECT_EQ(line.options.load, "");
  EXPECT_EQ(line.options.patterns, TilePatterns::Off);
  EXPECT_EQ(line.options.startingLevel, 1);
  EXPECT_FALSE(line.options.steadyMessages);
  EXPECT_EQ(line.script, "-");
}

TEST(SimCommandLine, ReadsEveryOption) {
  // Each element is one word, so the space in the saved game's name needs no quoting. The clock is
  // the largest 32-bit value; one more is refused in the test of bad arguments.
  const CommandLine line =
      ParseCommandLine({"--devices", "--size", "640x480", "--clock", "4294967295", "--load", "saved game.dat",
                        "--write-in", "shots", "--patterns", "--level", "12", "--steady", "game.txt"});
  EXPECT_EQ(line.options.writeIn, "shots");
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_TRUE(line.options.devices);
  EXPECT_EQ(line.options.width, 640);
  EXPECT_EQ(line.options.height, 480);
  EXPECT_EQ(line.options.clock, 4294967295u);
  EXPECT_EQ(line.options.load, "saved game.dat");
  EXPECT_EQ(line.options.patterns, TilePatterns::On);
  EXPECT_EQ(line.options.startingLevel, 12);
  EXPECT_TRUE(line.options.steadyMessages);
  EXPECT_EQ(line.script, "game.txt");
}

TEST(SimCommandLine, BadArgumentsAreErrors) {
  // Several cases sit just past a limit, such as 32768 for a side. In the last, 8192 is a valid
  // side by itself, but 8192 * 8 = 65536 exceeds the canvas limit.
  const std::vector<std::vector<std::string>> cases = {{"--size"},
                                                       {"--size", "640"},
                                                       {"--size", "-1x480"},
                                                       {"--size", "640x"},
                                                       {"--clock", "-1"},
                                                       {"--clock", "4294967296"},
                                                       {"--frobnicate"},
                                                       {"a.txt", "b.txt"},
                                                       {"--load"},
                                                       {"--write-in"},
                                                       {"--write-in", ""},
                                                       {"--size", "32768x10"},
                                                       {"--level"},
                                                       {"--level", "0"},
                                                       {"--level", "21"},
                                                       // The video's canvas is at most 32767 pixels a side.
                                                       {"--size", "8192x8192", "--scale", "8", "--video", "game.png"}};
  for (const auto& arguments : cases) {
    const CommandLine line = ParseCommandLine(arguments);
    // The label is the first word, so no case may be an empty list.
    EXPECT_EQ(line.action, Action::Error) << arguments[0];
    EXPECT_FALSE(line.error.empty());
  }
}

TEST(SimCommandLine, AViewMayHaveNoPixelsAndTheVideoMayBeAsLargeAsTheLargestView) {
  const CommandLine empty = ParseCommandLine({"--size", "0x0"});
  EXPECT_EQ(empty.action, Action::Run) << empty.error;
  EXPECT_EQ(empty.options.height, 0);
  // With no --scale the factor is 1, so the canvas is exactly at the limit of 32767 a side.
  const CommandLine largest = ParseCommandLine({"--size", "32767x32767", "--video", "game.png"});
  EXPECT_EQ(largest.action, Action::Run) << largest.error;
  EXPECT_EQ(largest.options.videoScale, 1);
  // 4095 * 8 = 32760 and 4000 * 8 = 32000 both fit; a width of 4096 would give 32768, one too
  // many.
  const CommandLine magnified = ParseCommandLine({"--size", "4095x4000", "--scale", "8", "--video", "game.png"});
  EXPECT_EQ(magnified.action, Action::Run) << magnified.error;
}

TEST(SimCommandLine, MessagesQuoteOnlyTheStartOfALongWord) {
  const std::string huge(1 << 20, 'x');
  // The long word stands in turn as an option's name, as the value of three options and as a
  // second script name, since each may be reported by a different message.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--" + huge}, {"--size", huge}, {"--clock", huge}, {"--scale", huge}, {"a", huge}}) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, Action::Error);
    // The bound leaves room for two quoted starts and 120 bytes of other text, far below the
    // 1048576 bytes of the word. The failure output is cut as well, so a broken message does not
    // flood the log.
    EXPECT_LT(line.error.size(), 2 * MaxQuotedBytes + 120) << line.error.substr(0, 500);
  }
}

TEST(SimCommandLine, HelpWins) { EXPECT_EQ(ParseCommandLine({"--help"}).action, Action::Help); }

}  // namespace

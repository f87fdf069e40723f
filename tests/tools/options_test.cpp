#include "tools/dropwheel-sim/options.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(line.script, "-");
}

TEST(SimCommandLine, ReadsEveryOption) {
  const CommandLine line = ParseCommandLine(
      {"--devices", "--size", "640x480", "--clock", "4294967295", "--load", "saved game.dat", "game.txt"});
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_TRUE(line.options.devices);
  EXPECT_EQ(line.options.width, 640);
  EXPECT_EQ(line.options.height, 480);
  EXPECT_EQ(line.options.clock, 4294967295u);
  EXPECT_EQ(line.options.load, "saved game.dat");
  EXPECT_EQ(line.script, "game.txt");
}

TEST(SimCommandLine, BadArgumentsAreErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--size"},         {"--size", "640"},  {"--size", "0x480"},
      {"--size", "640x"}, {"--clock", "-1"},  {"--clock", "4294967296"},
      {"--frobnicate"},   {"a.txt", "b.txt"}, {"--load"}};
  for (const auto& arguments : cases) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, Action::Error) << arguments[0];
    EXPECT_FALSE(line.error.empty());
  }
}

TEST(SimCommandLine, HelpWins) { EXPECT_EQ(ParseCommandLine({"--help"}).action, Action::Help); }

}  // namespace

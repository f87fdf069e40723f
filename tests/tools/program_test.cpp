// Runs the real dropwheel-sim program, as a user of the command line would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string out;
};

Outcome RunSim(const std::string& arguments, const std::string& script) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "sim-program-test.script";
  std::ofstream(file) << script;
  const std::string command =
      std::string(DROPWHEEL_SIM_PATH) + " " + arguments + " < " + file.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome outcome{-1, ""};
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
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

}  // namespace

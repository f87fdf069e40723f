#include "platform/fw/single_instance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

class SingleInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dropwheel-instance-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  SingleInstance::Options OptionsFor(const std::string& executable) {
    SingleInstance::Options options;
    options.executable = executable;
    options.folder = m_folder;
    options.wait = [this](uint32_t ms) { m_waits.push_back(ms); };
    return options;
  }

  std::filesystem::path m_folder;
  std::vector<uint32_t> m_waits;
};

TEST_F(SingleInstanceTest, ASecondStartRaisesTheFirstAndEnds) {
  std::atomic<int> raised = 0;
  SingleInstance::Outcome first;
  auto running = SingleInstance::Claim(
      OptionsFor("/opt/dropwheel/dropwheel"), [&] { return ++raised, true; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);
  ASSERT_NE(running, nullptr);

  SingleInstance::Outcome second;
  auto other = SingleInstance::Claim(
      OptionsFor("/opt/dropwheel/dropwheel"), [] { return true; }, second);
  EXPECT_EQ(second, SingleInstance::Outcome::RaisedOther);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(m_waits.empty());
}

TEST_F(SingleInstanceTest, ASecondStartLooksAgainUntilTheFirstShowsItsWindow) {
  std::atomic<int> asked = 0;
  SingleInstance::Outcome first;
  auto running = SingleInstance::Claim(
      OptionsFor("/a/dropwheel"), [&] { return ++asked >= 3; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);

  SingleInstance::Outcome second;
  SingleInstance::Claim(
      OptionsFor("/a/dropwheel"), [] { return true; }, second);
  EXPECT_EQ(second, SingleInstance::Outcome::RaisedOther);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(m_waits, (std::vector<uint32_t>{250, 250}));
}

TEST_F(SingleInstanceTest, AFirstCopyThatNeverShowsAWindowLetsTheSecondStartAfterFortyLooks) {
  std::atomic<int> asked = 0;
  SingleInstance::Outcome first;
  auto running = SingleInstance::Claim(
      OptionsFor("/a/dropwheel"), [&] { return ++asked, false; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);

  SingleInstance::Outcome second;
  EXPECT_EQ(SingleInstance::Claim(
                OptionsFor("/a/dropwheel"), [] { return true; }, second),
            nullptr);
  EXPECT_EQ(second, SingleInstance::Outcome::NotFound);
  EXPECT_EQ(asked, 40);
  EXPECT_EQ(m_waits.size(), 39u);
}

TEST_F(SingleInstanceTest, AStartAfterTheFirstEndedBecomesTheFirst) {
  SingleInstance::Outcome outcome;
  auto running = SingleInstance::Claim(
      OptionsFor("/a/dropwheel"), [] { return true; }, outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::First);
  running.reset();

  auto next = SingleInstance::Claim(
      OptionsFor("/a/dropwheel"), [] { return true; }, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
  EXPECT_NE(next, nullptr);
}

TEST_F(SingleInstanceTest, CopiesOfDifferentExecutablesRunSideBySide) {
  SingleInstance::Outcome one;
  SingleInstance::Outcome two;
  auto a = SingleInstance::Claim(
      OptionsFor("/home/a/dropwheel"), [] { return true; }, one);
  auto b = SingleInstance::Claim(
      OptionsFor("/home/b/dropwheel"), [] { return true; }, two);
  EXPECT_EQ(one, SingleInstance::Outcome::First);
  EXPECT_EQ(two, SingleInstance::Outcome::First);
  EXPECT_NE(SingleInstance::KeyOf("/home/a/dropwheel"), SingleInstance::KeyOf("/home/b/dropwheel"));
}

TEST_F(SingleInstanceTest, NoUsableFolderMeansAStartWithoutTheRule) {
  SingleInstance::Options options = OptionsFor("/a/dropwheel");
  options.folder = m_folder / std::string(120, 'x');  // too long for a socket's name
  SingleInstance::Outcome outcome;
  EXPECT_EQ(SingleInstance::Claim(
                options, [] { return true; }, outcome),
            nullptr);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Unavailable);
  options.folder.clear();
  EXPECT_EQ(SingleInstance::Claim(
                options, [] { return true; }, outcome),
            nullptr);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Unavailable);
}

}  // namespace

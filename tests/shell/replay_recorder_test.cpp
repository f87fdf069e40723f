// The recording's own file handling: the first line written at once, the rest by a writer of its
// own that a failing or stalled file system stops without holding up the game.
#include "shell/replay_recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/persist/temp_folder.h"
#include "tests/shell/stalling_files.h"

namespace {

constexpr std::string_view FirstLine = "# dropwheel recording: replay it with dropwheel-sim\n";

class ReplayRecorderTest : public testing::Test {
 protected:
  void Open() {
    std::string error;
    ASSERT_TRUE(m_recorder.Open(File(), error, m_files)) << error;
  }
  std::filesystem::path File() const { return m_folder / "game.script"; }
  std::string Stopped(const std::string& reason) const {
    return "dropwheel: recording to '" + File().string() + "' stopped: " + reason + "\n";
  }

  // One tick, as the game's session tells the recorder of it.
  void Tick() { m_recorder.Record({.kind = ScriptCommand::Kind::Tick, .count = 1}); }

  TempFolder m_folder;
  StallingFiles m_files;
  std::ostringstream m_err;
  ReplayRecorder m_recorder{m_err};
};

TEST_F(ReplayRecorderTest, AFileThatTakesNotEvenTheFirstLineIsRefusedWithTheReason) {
  m_files.FailWritesAfter(0);
  std::string error;
  EXPECT_FALSE(m_recorder.Open(File(), error, m_files));
  EXPECT_EQ(error, "No space left on device");
}

TEST_F(ReplayRecorderTest, AWriteThatFailsStopsTheRecordingWithOneLineAndItsReason) {
  Open();
  m_files.FailWritesAfter(0);
  for (int i = 0; i < 200; ++i) Tick();
  m_recorder.Close();
  EXPECT_EQ(m_err.str(), Stopped("No space left on device"));
  EXPECT_EQ(ReadText(File()), FirstLine);
}

TEST_F(ReplayRecorderTest, AFileSystemThatLetsTooMuchPileUpStopsTheRecordingOnce) {
  Open();
  m_files.StopAnswering();
  Tick();
  ASSERT_TRUE(m_files.WaitForAHeldWrite());
  for (std::size_t written = 0; written <= BackgroundWriter::MaxWaitingBytes; written += 5) Tick();
  EXPECT_EQ(m_err.str(), Stopped("the file system has stopped taking what is written"));
  m_files.Answer();
  m_recorder.Close();
  EXPECT_EQ(ReadText(File()), std::string(FirstLine) + "tick\n");
}

// Close waits for the last lines only so long; a writer still held up is left to end on its own.
TEST_F(ReplayRecorderTest, CloseLeavesAWriterThatIsHeldUpAndSaysSo) {
  Open();
  m_files.StopAnswering();
  Tick();
  ASSERT_TRUE(m_files.WaitForAHeldWrite());
  m_recorder.Close(std::chrono::milliseconds(0));
  EXPECT_EQ(m_err.str(), Stopped("the file system did not take the last lines in time"));
  // The writer left behind still finishes once the file system answers.
  m_files.Answer();
  ASSERT_TRUE(m_files.WaitForAClose());
  EXPECT_EQ(ReadText(File()), std::string(FirstLine) + "tick\n");
}

}  // namespace

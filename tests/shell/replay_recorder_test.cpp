// The recording's own file handling: the first line written at once, the rest by a writer of its
// own that a failing or stalled file system stops without holding up the game.
#include "shell/replay_recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/persist/temp_folder.h"
#include "tests/shell/stalling_files.h"

namespace {

constexpr std::string_view FirstLine = "# dropwheel recording: replay it with dropwheel-sim\n";

std::string Text(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

TEST(ReplayRecorder, AFileThatTakesNotEvenTheFirstLineIsRefusedWithTheReason) {
  TempFolder folder;
  StallingFiles files;
  files.FailWritesAfter(0);
  ReplayRecorder recorder;
  std::string error;
  EXPECT_FALSE(recorder.Open(folder / "game.script", error, files));
  EXPECT_EQ(error, "No space left on device");
}

TEST(ReplayRecorder, AWriteThatFailsStopsTheRecordingWithOneLineAndItsReason) {
  TempFolder folder;
  StallingFiles files;
  std::ostringstream err;
  ReplayRecorder recorder(err);
  std::string error;
  ASSERT_TRUE(recorder.Open(folder / "game.script", error, files)) << error;
  files.FailWritesAfter(0);
  for (int i = 0; i < 200; ++i) recorder.Tick();
  recorder.Close();
  EXPECT_EQ(err.str(),
            "dropwheel: recording to '" + (folder / "game.script").string() + "' stopped: No space left on device\n");
  EXPECT_EQ(Text(folder / "game.script"), FirstLine);
}

TEST(ReplayRecorder, AFileSystemThatLetsTooMuchPileUpStopsTheRecordingOnce) {
  TempFolder folder;
  StallingFiles files;
  std::ostringstream err;
  ReplayRecorder recorder(err);
  std::string error;
  ASSERT_TRUE(recorder.Open(folder / "game.script", error, files)) << error;
  files.StopAnswering();
  recorder.Tick();
  ASSERT_TRUE(files.WaitForAHeldWrite());
  for (std::size_t written = 0; written <= BackgroundWriter::MaxWaitingBytes; written += 5) recorder.Tick();
  EXPECT_EQ(err.str(), "dropwheel: recording to '" + (folder / "game.script").string() +
                           "' stopped: the file system has stopped taking what is written\n");
  files.Answer();
  recorder.Close();
  EXPECT_EQ(Text(folder / "game.script"), std::string(FirstLine) + "tick\n");
}

// Close waits for the last lines only so long; a writer still held up is left to end on its own.
TEST(ReplayRecorder, CloseLeavesAWriterThatIsHeldUpAndSaysSo) {
  TempFolder folder;
  StallingFiles files;
  std::ostringstream err;
  {
    ReplayRecorder recorder(err);
    std::string error;
    ASSERT_TRUE(recorder.Open(folder / "game.script", error, files)) << error;
    files.StopAnswering();
    recorder.Tick();
    ASSERT_TRUE(files.WaitForAHeldWrite());
    recorder.Close(std::chrono::milliseconds(0));
    EXPECT_EQ(err.str(), "dropwheel: recording to '" + (folder / "game.script").string() +
                             "' stopped: the file system did not take the last lines in time\n");
  }
  // The writer left behind still finishes once the file system answers.
  files.Answer();
  ASSERT_TRUE(files.WaitForAClose());
  EXPECT_EQ(Text(folder / "game.script"), std::string(FirstLine) + "tick\n");
}

}  // namespace

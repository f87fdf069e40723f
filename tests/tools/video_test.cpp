// dropwheel-sim --video: the animated PNG shows, at every 40th of a second, the frame the game
// drew by then, as `frame` writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/persist/temp_folder.h"
#include "tests/support/run_command.h"
#include "tests/tools/apng_decoder.h"
#include "tools/bmp-to-png/bmp_reader.h"

namespace {

// Runs the simulator as a separate command on a script saved in a temporary folder, then decodes
// the video it leaves and checks it against BMP files that frame lines of the same script wrote.
// RunSim has to come first in a test, since Frame and Video only read back what the run left in
// m_folder. ExpectShows joins the two sides by comparing one decoded picture with one BMP, pixel
// by pixel. Runs that must be refused are judged by exit status and printed output instead.
class SimVideo : public testing::Test {
 protected:
  CommandOutcome RunSim(const std::string& arguments, const std::string& script) {
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the command reads it.
    std::ofstream(m_folder / "game.script") << script;
    return RunCommand(std::string(DROPWHEEL_SIM_PATH) + " --write-in " + m_folder.Path().string() + " " + arguments +
                      " " + (m_folder / "game.script").string() + " 2>&1");
  }

  BmpImage Frame(int tick) {
    std::string error;
    const std::optional<BmpImage> image = ReadBmp(ReadBytes(FramePath(tick)), error);
    // ASSERT macros need a function that returns void, so an unreadable file is recorded here as a
    // failure and an empty image goes back to the caller.
    EXPECT_TRUE(image) << error;
    return image.value_or(BmpImage{});
  }

  DecodedApng Video(const std::string& name) {
    std::string error;
    const std::optional<DecodedApng> video = DecodeApng(ReadBytes(m_folder / name), error);
    EXPECT_TRUE(video) << error;
    return video.value_or(DecodedApng{});
  }

  std::filesystem::path FramePath(int tick) const { return m_folder / ("frame" + std::to_string(tick) + ".bmp"); }

  TempFolder m_folder;
};

// The canvas holds the frame at its top left, magnified, and nothing around it.
void ExpectShows(const ApngPicture& shown, uint32_t canvasWidth, const BmpImage& frame, int scale, int tick) {
  // Mismatches are counted so that a wrong picture gives one failure, not one for each pixel.
  int wrong = 0;
  // The height comes from the buffer: 1505280 bytes / 4 / 640 gives 588 rows. canvasWidth must not
  // be zero.
  for (uint32_t y = 0; y < shown.rgba.size() / 4 / canvasWidth; ++y) {
    for (uint32_t x = 0; x < canvasWidth; ++x) {
      const uint8_t* pixel = &shown.rgba[(y * canvasWidth + x) * 4];
      // Integer division maps a square of canvas pixels to one frame pixel: at scale 3, columns 3
      // to 5 all give 1.
      const int frameX = static_cast<int>(x) / scale;
      const int frameY = static_cast<int>(y) / scale;
      BmpPixel expected{0, 0, 0, 0};
      if (frameX < frame.width && frameY < frame.height) expected = frame.At(frameX, frameY);
      wrong += BmpPixel{pixel[0], pixel[1], pixel[2], pixel[3]} != expected;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels that differ at tick " << tick;
}

TEST_F(SimVideo, EveryTickShowsTheFrameTheGameDrewAndUnchangedFramesAreOne) {
  std::string script = "new\nframe " + FramePath(0).string() + "\n";
  constexpr int Ticks = 40;
  for (int tick = 1; tick <= Ticks; ++tick) {
    if (tick == 3) script += "key left\nkey up\n";
    if (tick == 15) script += "size 640 480\n";  // the view turns to landscape
    if (tick == 25) script += "key enter\n";
    script += "tick\nframe " + FramePath(tick).string() + "\n";
  }
  const CommandOutcome outcome = RunSim("--clock 500 --video " + (m_folder / "game.png").string(), script);
  ASSERT_EQ(outcome.status, 0) << outcome.out;

  const DecodedApng video = Video("game.png");
  // 640 comes from the size line and 588 from the starting view, as the canvas takes the largest
  // width and the largest height separately.
  EXPECT_EQ(video.width, 640u);
  EXPECT_EQ(video.height, 588u);
  EXPECT_EQ(video.plays, 1u);
  EXPECT_FALSE(video.stillIsFirstFrame) << "the first frame does not cover the canvas of the larger size";
  // Starts at 1 for frame 0, which has no predecessor. Only neighbours are compared, so a look
  // that returns later counts again.
  std::size_t distinct = 1;
  uint32_t shown = 0;
  for (const ApngPicture& frame : video.frames) shown += frame.ticks;
  EXPECT_EQ(shown, Ticks + 1u) << "one 40th of a second for the start and for every tick";
  for (int tick = 0; tick <= Ticks; ++tick) {
    const BmpImage frame = Frame(tick);
    if (tick > 0 && ReadBytes(FramePath(tick)) != ReadBytes(FramePath(tick - 1))) ++distinct;
    const ApngPicture* picture = video.At(static_cast<uint32_t>(tick));
    ASSERT_NE(picture, nullptr) << tick;
    ExpectShows(*picture, video.width, frame, 1, tick);
  }
  EXPECT_EQ(video.frames.size(), distinct);
  EXPECT_LT(video.frames.size(), Ticks / 2u) << "a falling piece changes the frame only when it moves";
}

TEST_F(SimVideo, ScaleMagnifiesEveryPixelIntoASquare) {
  const CommandOutcome outcome = RunSim("--size 200x240 --video " + (m_folder / "game.png").string() + " --scale 3",
                                        "new\ntick 30\nkey enter\ntick 4\nframe " + FramePath(1).string() + "\n");
  ASSERT_EQ(outcome.status, 0) << outcome.out;
  const DecodedApng video = Video("game.png");
  EXPECT_EQ(video.width, 600u);
  EXPECT_EQ(video.height, 720u);
  EXPECT_TRUE(video.stillIsFirstFrame);
  ASSERT_FALSE(video.frames.empty());
  // The BMP was written after the last tick, so it pairs with the last picture. Its 1 is just part
  // of a file name; 34 is 30 + 4 ticks, used in the failure message.
  ExpectShows(video.frames.back(), video.width, Frame(1), 3, 34);
}

// Checked before the replay starts: nothing of the script runs.
TEST_F(SimVideo, AVideoThatCannotBeWrittenIsStatusOneBeforeTheReplayAndLeavesNothing) {
  std::filesystem::create_directory(m_folder / "folder");
  const std::string missing = (m_folder / "missing" / "game.png").string();
  const std::string folder = (m_folder / "folder").string();
  for (const std::string& target : {missing, folder}) {
    const CommandOutcome outcome = RunSim("--video " + target, "dump\nnew\ntick 3\ndump\n");
    EXPECT_EQ(outcome.status, 1);
    // With position 0, rfind can match only at the start, so this asks whether the output begins
    // with the message.
    EXPECT_EQ(outcome.out.rfind("dropwheel-sim: cannot write video '" + target + "': ", 0), 0) << outcome.out;
    EXPECT_EQ(outcome.out.find("{\"tick\""), std::string::npos) << "the replay ran: " << outcome.out;
  }
  EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"folder", "game.script"}));
  EXPECT_TRUE(std::filesystem::is_empty(m_folder / "folder"));
}

// A window smaller than its soft-key bar leaves the view no pixels: filmed as black, and the
// video goes on when the view comes back.
TEST_F(SimVideo, AViewWithNoPixelsIsFilmedAsBlack) {
  const CommandOutcome outcome =
      RunSim("--video " + (m_folder / "game.png").string(), "tick 5\nsize 1 0\ntick 10\nsize 480 588\ntick 10\ndump\n");
  ASSERT_EQ(outcome.status, 0) << outcome.out;
  const DecodedApng video = Video("game.png");
  EXPECT_EQ(video.width, 480u);
  EXPECT_EQ(video.height, 588u);
  std::size_t blackFrames = 0;
  for (const ApngPicture& frame : video.frames) {
    bool black = true;
    // Alpha must be 255 as well, so transparent canvas does not pass for black.
    for (std::size_t at = 0; at + 3 < frame.rgba.size() && black; at += 4) {
      black = frame.rgba[at] == 0 && frame.rgba[at + 1] == 0 && frame.rgba[at + 2] == 0 && frame.rgba[at + 3] == 255;
    }
    if (black) {
      // The size changes after tick 5 but shows at the redraw of tick 10; it is restored after
      // tick 15 and shows at tick 20.
      ++blackFrames;
      // The idle screen redraws at every fifth tick: the view had no pixels from the 10th to the 20th.
      EXPECT_EQ(frame.ticks, 10u);
    }
  }
  EXPECT_EQ(blackFrames, 1u);
}

// The magnified canvas has a largest size: an option or a line that asks for more is refused
// before it is filmed, never an abort.
TEST_F(SimVideo, AVideoLargerThanTheLargestCanvasIsRefused) {
  const std::string video = "--video " + (m_folder / "game.png").string();
  const CommandOutcome option = RunSim("--size 8192x8192 --scale 8 " + video, "dump\n");
  EXPECT_EQ(option.status, 2);
  EXPECT_NE(option.out.find("makes a video larger than 32767 pixels a side"), std::string::npos) << option.out;
  // 20000 * 2 = 40000 is too wide, though the height of 600 would fit.
  const CommandOutcome line = RunSim("--scale 2 " + video, "new\ntick\ndump\nsize 20000 300\ndump\n");
  EXPECT_EQ(line.status, 2);
  EXPECT_NE(line.out.find("line 4: a view of 20000 x 300 at --scale 2 makes a video larger"), std::string::npos)
      << line.out;
  // Two dumps are scripted, one on each side of the size line; a single brace shows that the
  // replay stopped between them.
  EXPECT_EQ(std::count(line.out.begin(), line.out.end(), '{'), 1) << line.out;
}

}  // namespace

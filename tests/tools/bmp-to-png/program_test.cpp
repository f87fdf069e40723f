// Runs the real bmp-to-png program on the game's icons and on files it must refuse.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/persist/temp_folder.h"
#include "tests/tools/bmp-to-png/png_decoder.h"
#include "tools/bmp-to-png/bmp_reader.h"

namespace {

// What a run of the converter left behind: its exit status, or -1 when there is none to report,
// and its standard output and error merged.
struct Outcome {
  int status;
  std::string out;
};

Outcome RunConverter(const std::string& arguments) {
  // The shell splits this line into words, so callers must quote paths themselves. The redirection
  // is needed because the pipe carries standard output alone, while error messages are checked
  // too.
  const std::string command = std::string(BMP_TO_PNG_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome outcome{-1, ""};
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
  // Reading to the end first keeps the program from blocking on a full pipe; pclose then waits for
  // it to exit, so its files can be examined once this function returns.
  const int status = pclose(pipe);
  // The exit code has meaning only after a normal exit. A program that cannot be found still gives
  // one, the shell's 127, and not -1.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Single quotes keep spaces and dollar signs from the shell; the path itself must not contain a
// single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

class IconConversion : public ::testing::TestWithParam<const char*> {};

TEST_P(IconConversion, GivesTheIconsPixelsWithTheirTransparency) {
  const TempFolder folder;
  const std::filesystem::path bmp = std::filesystem::path(DROPWHEEL_RES_DIR) / "icons" / GetParam();
  const std::filesystem::path png = folder / "icon.png";

  const Outcome outcome = RunConverter(Quoted(bmp) + " " + Quoted(png));
  ASSERT_EQ(outcome.status, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "");
  // The exact listing also rules out a leftover temporary file beside the picture.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"icon.png"});

  std::string error;
  // The source goes through the tool's own BMP reader and the result through libpng, so the PNG
  // side of the comparison does not rely on the converter's code.
  const std::optional<BmpImage> icon = ReadBmp(ReadBytes(bmp), error);
  ASSERT_TRUE(icon) << error;
  const std::optional<DecodedPng> decoded = DecodePng(ReadBytes(png), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_TRUE(decoded->hasAlpha);
  ASSERT_EQ(decoded->width, icon->width);
  ASSERT_EQ(decoded->height, icon->height);
  size_t clear = 0;
  for (int y = 0; y < icon->height; ++y) {
    for (int x = 0; x < icon->width; ++x) {
      const uint8_t* p = &decoded->rgba[4 * (static_cast<size_t>(y) * icon->width + x)];
      ASSERT_EQ((BmpPixel{p[0], p[1], p[2], p[3]}), icon->At(x, y)) << "pixel " << x << ", " << y;
      clear += p[3] == 0;
    }
  }
  EXPECT_GT(clear, 0u) << "an icon with no transparent pixel would hide the alpha being lost";
}

INSTANTIATE_TEST_SUITE_P(Icons, IconConversion,
                         ::testing::Values("128-16.bmp", "128-32.bmp", "128-48.bmp", "128-64.bmp", "128-128.bmp",
                                           "128-256.bmp"));

TEST(BmpToPng, RefusesAFileThatIsNoBmpAndWritesNothing) {
  const TempFolder folder;
  const std::string text = "not a picture";
  // These 13 bytes neither start with the letters BM nor fill the 14-byte BMP file header.
  WriteBytes(folder / "icon.bmp", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));

  const Outcome outcome = RunConverter(Quoted(folder / "icon.bmp") + " " + Quoted(folder / "icon.png"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("not a BMP file"), std::string::npos) << outcome.out;
  // Only the input remains, so the refusal left no empty or partial PNG.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"icon.bmp"});
}

TEST(BmpToPng, AMissingInputIsStatusOne) {
  const TempFolder folder;
  const Outcome outcome = RunConverter(Quoted(folder / "missing.bmp") + " " + Quoted(folder / "icon.png"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("cannot read"), std::string::npos) << outcome.out;
  EXPECT_TRUE(folder.Names().empty());
}

TEST(BmpToPng, AnythingButTwoFilesIsStatusTwoWithUsage) {
  // The named files need not exist: status 2 instead of 1 shows that the arguments are counted
  // before the input is opened. The empty string gives the program no arguments at all.
  for (const std::string arguments : {"", "one.bmp", "one.bmp two.png three"}) {
    const Outcome outcome = RunConverter(arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_NE(outcome.out.find("usage: bmp-to-png"), std::string::npos) << arguments;
  }
}

}  // namespace

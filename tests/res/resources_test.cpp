/*
 * Finds bitmaps and icons by id, decodes their bytes through Load, and checks headers, palettes
 * and pixels. Parameterised tests cover what the bitmaps, or the icon's sizes, have in common;
 * separate tests pin what is drawn in 133, 141 and 142. The last two share one square window,
 * columns and rows 25 to 124, so moving it means changing both pictures and the numbers here.
 */
#include "res/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tools/bmp-to-png/bmp_reader.h"

namespace {

// A failure to decode is recorded with the reader's reason, and the test goes on with an empty
// BmpImage: the ASSERT macros return no value, so a function with a result cannot use them.
BmpImage Load(std::span<const uint8_t> bytes) {
  std::string error;
  std::optional<BmpImage> image = ReadBmp(bytes, error);
  EXPECT_TRUE(image) << error;
  return image.value_or(BmpImage{});
}

// The smallest distance from the pixel to the edge of a width x height picture: 0 on its border.
int Ring(int x, int y, int width, int height) { return std::min({x, y, width - 1 - x, height - 1 - y}); }

// Both ends count, and the same bounds serve x and y, so the area is a square: 25 to 124 is 100
// pixels each way.
bool InNextWindow(int x, int y, int first, int last) { return x >= first && x <= last && y >= first && y <= last; }

struct BitmapCase {
  uint16_t id;
  int width;
  int height;
  int bitsPerPixel;
};

class BitmapResource : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapResource, IsAnUncompressedBmpOfItsSizeAndDepth) {
  const BitmapCase& expected = GetParam();
  const BmpImage image = Load(FindBitmapResource(expected.id));
  EXPECT_EQ(image.width, expected.width);
  EXPECT_EQ(image.height, expected.height);
  EXPECT_EQ(image.bitsPerPixel, expected.bitsPerPixel);
  // Compression 0 is BI_RGB, and 40 bytes is the size of a BITMAPINFOHEADER.
  EXPECT_EQ(image.compression, 0u);
  EXPECT_EQ(image.headerSize, 40u);
}

INSTANTIATE_TEST_SUITE_P(EveryBitmap, BitmapResource,
                         testing::Values(BitmapCase{132, 400, 320, 24}, BitmapCase{133, 150, 30, 4},
                                         BitmapCase{141, 150, 150, 24}, BitmapCase{142, 150, 150, 24},
                                         BitmapCase{150, 100, 50, 24}, BitmapCase{151, 72, 36, 24}),
                         [](const testing::TestParamInfo<BitmapCase>& bitmap) {
                           return std::to_string(bitmap.param.id);
                         });

// The two kinds of id are kept apart: 128 is an icon and finds no bitmap, 132 is a bitmap and
// finds no icon. Sizes must match exactly, so 24 does not fall back to 16 or 32.
TEST(Resources, UnknownIdsAndSizesFindNothing) {
  for (uint16_t id : {0, 1, 128, 131, 134, 140, 143, 65535}) {
    EXPECT_TRUE(FindBitmapResource(id).empty()) << "bitmap " << id;
  }
  const std::pair<uint16_t, int> icons[] = {{128, 0}, {128, 24}, {128, -16}, {129, 32}, {132, 16}, {0, 48}};
  for (const auto& [id, size] : icons) {
    EXPECT_TRUE(FindIconResource(id, size).empty()) << "icon " << id << " at " << size;
  }
}

TEST(Resources, BarIsDarkRedWithBlackOuterAndWhiteInnerBorderInTheVgaTable) {
  const std::vector<BmpPixel> vga = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                     {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                     {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                     {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  const BmpImage bar = Load(FindBitmapResource(133));
  // The palette is asserted first because the loop compares indexes, and 0, 15 and 1 mean black,
  // white and dark red only in this table.
  ASSERT_EQ(bar.palette, vga);
  for (int y = 0; y < bar.height; ++y) {
    for (int x = 0; x < bar.width; ++x) {
      const int ring = Ring(x, y, bar.width, bar.height);
      // In the 150 x 30 bar, (0, 5) is in ring 0 and gets 0, (1, 5) is in ring 1 and gets 15, and
      // (75, 15) is in ring 14 and gets 1.
      const uint8_t expected = ring == 0 ? 0 : ring == 1 ? 15 : 1;
      ASSERT_EQ(bar.IndexAt(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(Resources, MaskIsWhiteExactlyOnTheNextWindow) {
  const BmpImage mask = Load(FindBitmapResource(141));
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const uint8_t level = InNextWindow(x, y, 25, 124) ? 255 : 0;
      ASSERT_EQ(mask.At(x, y), (BmpPixel{level, level, level})) << "at (" << x << ", " << y << ")";
    }
  }
}

// The frame is painted over the window's outermost ring, so that the box's edge shows around the
// piece, and black only inside that ring, where the piece shows through.
TEST(Resources, NextFrameIsBlackInsideTheWindowButPaintsItsOuterRing) {
  const BmpImage frame = Load(FindBitmapResource(142));
  for (int y = 25; y <= 124; ++y) {
    for (int x = 25; x <= 124; ++x) {
      const bool ring = x == 25 || x == 124 || y == 25 || y == 124;
      if (ring) {
        ASSERT_NE(frame.At(x, y), (BmpPixel{0, 0, 0})) << "at (" << x << ", " << y << ")";
      } else {
        ASSERT_EQ(frame.At(x, y), (BmpPixel{0, 0, 0})) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(Resources, NextFrameCarriesTheWordInYellowInItsTopBand) {
  const BmpImage frame = Load(FindBitmapResource(142));
  int yellow = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const BmpPixel& p = frame.At(x, y);
      // The bounds admit a range of yellows: (255, 255, 0) counts, while white fails on blue and
      // pure red on green.
      if (p.r >= 200 && p.g >= 160 && p.b <= 100) ++yellow;
    }
  }
  EXPECT_GE(yellow, 80);  // four letters' worth of strokes
}

class IconResource : public testing::TestWithParam<int> {};

TEST_P(IconResource, Is32BitsWithAlphaOpaqueUnderThePiecesAndClearInTheCorners) {
  const int size = GetParam();
  const BmpImage icon = Load(FindIconResource(128, size));
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  EXPECT_EQ(icon.bitsPerPixel, 32);
  // Compression 3 is BI_BITFIELDS, where masks say which bits hold each channel; alpha takes the
  // top eight here.
  EXPECT_EQ(icon.compression, 3u);
  EXPECT_EQ(icon.alphaMask, 0xFF000000u);

  const int margin = size / 8;
  for (int y = margin; y < size - margin; ++y) {
    for (int x = margin; x < size - margin; ++x) ASSERT_EQ(icon.At(x, y).a, 255) << "at (" << x << ", " << y << ")";
  }
  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
    EXPECT_EQ(icon.At(x, y).a, 0) << "corner (" << x << ", " << y << ")";
  }
  // Four pieces, each in its own colour.
  const int cell = (size - 2 * margin) / 4;
  std::vector<BmpPixel> pieceColors;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Samples the middle of each cell of a 4 x 4 grid inside the margin: at size 16 the margin
      // is 2 and a cell 3 wide, so the columns sampled are 3, 6, 9 and 12.
      const BmpPixel& p = icon.At(margin + column * cell + cell / 2, margin + row * cell + cell / 2);
      if (std::find(pieceColors.begin(), pieceColors.end(), p) == pieceColors.end()) pieceColors.push_back(p);
    }
  }
  EXPECT_GE(pieceColors.size(), 4u);
}

// These are multiples of 16, which keeps both the margin and the cell width whole numbers.
INSTANTIATE_TEST_SUITE_P(EverySize, IconResource, testing::Values(16, 32, 48));

}  // namespace

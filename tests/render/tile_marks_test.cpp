// The marks that tell the tiles apart without their hue, as the frame shows them: each of the
// program's four cell tiles at both cell sizes, patterned, against the same tile plain.
#include "render/tile_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "render/screen_layout.h"
#include "render/tiles.h"
#include "res/resources.h"
#include "surface_pixels.h"
#include "tests/platform/gdi/bmp_builder.h"

namespace {

// A pixel's grey level as a player who sees no hue sees it (luma, 0 to 255).
double Grey(COLORREF c) { return 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c); }

// One tile at one cell size: its grey picture plain and patterned, row by row.
struct MarkedTile {
  std::vector<double> plain;
  std::vector<double> patterned;
  std::vector<bool> mark;  // where the two differ
  int32_t size = 0;

  int MarkPixels() const { return static_cast<int>(std::count(mark.begin(), mark.end(), true)); }
  // The mark's own grey level: the mean over its pixels.
  double MarkGrey() const {
    double sum = 0;
    for (std::size_t at = 0; at < mark.size(); ++at) sum += mark[at] ? patterned[at] : 0;
    return sum / MarkPixels();
  }
};

std::array<MarkedTile, TileCount> MarkTiles(const BitmapLookup& findBitmap, int32_t cellSize) {
  std::array<CDibSurface, TileCount> tiles;
  BuildTiles(tiles);
  std::array<CDibSurface, TileCount> plain;
  std::array<CDibSurface, TileCount> patterned;
  PrepareCellTiles(tiles, cellSize, plain);
  PrepareCellTiles(tiles, cellSize, patterned);
  TileMarks marks;
  marks.Load(findBitmap);
  marks.Draw(patterned, cellSize);
  std::array<MarkedTile, TileCount> result;
  for (std::size_t k = 0; k < TileCount; ++k) {
    result[k].size = cellSize;
    for (int32_t y = 0; y < cellSize; ++y) {
      for (int32_t x = 0; x < cellSize; ++x) {
        result[k].plain.push_back(Grey(PixelColour(plain[k], x, y)));
        result[k].patterned.push_back(Grey(PixelColour(patterned[k], x, y)));
        result[k].mark.push_back(PixelValue(plain[k], x, y) != PixelValue(patterned[k], x, y));
      }
    }
  }
  return result;
}

const char* const ColourNames[TileCount] = {"red", "green", "blue", "yellow"};

class TileMarksAtCellSize : public testing::TestWithParam<int32_t> {
 protected:
  std::array<MarkedTile, TileCount> tiles = MarkTiles(FindBitmapResource, GetParam());
};

// Without hue the plain tiles are the same rings at different greys; patterned, every two of
// them differ in the shape of their marks, in the grey of their marks, and as grey pictures.
TEST_P(TileMarksAtCellSize, EveryTwoColoursDifferInTheShapeAndGreyOfTheirMarks) {
  for (std::size_t a = 0; a < TileCount; ++a) {
    for (std::size_t b = a + 1; b < TileCount; ++b) {
      SCOPED_TRACE(std::string(ColourNames[a]) + " and " + ColourNames[b]);
      int both = 0;
      int either = 0;
      double greyDifference = 0;
      for (std::size_t at = 0; at < tiles[a].mark.size(); ++at) {
        both += tiles[a].mark[at] && tiles[b].mark[at];
        either += tiles[a].mark[at] || tiles[b].mark[at];
        greyDifference += std::abs(tiles[a].patterned[at] - tiles[b].patterned[at]);
      }
      EXPECT_LE(both, either / 2) << "the marks share more than half their pixels";
      EXPECT_GE(std::abs(tiles[a].MarkGrey() - tiles[b].MarkGrey()), 30);
      EXPECT_GE(greyDifference / static_cast<double>(tiles[a].mark.size()), 20) << "mean grey difference a pixel";
    }
  }
}

// A mark a player can make out at zoom 1: a fair share of the cell, far from the grey of the tile
// beneath, and inside the tile's white border, which stays whole.
TEST_P(TileMarksAtCellSize, EveryMarkStandsOutFromItsTileInsideTheBorder) {
  const int32_t size = GetParam();
  for (std::size_t k = 0; k < TileCount; ++k) {
    SCOPED_TRACE(ColourNames[k]);
    const MarkedTile& tile = tiles[k];
    EXPECT_GE(tile.MarkPixels(), size * size / 10);
    double contrast = 0;
    for (int32_t y = 0; y < size; ++y) {
      for (int32_t x = 0; x < size; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * size + x);
        if (!tile.mark[at]) continue;
        contrast += std::abs(tile.patterned[at] - tile.plain[at]);
        EXPECT_TRUE(x > 0 && y > 0 && x < size - 1 && y < size - 1) << "on the border at " << x << "," << y;
      }
    }
    EXPECT_GE(contrast / tile.MarkPixels(), 50) << "mean grey step from the tile to its mark";
  }
}

INSTANTIATE_TEST_SUITE_P(BothCellSizes, TileMarksAtCellSize, testing::Values(PortraitCellSize, LandscapeCellSize),
                         [](const testing::TestParamInfo<int32_t>& size) { return std::to_string(size.param); });

// A bitmap that is missing, or of another shape than four cells across and two down, marks
// nothing rather than something misplaced.
TEST(TileMarks, WithoutMarksOfTheRightShapeTheTilesStayPlain) {
  const std::vector<uint8_t> wrongShape =
      BuildBmp(BmpFormat{}.Size(4 * 25, 25).Bits(24), [](int32_t, int32_t) { return 0x00FF00u; });
  const BitmapLookup lookups[] = {
      [](uint16_t) { return std::span<const uint8_t>(); },
      [&wrongShape](uint16_t) { return std::span<const uint8_t>(wrongShape); },
  };
  for (const BitmapLookup& lookup : lookups) {
    for (const int32_t size : {PortraitCellSize, LandscapeCellSize, 30}) {
      for (const MarkedTile& tile : MarkTiles(lookup, size)) EXPECT_EQ(tile.MarkPixels(), 0) << size;
    }
  }
}

}  // namespace

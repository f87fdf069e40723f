#include "tools/artwork/tile_marks.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// What the program's two transfers need of the bitmap: each mask pixel black or white, each ink
// black wherever its mask is white, so that ANDing the mask and ORing the ink leaves the tile as
// it was there and puts the ink, one colour a mark, where the mask is black.
TEST(TileMarkArtwork, EachMarkIsOneInkExactlyWhereItsMaskIsBlackInsideTheTilesBorder) {
  for (const int size : kTileMarkCellSizes) {
    SCOPED_TRACE(size);
    const Image8 marks = DrawTileMarks(size);
    ASSERT_EQ(marks.width, 4 * size);
    ASSERT_EQ(marks.height, 2 * size);
    for (int k = 0; k < 4; ++k) {
      std::set<std::tuple<int, int, int>> inks;
      int pixels = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const Rgba8& ink = marks.At(k * size + x, y);
          const Rgba8& mask = marks.At(k * size + x, y + size);
          const bool black = mask == Rgba8{0, 0, 0, 255};
          ASSERT_TRUE(black || mask == (Rgba8{255, 255, 255, 255})) << "mask " << k << " at " << x << "," << y;
          if (!black) {
            ASSERT_EQ(ink, (Rgba8{0, 0, 0, 255})) << "ink " << k << " outside its mark at " << x << "," << y;
            continue;
          }
          ++pixels;
          inks.insert({ink.r, ink.g, ink.b});
          EXPECT_TRUE(x > 0 && y > 0 && x < size - 1 && y < size - 1) << "mark " << k << " on the border";
        }
      }
      EXPECT_EQ(inks.size(), 1u) << "mark " << k;
      EXPECT_GE(pixels, size * size / 10) << "mark " << k;
    }
  }
}

}  // namespace

/*
 * Checks the geometry of ShapeTable, which holds four rotations in a row for each shape and gives
 * each cell as an offset from the pivot. The tests compare records with each other or with fixed
 * bounds, so they hold the table to its rules without a second copy of it.
 */
#include "game/shapes.h"

#include <gtest/gtest.h>

namespace {

const ShapeRecord& Record(int shape, int rotation) {
  return ShapeTable[static_cast<std::size_t>(shape * 4 + rotation)];
}

TEST(ShapeTable, JLAndTTurnClockwiseOneQuarterPerRotation) {
  for (int shape : {1, 2, 3}) {
    for (int rotation = 0; rotation < 4; ++rotation) {
      const ShapeRecord& from = Record(shape, rotation);
      const ShapeRecord& to = Record(shape, (rotation + 1) % 4);
      for (int i = 0; i < 4; ++i) {
        // A quarter turn takes (dx, dy) to (-dy, dx). Rows grow downwards, so a cell above the
        // pivot, (0, -1), goes to its right, (1, 0). Cell i must stay cell i, so the order within
        // a record counts too.
        EXPECT_EQ(to.cells[i].dx, -from.cells[i].dy) << shape << '/' << rotation << " cell " << i;
        EXPECT_EQ(to.cells[i].dy, from.cells[i].dx) << shape << '/' << rotation << " cell " << i;
      }
    }
  }
}

TEST(ShapeTable, IsAndZsRepeatTwoOrientationsAndOIsTheSameInAll) {
  // Cells are compared index by index, so the same outline listed in another order counts as
  // different.
  auto same = [](const ShapeRecord& a, const ShapeRecord& b) {
    for (int i = 0; i < 4; ++i)
      if (a.cells[i].dx != b.cells[i].dx || a.cells[i].dy != b.cells[i].dy) return false;
    return a.width == b.width && a.height == b.height;
  };
  for (int shape : {0, 4, 5}) {
    EXPECT_TRUE(same(Record(shape, 0), Record(shape, 2))) << shape;
    EXPECT_TRUE(same(Record(shape, 1), Record(shape, 3))) << shape;
    EXPECT_FALSE(same(Record(shape, 0), Record(shape, 1))) << shape;
  }
  for (int rotation = 1; rotation < 4; ++rotation) EXPECT_TRUE(same(Record(6, 0), Record(6, rotation)));
}

TEST(ShapeTable, EveryCellLiesWithinTheFourByFourBoxAroundThePivot) {
  for (const ShapeRecord& record : ShapeTable) {
    for (const CellOffset& cell : record.cells) {
      EXPECT_GE(cell.dx, -1);
      EXPECT_LE(cell.dx, 2);
      EXPECT_GE(cell.dy, -1);
      EXPECT_LE(cell.dy, 2);
    }
  }
}

TEST(ShapeTable, TheHorizontalIOccupiesMinusOneToTwoOnThePivotRow) {
  const ShapeRecord& flat = Record(0, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(flat.cells[i].dx, i - 1);
    EXPECT_EQ(flat.cells[i].dy, 0);
  }
}

}  // namespace

/*
 * Checks the lines a device context draws: which pixels they cover, how they are clipped and how
 * the pen's colour is stored in the bitmap's format. The Lines fixture has a white pen selected
 * into a zeroed 16-bit canvas, so counting 0xFFFF pixels counts what was drawn. Each line starts
 * at the current position, which LineTo then moves to the line's end.
 */
#include <gtest/gtest.h>

#include "test_bitmap.h"

namespace {

class Lines : public testing::Test {
 protected:
  // Members are built before this body runs, so the pen exists here although it is declared last.
  Lines() : canvas(25, 25, 16) { canvas.dc.SelectObject(&pen); }

  void Draw(POINT from, POINT to) {
    canvas.dc.MoveTo(from.x, from.y);
    canvas.dc.LineTo(to.x, to.y);
  }
  int Drawn() const { return canvas.Count(0xFFFF); }

  TestBitmap canvas;
  CPen pen{PS_SOLID, 1, RGB(255, 255, 255)};
};

TEST_F(Lines, LeaveOutTheirEndPointInEveryDirection) {
  struct Case {
    POINT from, to;
    POINT firstDrawn, notDrawn;
    int count;
  };
  // The count is the larger of the two coordinate differences: (6, 0) to (0, 3) gives 6, and a
  // line to its own start gives 0.
  const Case cases[] = {{{2, 5}, {9, 5}, {2, 5}, {9, 5}, 7},    {{9, 5}, {2, 5}, {9, 5}, {2, 5}, 7},
                        {{4, 1}, {4, 20}, {4, 1}, {4, 20}, 19}, {{4, 20}, {4, 1}, {4, 20}, {4, 1}, 19},
                        {{0, 0}, {6, 6}, {0, 0}, {6, 6}, 6},    {{6, 0}, {0, 3}, {6, 0}, {0, 3}, 6},
                        {{3, 3}, {3, 3}, {0, 0}, {3, 3}, 0}};
  for (const Case& c : cases) {
    canvas.Fill(0);
    Draw(c.from, c.to);
    EXPECT_EQ(Drawn(), c.count) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    if (c.count > 0) {
      EXPECT_EQ(canvas.Value(c.firstDrawn.x, c.firstDrawn.y), 0xFFFF);
    }
    EXPECT_EQ(canvas.Value(c.notDrawn.x, c.notDrawn.y), 0);
  }
}

TEST_F(Lines, AClosedOutlineDrawsEveryBorderPixelOnce) {
  Draw({0, 0}, {24, 0});
  canvas.dc.LineTo(24, 24);
  canvas.dc.LineTo(0, 24);
  canvas.dc.LineTo(0, 0);
  // Each of the four sides draws 24 pixels and leaves its end corner to the next side, so 4 * 24 =
  // 96.
  EXPECT_EQ(Drawn(), 96);
  EXPECT_EQ(canvas.Value(24, 24), 0xFFFF);
  EXPECT_EQ(canvas.Value(1, 1), 0);
}

TEST_F(Lines, AreClippedToTheBitmap) {
  Draw({-100, 3}, {100, 3});
  EXPECT_EQ(Drawn(), 25);
  canvas.Fill(0);
  // On this line x + y is 24 throughout, so it enters at (24, 0) and leaves at (0, 24).
  Draw({29, -5}, {-6, 30});  // a diagonal that crosses the bitmap corner to corner
  EXPECT_EQ(Drawn(), 25);
  canvas.Fill(0);
  Draw({-1, -5}, {-1, 50});
  // The horizontal distance is 4294967295, more than a signed 32-bit integer holds. Row 40 lies
  // below the 25 rows.
  Draw({INT32_MIN, 40}, {INT32_MAX, 40});
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(Lines, UseThePenSelectedAtTheTimeInTheBitmapsFormat) {
  TestBitmap tile(5, 5, 4);
  tile.dc.MoveTo(0, 0);
  tile.dc.LineTo(5, 0);
  // New pixels are zero and black is entry 0 of the default table, so drawing in black changes no
  // value.
  EXPECT_EQ(tile.Count(0), 25) << "the default pen is black";
  {
    CPen ring(PS_SOLID, 1, RGB(224, 0, 0));
    tile.dc.SelectObject(&ring);
  }  // the pen is gone; its colour was taken when it was selected
  tile.dc.MoveTo(0, 1);
  tile.dc.LineTo(5, 1);
  EXPECT_EQ(tile.Value(4, 1), 9u) << "(224, 0, 0) is stored as the nearest entry, red";
}

TEST(CPen, IsSolidAndOnePixelWideOnly) {
  CPen pen;
  EXPECT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
  EXPECT_EQ(pen.Colour(), RGB(1, 2, 3));
  EXPECT_TRUE(pen.CreatePen(PS_SOLID, 0, 0));
  // A refused CreatePen also empties the pen, which is why selecting it fails further down.
  EXPECT_FALSE(pen.CreatePen(PS_SOLID, 3, 0));
  EXPECT_FALSE(pen.CreatePen(1 /* dashed */, 1, 0));
  TestBitmap canvas(2, 2, 16);
  canvas.Fill(0xFFFF);
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  canvas.dc.SelectObject(&white);
  EXPECT_EQ(canvas.dc.SelectObject(&pen), nullptr) << "an empty pen is refused";
  canvas.dc.MoveTo(0, 0);
  canvas.dc.LineTo(2, 0);
  // White on white leaves all 4 pixels; a switch to the black pen would have left 2.
  EXPECT_EQ(canvas.Count(0xFFFF), 4) << "the white pen stayed selected";
  EXPECT_EQ(canvas.dc.SelectObject(static_cast<CPen*>(nullptr)), &white);
  canvas.dc.MoveTo(0, 0);
  canvas.dc.LineTo(2, 0);
  EXPECT_EQ(canvas.Count(0), 2) << "selecting null brings back the black pen";
}

}  // namespace

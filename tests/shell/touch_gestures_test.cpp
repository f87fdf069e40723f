#include "shell/touch_gestures.h"

#include <gtest/gtest.h>

#include "tests/shell/window_places.h"

namespace {

constexpr int32_t X0 = 200, Y0 = 300;
constexpr uint32_t T0 = 5000;

GestureSteps Columns(int32_t columns) { return {columns, 0, false, false}; }
GestureSteps Rows(int32_t rows) { return {0, rows, false, false}; }
constexpr GestureSteps Nothing{};
constexpr GestureSteps Tap{0, 0, true, false};
constexpr GestureSteps Flick{0, 0, false, true};

// One stroke: pressed at (X0, Y0) at T0, released after `ms` at (X0 + dx, Y0 + dy), with no move
// between; what the release makes.
GestureSteps Stroke(int32_t dx, int32_t dy, uint32_t ms) {
  TouchGestures gestures;
  gestures.Press(X0, Y0, T0, Cell);
  return gestures.Release(X0 + dx, Y0 + dy, T0 + ms);
}

TEST(TouchGesturesTest, ATapIsShortAndStaysWithinHalfACell) {
  const struct {
    int32_t dx, dy;
    uint32_t ms;
    GestureSteps steps;
  } cases[] = {
      {0, 0, 0, Tap},
      {11, -11, TouchGestures::TapMaxMs, Tap},       // the last moment, the farthest place
      {0, 0, TouchGestures::TapMaxMs + 1, Nothing},  // a press held too long
      {12, 0, 0, Nothing},                           // half a cell sideways: a drag of no column
      {0, -12, 0, Nothing},                          // half a cell upwards: a drag of no row
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stroke(c.dx, c.dy, c.ms), c.steps) << c.dx << "," << c.dy << " in " << c.ms << " ms";
  }
}

TEST(TouchGesturesTest, ASidewaysDragStepsOneColumnPerCellWidthBackAndForthAsItGoes) {
  TouchGestures gestures;
  gestures.Press(X0, Y0, T0, Cell);
  EXPECT_EQ(gestures.Move(X0 + 24, Y0 + 10, T0 + 10), Columns(0));
  EXPECT_EQ(gestures.Move(X0 + 25, Y0 + 10, T0 + 20), Columns(1));
  EXPECT_EQ(gestures.Move(X0 + 49, Y0 + 40, T0 + 30), Columns(0)) << "a sideways stroke never moves down";
  EXPECT_EQ(gestures.Move(X0 + 76, Y0, T0 + 40), Columns(2));
  EXPECT_EQ(gestures.Move(X0 - 50, Y0, T0 + 50), Columns(-5));
  EXPECT_EQ(gestures.Release(X0 - 50, Y0, T0 + 60), Nothing);
  EXPECT_EQ(gestures.Move(X0 + 100, Y0, T0 + 70), Nothing) << "released, moves are nothing";
}

TEST(TouchGesturesTest, ASlowDragDownStepsOneRowPerCellHeightOnceItOutlastsAFlick) {
  TouchGestures gestures;
  gestures.Press(X0, Y0, T0, Cell);
  EXPECT_EQ(gestures.Move(X0, Y0 + 30, T0 + TouchGestures::FlickMaxMs), Rows(0)) << "could still be a flick";
  EXPECT_EQ(gestures.Move(X0, Y0 + 49, T0 + TouchGestures::FlickMaxMs + 1), Rows(1));
  EXPECT_EQ(gestures.Move(X0 + 30, Y0 + 50, T0 + 400), Rows(1)) << "a downward stroke never moves sideways";
  EXPECT_EQ(gestures.Move(X0, Y0 + 20, T0 + 500), Rows(0)) << "back up moves nothing";
  EXPECT_EQ(gestures.Move(X0, Y0 + 100, T0 + 600), Rows(2));
  EXPECT_EQ(gestures.Release(X0, Y0 + 100, T0 + 700), Nothing);
}

TEST(TouchGesturesTest, AQuickStrokeDownOfTwoCellsIsAFlickAndAShorterOneItsRows) {
  const struct {
    int32_t dy;
    uint32_t ms;
    GestureSteps steps;
  } cases[] = {
      {2 * Cell, TouchGestures::FlickMaxMs, Flick},
      {2 * Cell - 1, TouchGestures::FlickMaxMs, Rows(1)},
      {Cell - 1, 0, Nothing},
      {2 * Cell, TouchGestures::FlickMaxMs + 1, Rows(2)},  // slow: a drag of two rows
      {-2 * Cell, 0, Nothing},                             // upwards
  };
  for (const auto& c : cases) EXPECT_EQ(Stroke(0, c.dy, c.ms), c.steps) << c.dy << " in " << c.ms << " ms";
}

TEST(TouchGesturesTest, TheCellSizeGivenAtThePressSetsTheSteps) {
  TouchGestures gestures;
  gestures.Press(X0, Y0, T0, 18);  // landscape
  EXPECT_EQ(gestures.Move(X0 + 36, Y0, T0 + 10), Columns(2));
  gestures.Press(X0, Y0, T0, 0);  // no layout yet: never a division by zero
  EXPECT_EQ(gestures.Release(X0, Y0, T0), Tap);
}

}  // namespace

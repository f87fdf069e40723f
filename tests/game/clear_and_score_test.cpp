/*
 * Covers the two steps of scoring: ClearOneRow, which takes one full row out of a board and
 * returns its points, and ScoreLandedTick, which adds points to the score and may raise the level.
 * The first is checked cell by cell, the second through a table of fields before and after.
 */
#include <gtest/gtest.h>

#include "fake_host.h"
#include "game/moves.h"

namespace {

TEST(ClearOneRow, RemovesOnlyTheLowestFullRowAndShiftsEverythingAboveDown) {
  Board board;
  for (int x = 0; x < BoardColumns; ++x) {
    board.At(x, 16) = 1;
    board.At(x, 17) = 2;
  }
  board.At(3, 0) = 4;  // a cell in the top row moves down too
  board.At(5, 15) = 3;

  // Rows 16 and 17 are both full, but one call takes one row and returns ten times its second
  // argument.
  EXPECT_EQ(ClearOneRow(board, 7), 70);
  for (int x = 0; x < BoardColumns; ++x) EXPECT_EQ(board.At(x, 17), 1) << "old row 16 is the new bottom row";
  EXPECT_EQ(board.At(5, 16), 3);
  EXPECT_EQ(board.At(3, 1), 4);
  for (int x = 0; x < BoardColumns; ++x) EXPECT_EQ(board.At(x, 0), 0) << "row 0 is empty after a removal";

  // The second full row, now at the bottom, needs a call of its own; the 3 that began in row 15
  // has then sunk to 17.
  EXPECT_EQ(ClearOneRow(board, 7), 70);
  EXPECT_EQ(board.At(5, 17), 3);
  const Board settled = board;
  EXPECT_EQ(ClearOneRow(board, 7), 0);
  EXPECT_EQ(board.cells, settled.cells);
}

TEST(ClearOneRow, AFullTopRowIsEmptiedAndScored) {
  Board board;
  for (int x = 0; x < BoardColumns; ++x) board.At(x, 0) = 4;
  board.At(0, 17) = 1;
  // No row lies above row 0, so nothing moves down: the row is emptied and the cell in row 17
  // stays.
  EXPECT_EQ(ClearOneRow(board, 20), 200);
  EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), 0), BoardCellCount - 1);
  EXPECT_EQ(board.At(0, 17), 1);
}

TEST(ClearOneRow, ARowWithOneGapIsNotFull) {
  Board board;
  for (int x = 1; x < BoardColumns; ++x) board.At(x, 17) = 1;
  EXPECT_EQ(ClearOneRow(board, 1), 0);
}

struct ScoreCase {
  int32_t score, level, points, chain;
  int32_t scoreAfter, levelAfter;
};

class ScoreLandedTickTest : public testing::TestWithParam<ScoreCase> {};

// The rows fit a level that rises once the score passes 500 times its number: 9400 + 190 = 9590 is
// above 19 * 500 = 9500. A score of 1700 is past several such marks, yet level 1 becomes 2, not 4.
TEST_P(ScoreLandedTickTest, AddsPointsTimesChainGainsAtMostOneLevelAndCaps) {
  const ScoreCase& c = GetParam();
  GameFields game;
  game.m_score = c.score;
  game.m_level = c.level;
  game.m_chain = c.chain;
  ScoreLandedTick(game, c.points);
  EXPECT_EQ(game.m_score, c.scoreAfter);
  EXPECT_EQ(game.m_level, c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreLandedTickTest,
                         testing::Values(ScoreCase{490, 1, 10, 1, 500, 1},       // exactly 500 does not raise level 1
                                         ScoreCase{500, 1, 10, 1, 510, 2},       // 510 does
                                         ScoreCase{480, 1, 10, 2, 500, 1},       // the chain multiplies
                                         ScoreCase{1700, 1, 0, 0, 1700, 2},      // a level on a tick without points
                                         ScoreCase{9400, 19, 190, 1, 9590, 20},  // the last level
                                         ScoreCase{999000, 20, 200, 18, 999999, 20},  // capped; level stays 20
                                         ScoreCase{999990, 5, 50, 1, 999999,
                                                   6}));  // the level test sees the uncapped sum

}  // namespace

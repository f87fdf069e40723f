/*
 * Checks the life of a piece outside the tick: Random gives the draws, NewRandomPiece turns three
 * of them into a piece, CanSpawn tests whether it may enter, and PlacePiece and ErasePiece write
 * it into a Board and take it out. The tests share no state, since each builds its own Random and
 * Board.
 */
#include "game/pieces.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "fake_host.h"

namespace {

TEST(Random, FollowsTheLinearCongruentialSequenceWithFifteenBitDraws) {
  Random random;
  random.Seed(1);
  for (int32_t expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(random.Draw(), expected);
  random.Seed(0);
  EXPECT_EQ(random.Draw(), 38);
}

TEST(NewRandomPiece, DrawsShapeThenColourThenRotationAtTheSpawnPlace) {
  Random random;
  random.Seed(1);  // draws 41, 18467, 6334
  Piece piece{};
  piece.reserved = 77;
  NewRandomPiece(piece, random);
  // The values agree with scaling each draw down from 32768: 41 * 7 / 32768 is shape 0, 18467 * 4
  // / 32768 is colour 2 and 6334 * 4 / 32768 is rotation 0. The 77 must survive, as reserved is
  // not the function's to set.
  EXPECT_EQ(piece, (Piece{4, -1, 0, 0, 2, 77}));
}

TEST(NewRandomPiece, CoversEveryShapeColourAndRotation) {
  Random random;
  random.Seed(12345);
  std::set<int> shapes, colours, rotations;
  for (int i = 0; i < 1000; ++i) {
    Piece piece{};
    NewRandomPiece(piece, random);
    shapes.insert(piece.shape);
    colours.insert(piece.colour);
    rotations.insert(piece.rotation);
  }
  EXPECT_EQ(shapes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(rotations, (std::set<int>{0, 1, 2, 3}));
}

struct SpawnCase {
  const char* name;
  Piece piece;
  std::set<std::pair<int, int>> testedCells;  // the only cells whose occupation blocks the spawn
};

class CanSpawnTest : public testing::TestWithParam<SpawnCase> {};

// Takes one cell of an otherwise empty board at a time, so a cell that CanSpawn wrongly reads or
// wrongly skips is named by the failure.
TEST_P(CanSpawnTest, LooksOnlyAtTheCellsInsideTheWell) {
  const SpawnCase& spawn = GetParam();
  for (int y = 0; y < BoardRows; ++y) {
    for (int x = 0; x < BoardColumns; ++x) {
      Board board;
      board.At(x, y) = 3;
      const int expected = spawn.testedCells.count({x, y}) ? 0 : 1;
      EXPECT_EQ(CanSpawn(board, spawn.piece), expected) << spawn.name << " with (" << x << ", " << y << ") taken";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CanSpawnTest,
                         testing::Values(SpawnCase{"upright I", {4, -1, 0, 0, 0, 0}, {{4, 0}, {4, 1}}},
                                         SpawnCase{"upright I turned twice", {4, -1, 0, 2, 0, 0}, {{4, 0}, {4, 1}}},
                                         SpawnCase{"O", {4, -1, 6, 3, 0, 0}, {{4, 0}, {5, 0}}},
                                         SpawnCase{"T pointing up", {4, -1, 3, 0, 0, 0}, {}},
                                         SpawnCase{"S on its side", {4, -1, 4, 1, 0, 0}, {{5, 0}}}),
                         [](const testing::TestParamInfo<SpawnCase>& param) {
                           // GoogleTest accepts no spaces in a generated test name, so they become
                           // underscores.
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST(PlacePiece, StoresColourPlusOneAndEraseTakesItOutAgain) {
  for (int8_t colour = 0; colour < 4; ++colour) {
    Board board;
    board.At(0, 17) = 2;
    const Board before = board;
    const Piece piece{5, 10, 1, 1, colour, 0};  // J: cells (6,9) (5,9) (5,10) (5,11)
    PlacePiece(board, piece);
    for (auto [x, y] : {std::pair{6, 9}, {5, 9}, {5, 10}, {5, 11}}) EXPECT_EQ(board.At(x, y), colour + 1);
    // A cell holds colour plus one because 0 means empty; colour 0 would otherwise vanish. The
    // five taken cells are the piece's four and the one set beforehand.
    EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), 0), BoardCellCount - 5);
    ErasePiece(board, piece);
    EXPECT_EQ(board.cells, before.cells);
  }
}

TEST(PlacePiece, SkipsCellsAboveTheTopRow) {
  Board board;
  PlacePiece(board, Piece{4, -1, 3, 0, 2, 0});  // T pointing up: every cell above the well
  EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), 0), BoardCellCount);
  PlacePiece(board, Piece{4, -1, 0, 0, 2, 0});  // upright I: two cells inside
  EXPECT_EQ(board.At(4, 0), 3);
  EXPECT_EQ(board.At(4, 1), 3);
  EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), 0), BoardCellCount - 2);
}

}  // namespace

/*
 * Checks the five moves of a piece that already stands in the well. Each move gets the board and
 * the piece, and has to keep both in step whether it succeeds or not. The table test compares the
 * result, the piece and every cell with a board built afresh; the random test repeats the cell
 * comparison over a long run of mixed moves.
 */
#include "game/moves.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/pieces.h"
#include "game/shapes.h"

namespace {

using Move = int (*)(Board&, Piece&);

struct MoveCase {
  const char* name;
  // The I (shape 0) lying flat covers columns x - 1 to x + 2, so an upright one can turn at
  // columns 1 to 7: at 8 it would need column 10.
  Piece piece;
  Move move;
  // The O (shape 6) at 4, 5 covers columns 4 and 5 of rows 5 and 6, so a taken cell at 5, 7 stops
  // it from moving down.
  std::vector<std::pair<int, int>> taken;  // occupied cells of the well besides the piece
  // 1 when the piece moved or turned, 0 when it was blocked; with 0, the piece after equals the
  // piece before.
  int result;
  Piece after;
};

class MoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, TriesExactlyOnePlaceAndKeepsThePieceInTheWell) {
  const MoveCase& c = GetParam();
  Board board;
  for (auto [x, y] : c.taken) board.At(x, y) = 4;
  Piece piece = c.piece;
  // The moves expect the piece's cells to be in the board already, so it is placed before the
  // call.
  PlacePiece(board, piece);

  EXPECT_EQ(c.move(board, piece), c.result);
  EXPECT_EQ(piece, c.after);

  // Built without the move under test, so a cell left at the old place or a taken cell wiped out
  // shows as a difference.
  Board expected;
  for (auto [x, y] : c.taken) expected.At(x, y) = 4;
  PlacePiece(expected, c.after);
  EXPECT_EQ(board.cells, expected.cells) << "the well must hold the piece exactly once, where it now is";
}

// Piece fields: x, y, shape, rotation, colour, reserved.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveTest,
    testing::Values(
        MoveCase{"DownOntoTheFloorIsBlocked", {4, 15, 0, 0, 1, 0}, MoveDown, {}, 0, {4, 15, 0, 0, 1, 0}},
        MoveCase{"DownIntoFreeSpace", {4, 14, 0, 0, 1, 0}, MoveDown, {}, 1, {4, 15, 0, 0, 1, 0}},
        MoveCase{"DownOntoACellIsBlocked", {4, 5, 6, 0, 1, 0}, MoveDown, {{5, 7}}, 0, {4, 5, 6, 0, 1, 0}},
        MoveCase{"LeftAtColumnZeroIsBlocked", {0, 5, 6, 0, 1, 0}, MoveLeft, {}, 0, {0, 5, 6, 0, 1, 0}},
        MoveCase{"RightAtColumnNineIsBlocked", {8, 5, 6, 0, 1, 0}, MoveRight, {}, 0, {8, 5, 6, 0, 1, 0}},
        MoveCase{"RightIntoFreeSpace", {7, 5, 6, 0, 1, 0}, MoveRight, {}, 1, {8, 5, 6, 0, 1, 0}},
        MoveCase{"LeftOntoACellIsBlocked", {4, 5, 6, 0, 1, 0}, MoveLeft, {{3, 6}}, 0, {4, 5, 6, 0, 1, 0}},
        MoveCase{"UprightIAtColumnZeroCannotTurn", {0, 5, 0, 0, 2, 0}, RotateRight, {}, 0, {0, 5, 0, 0, 2, 0}},
        MoveCase{"UprightIAtColumnEightCannotTurn", {8, 5, 0, 2, 2, 0}, RotateRight, {}, 0, {8, 5, 0, 2, 2, 0}},
        MoveCase{"UprightIAtColumnNineCannotTurn", {9, 5, 0, 0, 2, 0}, RotateLeft, {}, 0, {9, 5, 0, 0, 2, 0}},
        MoveCase{"UprightIAtColumnOneTurns", {1, 5, 0, 0, 2, 0}, RotateRight, {}, 1, {1, 5, 0, 1, 2, 0}},
        MoveCase{"UprightIAtColumnSevenTurns", {7, 5, 0, 0, 2, 0}, RotateLeft, {}, 1, {7, 5, 0, 3, 2, 0}},
        MoveCase{"UprightITurnBlockedByACell", {4, 5, 0, 0, 2, 0}, RotateRight, {{6, 5}}, 0, {4, 5, 0, 0, 2, 0}},
        MoveCase{"FlatIOnRowSixteenCannotTurn", {4, 16, 0, 1, 2, 0}, RotateRight, {}, 0, {4, 16, 0, 1, 2, 0}},
        MoveCase{"FlatIOnRowSeventeenCannotTurn", {4, 17, 0, 3, 2, 0}, RotateLeft, {}, 0, {4, 17, 0, 3, 2, 0}},
        MoveCase{"FlatIOnRowFifteenTurns", {4, 15, 0, 1, 2, 0}, RotateRight, {}, 1, {4, 15, 0, 2, 2, 0}},
        MoveCase{"AboveTheTopSidewaysIgnoresTheWell", {4, -1, 3, 0, 0, 0}, MoveLeft, {}, 1, {3, -1, 3, 0, 0, 0}},
        MoveCase{"AboveTheTopHeldToTheColumns", {1, -1, 3, 0, 0, 0}, MoveLeft, {}, 0, {1, -1, 3, 0, 0, 0}},
        MoveCase{"AboveTheTopTurns", {4, -1, 3, 0, 0, 0}, RotateRight, {}, 1, {4, -1, 3, 1, 0, 0}},
        MoveCase{"OAlwaysTurns", {8, 16, 6, 0, 3, 0}, RotateLeft, {{7, 16}, {7, 17}}, 1, {8, 16, 6, 3, 3, 0}},
        MoveCase{"RightFromRotationThreeGivesZero", {4, 5, 3, 3, 3, 0}, RotateRight, {}, 1, {4, 5, 3, 0, 3, 0}},
        MoveCase{"NoShiftIsTriedWhenATurnFails", {0, 8, 3, 1, 3, 0}, RotateRight, {}, 0, {0, 8, 3, 1, 3, 0}}),
    [](const testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

// Nothing settles the piece here: a blocked move leaves it where it is, and later moves carry on
// from there, among the scattered cells as well.
TEST(Moves, RandomMovesAlwaysLeaveThePieceInTheWellExactlyOnce) {
  const Move moves[] = {MoveDown, MoveLeft, MoveRight, RotateLeft, RotateRight};
  Random random;
  // A fixed seed, so that a failure reported after some move can be repeated.
  random.Seed(99);
  Board board;
  for (int y = 12; y < BoardRows; ++y)
    for (int x = 0; x < BoardColumns; ++x)
      if (random.Draw() % 3 == 0) board.At(x, y) = 2;
  // Copied before the piece is placed, so it holds the scattered cells alone and can serve as the
  // base of each comparison.
  const Board floor = board;
  Piece piece{};
  NewRandomPiece(piece, random);
  PlacePiece(board, piece);
  for (int i = 0; i < 2000; ++i) {
    moves[random.Draw() % 5](board, piece);
    Board expected = floor;
    PlacePiece(expected, piece);
    // Compared after every move and stopped at the first difference, so the number shown is that
    // of the move that caused it.
    ASSERT_EQ(board.cells, expected.cells) << "after move " << i;
  }
}

}  // namespace

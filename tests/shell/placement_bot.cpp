/*
 * Simulates each placement of the falling piece on a copy of the well and rates what is left.
 * ChoosePlacement walks the turns and columns, Landed plays one of them out with the game's own
 * moves, and Score turns the resulting well into one number. Board and piece are passed to Landed
 * by value, so no try disturbs the next or the caller's game.
 */
#include "placement_bot.h"

#include <algorithm>
#include <optional>

#include "game/moves.h"

namespace {

// The well once the piece has turned `turns` times, slid to column x and dropped; none when it
// cannot get there.
std::optional<Board> Landed(Board board, Piece piece, int turns, int32_t x) {
  for (int i = 0; i < turns; ++i) {
    if (!RotateRight(board, piece)) return std::nullopt;
  }
  while (piece.x < x) {
    if (!MoveRight(board, piece)) return std::nullopt;
  }
  while (piece.x > x) {
    if (!MoveLeft(board, piece)) return std::nullopt;
  }
  while (MoveDown(board, piece)) {
  }
  return board;
}

double Score(const Board& board) {
  int fullRows = 0;
  for (int y = 0; y < BoardRows; ++y) {
    bool full = true;
    for (int x = 0; x < BoardColumns; ++x) full = full && board.At(x, y) != 0;
    fullRows += full;
  }
  int holes = 0;
  int totalHeight = 0;
  int bumpiness = 0;
  int previousHeight = -1;
  // Rows run from the top down, so a column's first filled cell fixes its height and an empty cell
  // below it is a hole. Heights 3, 1, 2 give a bumpiness of 2 + 1 = 3.
  for (int x = 0; x < BoardColumns; ++x) {
    int height = 0;
    for (int y = 0; y < BoardRows; ++y) {
      if (board.At(x, y) != 0) {
        height = std::max(height, BoardRows - y);
      } else if (height > 0) {
        ++holes;
      }
    }
    totalHeight += height;
    if (previousHeight >= 0) bumpiness += std::abs(height - previousHeight);
    previousHeight = height;
  }
  // The terms trade off: one full row (0.76) is outweighed by three holes (1.08).
  return 0.76 * fullRows - 0.36 * holes - 0.51 * totalHeight - 0.18 * bumpiness;
}

}  // namespace

Placement ChoosePlacement(const Board& board, const Piece& current) {
  Placement best{current.rotation, current.x};
  std::optional<double> bestScore;
  for (int turns = 0; turns < 4; ++turns) {
    for (int32_t x = -2; x < BoardColumns + 2; ++x) {
      const std::optional<Board> landed = Landed(board, current, turns, x);
      if (!landed) continue;
      const double score = Score(*landed);
      // A strict comparison keeps the earliest of equals: fewest turns, then the leftmost column.
      if (!bestScore || score > *bestScore) {
        bestScore = score;
        best = {static_cast<int8_t>((current.rotation + turns) % 4), x};
      }
    }
  }
  return best;
}

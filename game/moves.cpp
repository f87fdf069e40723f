/*
 * Moves the falling piece through the well, removes full rows and scores them. The piece's own
 * cells are part of the board between calls, so a move erases the piece, tests a changed copy and
 * writes one of the two back. The piece must therefore already be placed when a move is called.
 */
#include "game/moves.h"

#include <algorithm>
#include <cstring>

#include "game/pieces.h"
#include "game/shapes.h"

namespace {

// Rows above the top are allowed, as a piece spawns at y = -1, but the side walls hold there too.
bool Fits(const Board& board, const Piece& candidate) {
  for (const CellOffset& cell : ShapeOf(candidate).cells) {
    const int column = candidate.x + cell.dx;
    const int row = candidate.y + cell.dy;
    if (column < 0 || column >= BoardColumns || row >= BoardRows) return false;
    if (row >= 0 && board.At(column, row) != 0) return false;
  }
  return true;
}

// The pattern shared by all five moves: the candidate differs from the piece in one field.
template <typename Change>
int TryMove(Board& board, Piece& piece, Change change) {
  // Without this the candidate would collide with the piece's own old cells.
  ErasePiece(board, piece);
  Piece candidate = piece;
  change(candidate);
  if (!Fits(board, candidate)) {
    PlacePiece(board, piece);
    return 0;
  }
  PlacePiece(board, candidate);
  piece = candidate;
  return 1;
}

}  // namespace

int MoveDown(Board& board, Piece& piece) {
  return TryMove(board, piece, [](Piece& p) { ++p.y; });
}

int MoveLeft(Board& board, Piece& piece) {
  return TryMove(board, piece, [](Piece& p) { --p.x; });
}

int MoveRight(Board& board, Piece& piece) {
  return TryMove(board, piece, [](Piece& p) { ++p.x; });
}

int RotateLeft(Board& board, Piece& piece) {
  // Adding 3 turns back by one without a negative remainder: 0 becomes 3.
  return TryMove(board, piece, [](Piece& p) { p.rotation = static_cast<int8_t>((p.rotation + 3) % 4); });
}

int RotateRight(Board& board, Piece& piece) {
  return TryMove(board, piece, [](Piece& p) { p.rotation = static_cast<int8_t>((p.rotation + 1) % 4); });
}

int32_t ClearOneRow(Board& board, int32_t level) {
  // With row 17 full, rows 0 to 16 (170 cells) move down; a second full row waits for another
  // call.
  for (int row = BoardRows - 1; row >= 0; --row) {
    const int8_t* cells = &board.At(0, row);
    if (std::find(cells, cells + BoardColumns, 0) != cells + BoardColumns) continue;
    // Rows 0..row-1 slide down by one; row 0 becomes empty.
    std::memmove(&board.At(0, 1), &board.At(0, 0), static_cast<std::size_t>(BoardColumns * row));
    std::memset(&board.At(0, 0), 0, BoardColumns);
    return level * 10;
  }
  return 0;
}

void ScoreLandedTick(GameFields& game, int32_t points) {
  game.m_score += points * game.m_chain;
  // At level 1 with 490 points, the second row of a chain adds 10 * 2, and 510 > 500 gives level
  // 2.
  if (game.m_score > game.m_level * 500) game.m_level = std::min(game.m_level + 1, MaxLevel);
  game.m_score = std::min(game.m_score, MaxScore);
}

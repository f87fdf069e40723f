/*
 * Draws new pieces and writes them into or out of the well. The spawn test and the writing both
 * skip cells above row 0, so a piece can hang partly over the top.
 */
#include "game/pieces.h"

#include "game/shapes.h"

void NewRandomPiece(Piece& piece, Random& random) {
  // Draw gives at most 32767, and 32767 * 7 / 32768 is 6, the last shape. The order of the three
  // draws decides which pieces a seed produces.
  piece.shape = static_cast<int8_t>(random.Draw() * ShapeCount / 32768);
  piece.colour = static_cast<int8_t>(random.Draw() * ColourCount / 32768);
  piece.rotation = static_cast<int8_t>(random.Draw() * RotationCount / 32768);
  piece.x = SpawnX;
  piece.y = SpawnY;
}

int CanSpawn(const Board& board, const Piece& piece) {
  for (const CellOffset& cell : ShapeOf(piece).cells) {
    const int row = piece.y + cell.dy;
    if (row < 0) continue;
    if (board.At(piece.x + cell.dx, row) != 0) return 0;
  }
  return 1;
}

namespace {

void WritePiece(Board& board, const Piece& piece, int8_t value) {
  for (const CellOffset& cell : ShapeOf(piece).cells) {
    const int row = piece.y + cell.dy;
    if (row >= 0) board.At(piece.x + cell.dx, row) = value;
  }
}

}  // namespace

void PlacePiece(Board& board, const Piece& piece) { WritePiece(board, piece, static_cast<int8_t>(piece.colour + 1)); }

void ErasePiece(Board& board, const Piece& piece) { WritePiece(board, piece, 0); }

#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/piece.h"

// A plain player for tests that must play a game on: where the falling piece goes best.
struct Placement {
  int8_t rotation = 0;
  int32_t x = 0;
};

// Tries every rotation and column the piece can reach from where it is (turning first, then
// sliding, then dropping, as the game carries out requests) and keeps the one that leaves the
// well with the most full rows, then the fewest holes and the lowest, flattest surface.
Placement ChoosePlacement(const Board& board, const Piece& current);

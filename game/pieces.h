#pragma once

#include "game/board.h"
#include "game/piece.h"
#include "game/random.h"

// A random shape, colour and rotation at the spawn position; the reserved byte is left alone.
void NewRandomPiece(Piece& piece, Random& random);
// 1 when none of the piece's cells in rows 0 and below is occupied, else 0.
int CanSpawn(const Board& board, const Piece& piece);
// Write colour + 1 (or 0) into the piece's cells in rows 0 and below.
void PlacePiece(Board& board, const Piece& piece);
void ErasePiece(Board& board, const Piece& piece);

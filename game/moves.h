#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/game_fields.h"
#include "game/piece.h"

// Each move takes the piece out of the well, tries exactly one new place and writes the piece
// back, at the new place when it fits (result 1) or where it was (result 0).
int MoveDown(Board& board, Piece& piece);
int MoveLeft(Board& board, Piece& piece);
int MoveRight(Board& board, Piece& piece);
int RotateLeft(Board& board, Piece& piece);   // counter-clockwise on screen
int RotateRight(Board& board, Piece& piece);  // clockwise on screen

// Removes the lowest full row, moving everything above it down by one, and returns level x 10;
// returns 0 and leaves the well alone when no row is full.
int32_t ClearOneRow(Board& board, int32_t level);

// The scoring rule of every tick of a landing, once the tick's row is counted in m_chain: the
// points times the chain, at most one level gained, the score capped.
void ScoreLandedTick(GameFields& game, int32_t points);

#pragma once

#include "game/piece.h"

// Pieces the tick tests play with: an upright I standing in the well, and the square next in line
// above the top row.
inline const Piece UprightI{4, 5, 0, 0, 1, 0};  // cells (4,4) (4,5) (4,6) (4,7)
inline const Piece SquareO{4, -1, 6, 0, 3, 0};

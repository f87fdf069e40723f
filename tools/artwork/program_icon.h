#pragma once

#include "tools/artwork/canvas.h"

// Icon 128: four pieces of four cells stacked into a square on a rounded blue ground. Each size is
// drawn on its own pixel grid (cells are whole pixels, bevels a whole number of pixels wide), so
// the small sizes stay crisp instead of being shrunk from a large one. The ground's rounded
// corners are transparent.
inline constexpr int kProgramIconSizes[] = {16, 32, 48, 64, 128, 256};
// The browser page's icons (res/web), the sizes a web app manifest asks for.
inline constexpr int kWebIconSizes[] = {192, 512};

// size must be a multiple of 16.
Canvas DrawProgramIcon(int size);

// Where the pieces are: the square from margin to size - margin (exclusive) is fully opaque.
inline constexpr int ProgramIconMargin(int size) { return size / 8; }

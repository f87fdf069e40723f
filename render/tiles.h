#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "render/dib_surface.h"

inline constexpr int TileCount = 4;
inline constexpr int32_t TileSize = 25;

// The base colour of each tile: red, green, blue, yellow. A well cell holding v (1..4) is drawn
// with tile v - 1, a piece with the tile of its colour (0..3).
extern const std::array<COLORREF, TileCount> TileBaseColors;

// Ring r (1..11, from the outside in) of a tile: each component of the base scaled by 2r / 25.
COLORREF RingColour(COLORREF base, int ring);

// Makes the four 25 x 25 tiles at 4 bits with the default colour table: a white border, then
// eleven rings that brighten from dark at the edge towards the base colour, the centre pixel left
// at entry 0. A surface already holding a tile is made again.
void BuildTiles(std::span<CDibSurface, TileCount> tiles);

// The four tiles as the back buffer shows them at one cell size: 16 bits a pixel and already
// stretched to cellSize x cellSize, so that a frame only copies them. Each pixel is the one a
// stretched copy of the tile would put there. A tile that is empty gives an empty cell tile.
void PrepareCellTiles(std::span<const CDibSurface, TileCount> tiles, int32_t cellSize,
                      std::span<CDibSurface, TileCount> cellTiles);

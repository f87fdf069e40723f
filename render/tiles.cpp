/*
 * Makes the tiles in two steps: BuildTiles draws each as nested one-pixel outlines on a 4-bit
 * surface, then PrepareCellTiles stretches them into 16-bit copies. The order matters, since an
 * empty tile yields an empty copy.
 */
#include "render/tiles.h"

const std::array<COLORREF, TileCount> TileBaseColors = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                        RGB(255, 255, 0)};

COLORREF RingColour(COLORREF base, int ring) {
  // The product is formed as an int before the division: 255 at ring 11 gives 5610 / 25 = 224, at
  // ring 1 it gives 20.
  auto scaled = [ring](uint8_t component) { return static_cast<uint8_t>(component * 2 * ring / TileSize); };
  return RGB(scaled(GetRValue(base)), scaled(GetGValue(base)), scaled(GetBValue(base)));
}

void BuildTiles(std::span<CDibSurface, TileCount> tiles) {
  const int32_t last = TileSize - 1;
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  for (CDibSurface& tile : tiles) {
    tile.Create(TileSize, TileSize, 1, 4, nullptr);
    tile.m_dc.SelectObject(&white);
    tile.DrawOutline(0, 0, last, last);
  }
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    CDibSurface& tile = tiles[k];
    // The far corner moves in with the ring; the last ring, 11, is (11, 11) to (13, 13).
    for (int ring = 1; last - ring > TileSize / 2; ++ring) {
      CPen pen(PS_SOLID, 1, RingColour(TileBaseColors[k], ring));
      tile.m_dc.SelectObject(&pen);
      tile.DrawOutline(ring, ring, last - ring, last - ring);
    }
    tile.m_dc.SelectObject(static_cast<CPen*>(nullptr));  // no pen of this routine stays selected
  }
}

void PrepareCellTiles(std::span<const CDibSurface, TileCount> tiles, int32_t cellSize,
                      std::span<CDibSurface, TileCount> cellTiles) {
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    CDibSurface& cellTile = cellTiles[k];
    // An empty tile and a failed Create end alike, so that a cell tile from an earlier set-up does
    // not remain.
    if (tiles[k].IsEmpty() || !cellTile.Create(cellSize, cellSize, 1, 16, nullptr)) {
      cellTile.Create(0, 0, 1, 16, nullptr);  // fails, and so leaves the surface empty
      continue;
    }
    tiles[k].StretchTo(&cellTile.m_dc, 0, 0, cellSize, cellSize);
  }
}

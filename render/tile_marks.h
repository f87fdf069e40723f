#pragma once

#include <cstdint>
#include <span>

#include "render/dib_surface.h"
#include "render/tiles.h"

// Whether each colour's tiles also carry that colour's mark, so that pieces differ by more than
// their hue. Off is the phone's look; only the cell tiles that a frame copies change.
enum class TilePatterns : uint8_t { Off, On };

// The four marks at each cell size the frame draws (25 pixels: the portrait well and the NEXT box;
// 18: the landscape well), from the artwork: per size one bitmap of the four inks side by side in
// the tiles' order, above their four masks.
class TileMarks {
 public:
  // Loads both bitmaps; a missing or unreadable one leaves its size without marks.
  void Load(const BitmapLookup& findBitmap);
  // Marks each cell tile of that size with its colour's mark: the mask ANDed in clears the mark's
  // pixels, the ink ORed in then fills them. Tiles of a size without marks stay as they are.
  void Draw(std::span<CDibSurface, TileCount> cellTiles, int32_t cellSize) const;

 private:
  CDibSurface m_portrait;   // for 25-pixel cells
  CDibSurface m_landscape;  // for 18-pixel cells
};

/*
 * Loads one bitmap of marks for each cell size and stamps them into cell tiles that are already
 * built. Draw changes the tiles in place and keeps no copy of the plain ones, so taking the marks
 * off means making the tiles anew.
 */
#include "render/tile_marks.h"

#include "render/screen_layout.h"

namespace {

constexpr uint16_t PortraitMarksId = 150;
constexpr uint16_t LandscapeMarksId = 151;

}  // namespace

void TileMarks::Load(const BitmapLookup& findBitmap) {
  m_portrait.LoadFromResource(PortraitMarksId, findBitmap);
  m_landscape.LoadFromResource(LandscapeMarksId, findBitmap);
}

void TileMarks::Draw(std::span<CDibSurface, TileCount> cellTiles, int32_t cellSize) const {
  static_assert(NextCellSize == PortraitCellSize, "the NEXT box's cells share the portrait marks");
  const CDibSurface* marks = nullptr;
  if (cellSize == PortraitCellSize) marks = &m_portrait;
  if (cellSize == LandscapeCellSize) marks = &m_landscape;
  // A bitmap of another shape is no set of marks for this size: better none than misplaced ones.
  if (marks == nullptr || marks->Description().bmWidth != TileCount * cellSize ||
      marks->Description().bmHeight != 2 * cellSize) {
    return;
  }
  for (std::size_t k = 0; k < cellTiles.size(); ++k) {
    // Tile 2 at 25-pixel cells reads from x = 50 in a 100 x 50 bitmap, its mask from y = 25 and
    // its ink from y = 0.
    const auto left = static_cast<int32_t>(k) * cellSize;
    CDC& tile = cellTiles[k].m_dc;
    // The mask goes first: ANDed in after the ink, it would clear the mark again.
    tile.BitBlt(0, 0, cellSize, cellSize, &marks->m_dc, left, cellSize, SRCAND);
    tile.BitBlt(0, 0, cellSize, cellSize, &marks->m_dc, left, 0, SRCPAINT);
  }
}

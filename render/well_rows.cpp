#include "render/well_rows.h"

#include <algorithm>

#include "render/screen_layout.h"

void WellRows::Create() {
  constexpr int32_t Largest = std::max(PortraitCellSize, LandscapeCellSize);
  for (Row& row : m_rows) {
    row.made = false;
    row.picture.Create(BoardColumns * Largest, Largest, 1, 16, nullptr);
  }
}

bool WellRows::Draw(CDC& to, int row, int32_t x, int32_t y, int32_t cellSize,
                    const std::array<CDibSurface, TileCount>& cells, const CDibSurface& background,
                    uint64_t backgroundBuild) {
  Row& kept = m_rows[static_cast<std::size_t>(row)];
  const BITMAP& size = kept.picture.Description();
  if (background.IsEmpty() || size.bmWidth < BoardColumns * cellSize || size.bmHeight < cellSize) return false;
  Key key{{}, x, y, cellSize, backgroundBuild};
  for (int column = 0; column < BoardColumns; ++column)
    key.values[static_cast<std::size_t>(column)] = g_board.At(column, row);
  if (!kept.made || !(kept.key == key)) {
    // Parts of the row outside the background are never shown, so they may hold anything.
    kept.picture.m_dc.BitBlt(0, 0, BoardColumns * cellSize, cellSize, &background.m_dc, x, y, SRCCOPY);
    for (int column = 0; column < BoardColumns; ++column) {
      const int value = key.values[static_cast<std::size_t>(column)];
      if (value < 1 || value > TileCount) continue;  // empty; nothing else is ever stored
      kept.picture.m_dc.BitBlt(column * cellSize, 0, cellSize, cellSize,
                               &cells[static_cast<std::size_t>(value - 1)].m_dc, 0, 0, SRCCOPY);
    }
    kept.key = key;
    kept.made = true;
  }
  to.BitBlt(x, y, BoardColumns * cellSize, cellSize, &kept.picture.m_dc, 0, 0, SRCCOPY);
  return true;
}

/*
 * Tracks which rows of the well the back buffer still shows, so that an unchanged row costs no
 * transfer. MarkShownPending opens a frame; Draw then settles a row by matching its key or
 * redrawing it, and the wipes restore the background under rows left over. A row is pending only
 * while it is also shown.
 */
#include "render/well_rows.h"

#include "render/drawn_areas.h"

bool WellRows::Draw(CDC& to, int row, int32_t x, int32_t y, int32_t cellSize,
                    const std::array<CDibSurface, TileCount>& cells, const CDibSurface& background,
                    uint64_t backgroundBuild) {
  if (background.IsEmpty()) return false;
  Row& shown = m_rows[static_cast<std::size_t>(row)];
  // The build number belongs to the key because empty cells show the background, which may have
  // changed under equal values.
  Key key{{}, x, y, cellSize, backgroundBuild};
  for (int column = 0; column < BoardColumns; ++column)
    key.values[static_cast<std::size_t>(column)] = g_board.At(column, row);
  if (shown.shown && shown.key == key) {
    shown.pending = false;
    return true;
  }
  // Drawn over the row it shows, the new row wipes its own empty cells; elsewhere the back buffer
  // already is the background there, once a pending row somewhere else is wiped.
  const bool over = shown.shown && shown.key.x == x && shown.key.y == y && shown.key.cellSize == cellSize;
  // Wiping comes before the tiles, since the old band may overlap the new place.
  if (!over) WipeIfPending(row, to, background.m_dc);
  for (int column = 0; column < BoardColumns; ++column) {
    const int value = key.values[static_cast<std::size_t>(column)];
    const int32_t left = x + column * cellSize;
    if (value >= 1 && value <= TileCount) {
      to.BitBlt(left, y, cellSize, cellSize, &cells[static_cast<std::size_t>(value - 1)].m_dc, 0, 0, SRCCOPY);
    } else if (over) {  // empty; nothing else is ever stored
      to.BitBlt(left, y, cellSize, cellSize, &background.m_dc, left, y, SRCCOPY);
    }
  }
  shown = {key, true, false};
  return true;
}

// The right and bottom edges are exclusive: x 25, y 45 and cell size 25 give (25, 45) to (275,
// 70).
RECT WellRows::Band(const Row& row) {
  return {row.key.x, row.key.y, row.key.x + BoardColumns * row.key.cellSize, row.key.y + row.key.cellSize};
}

void WellRows::ForgetShown() {
  for (Row& row : m_rows) row.shown = row.pending = false;
}

// Only flags change here, so pending rows must be wiped first, as NoteDrawing does, or their old
// cells could stay visible.
void WellRows::ForgetShownOver(const RECT& area) {
  for (Row& row : m_rows) {
    if (row.shown && Overlap(Band(row), area)) row.shown = row.pending = false;
  }
}

void WellRows::MarkShownPending() {
  for (Row& row : m_rows) row.pending = row.shown;
}

std::size_t WellRows::ShownBands(std::array<RECT, BoardRows>& bands) const {
  std::size_t count = 0;
  for (const Row& row : m_rows) {
    if (row.shown) bands[count++] = Band(row);
  }
  return count;
}

void WellRows::WipeIfPending(int row, CDC& to, const CDC& background) {
  Row& kept = m_rows[static_cast<std::size_t>(row)];
  // A shown row that is not pending belongs to the current frame and must stay.
  if (!kept.pending) return;
  const RECT band = Band(kept);
  to.BitBlt(band.left, band.top, band.right - band.left, band.bottom - band.top, &background, band.left, band.top,
            SRCCOPY);
  kept.shown = kept.pending = false;
}

void WellRows::WipePending(CDC& to, const CDC& background) {
  for (int row = 0; row < BoardRows; ++row) WipeIfPending(row, to, background);
}

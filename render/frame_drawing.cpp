// The drawing routines of a composed frame, each a handful of block transfers and texts into the
// back buffer; nothing here allocates.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "game/board.h"
#include "game/shapes.h"
#include "render/frame_composer.h"

namespace {

constexpr COLORREF LevelColour = 0x00FF4040;  // (64, 64, 255)
constexpr COLORREF ScoreColour = 0x0000FFFF;  // (255, 255, 0)
constexpr int32_t BarAbove = 2;               // the bar's top row lies this far above its text
constexpr int32_t ScoreOffset = 50;           // the score's text and bar lie this far below the level's
constexpr std::size_t TextCapacity = 40;

}  // namespace

// Outside what was drawn since the last wipe the back buffer still is the background, so copying
// back only those areas gives the same picture as copying the whole background would.
void FrameComposer::RedrawAll(int32_t state) {
  UpdateLayout();
  UpdateBackground(state);
  if (m_wholeWipeDue) {
    m_backBuffer.m_dc.BitBlt(0, 0, m_layout.clientWidth, m_layout.clientHeight, &m_background.m_dc, 0, 0, SRCCOPY);
    m_drawn.Clear();
    m_wholeWipeDue = false;
  } else {
    m_drawn.Restore(m_backBuffer.m_dc, m_background.m_dc);
  }
}

void FrameComposer::DrawBoard() {
  RECT drawn{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int row = 0; row < BoardRows; ++row) {
    for (int column = 0; column < BoardColumns; ++column) {
      const int value = g_board.At(column, row);
      if (value < 1 || value > TileCount) continue;  // empty; nothing else is ever stored
      const int32_t x = m_layout.boardX + (column + 1) * m_layout.cellSize;
      const int32_t y = m_layout.boardY + (row + 1) * m_layout.cellSize;
      m_tiles[static_cast<std::size_t>(value - 1)].StretchTo(&m_backBuffer.m_dc, x, y, m_layout.cellSize,
                                                             m_layout.cellSize);
      drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + m_layout.cellSize),
               std::max(drawn.bottom, y + m_layout.cellSize)};
    }
  }
  m_drawn.Add(drawn);
}

void FrameComposer::DrawNextPiece(const Piece& piece) {
  if (piece.shape < 0 || piece.shape >= ShapeCount || piece.rotation < 0 || piece.rotation >= RotationCount ||
      piece.colour < 0 || piece.colour >= TileCount) {
    return;  // no such piece is ever made
  }
  const CDibSurface& tile = m_tiles[static_cast<std::size_t>(piece.colour)];
  m_drawn.Add({m_layout.nextX + NextCellSize, m_layout.nextY + NextCellSize, m_layout.nextX + 5 * NextCellSize,
               m_layout.nextY + 5 * NextCellSize});
  // The offsets lie within -1..2, so every cell lands inside the box's centre square.
  for (const CellOffset& cell : ShapeOf(piece).cells) {
    tile.StretchTo(&m_backBuffer.m_dc, m_layout.nextX + (cell.dx + 2) * NextCellSize,
                   m_layout.nextY + (cell.dy + 2) * NextCellSize, NextCellSize, NextCellSize);
  }
}

void FrameComposer::DrawPanel(int32_t level, int32_t score) {
  CDC& dc = m_backBuffer.m_dc;
  RECT text{m_layout.panelX, m_layout.panelY, m_layout.panelX + PanelWidth, m_layout.panelY + PanelHeight};
  wchar_t levelText[TextCapacity];
  wchar_t scoreText[TextCapacity];
  std::swprintf(levelText, TextCapacity, L"Level %02d", level);
  std::swprintf(scoreText, TextCapacity, L"Score %06d", score);

  m_drawn.Add({m_layout.panelX, m_layout.panelY - BarAbove, m_layout.panelX + PanelWidth,
               m_layout.panelY + ScoreOffset + PanelHeight});
  m_drawn.Add({m_layout.nextX, m_layout.nextY, m_layout.nextX + NextBoxSize, m_layout.nextY + NextBoxSize});
  // Only the bar's own 30 rows of each 150 x 100 transfer land; the rest of the panel keeps the picture.
  dc.BitBlt(m_layout.panelX, m_layout.panelY - BarAbove, PanelWidth, PanelHeight, &m_bar.m_dc, 0, 0, SRCCOPY);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(LevelColour);
  dc.DrawText(levelText, -1, &text, DT_CENTER);

  text.top += ScoreOffset;
  text.bottom += ScoreOffset;
  dc.BitBlt(m_layout.panelX, m_layout.panelY + ScoreOffset - BarAbove, PanelWidth, PanelHeight, &m_bar.m_dc, 0, 0,
            SRCCOPY);
  dc.SetTextColor(ScoreColour);
  dc.DrawText(scoreText, -1, &text, DT_CENTER);

  // The mask blackens the box outside its centre square; the frame is then painted over the black.
  dc.BitBlt(m_layout.nextX, m_layout.nextY, NextBoxSize, NextBoxSize, &m_nextMask.m_dc, 0, 0, SRCAND);
  dc.BitBlt(m_layout.nextX, m_layout.nextY, NextBoxSize, NextBoxSize, &m_nextFrame.m_dc, 0, 0, SRCPAINT);
}

void FrameComposer::DrawMessage(const wchar_t* text, COLORREF colour, const RECT& rect) {
  m_drawn.Add(rect);  // the text is cut at its rectangle
  CDC& dc = m_backBuffer.m_dc;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  dc.DrawText(text, -1, &rect, DT_CENTER);
}

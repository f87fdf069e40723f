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

RECT FrameComposer::WellArea(const ScreenLayout& layout) {
  return {layout.boardX + layout.cellSize, layout.boardY + layout.cellSize,
          layout.boardX + (BoardColumns + 1) * layout.cellSize, layout.boardY + (BoardRows + 1) * layout.cellSize};
}

RECT FrameComposer::PanelArea(const ScreenLayout& layout) {
  return {std::min(layout.panelX, layout.nextX), std::min(layout.panelY - BarAbove, layout.nextY),
          std::max(layout.panelX + PanelWidth, layout.nextX + NextBoxSize),
          std::max(layout.panelY + ScoreOffset + PanelHeight, layout.nextY + NextBoxSize)};
}

// Outside what was drawn since the last wipe the back buffer still is the background, so copying
// back only those areas gives the same picture as copying the whole background would. The well's
// rows that the back buffer shows as kept are left for DrawBoard, which mostly draws them the
// same; whatever else comes first wipes them.
void FrameComposer::RedrawAll(int32_t state) {
  UpdateLayout();
  UpdateBackground(state);
  if (m_wholeWipeDue) {
    m_backBuffer.m_dc.BitBlt(0, 0, m_layout.clientWidth, m_layout.clientHeight, &m_background.m_dc, 0, 0, SRCCOPY);
    m_drawn.Clear();
    m_wellRows.ForgetShown();
    m_wholeWipeDue = false;
  } else {
    std::array<RECT, BoardRows> shown{};
    const std::size_t count = m_wellRows.ShownBands(shown);
    m_drawn.Restore(m_backBuffer.m_dc, m_background.m_dc, std::span<const RECT>(shown.data(), count));
    m_wellRows.MarkShownPending();
  }
  m_panelGround = PanelGround::Background;
}

void FrameComposer::NoteDrawing(const RECT& area) {
  m_wellRows.WipePending(m_backBuffer.m_dc, m_background.m_dc);
  m_drawn.Add(area);
  m_wellRows.ForgetShownOver(area);
}

const CDibSurface& FrameComposer::BackBuffer() const {
  m_wellRows.WipePending(m_backBuffer.m_dc, m_background.m_dc);
  return m_backBuffer;
}

// Each occupied cell is copied from its tile. Over a plain background, rows the back buffer
// shows already are left as they are (see WellRows); over anything else the cells are drawn
// onto it.
void FrameComposer::DrawBoard() {
  const std::array<CDibSurface, TileCount>& cells = m_layout.landscape != 0 ? m_landscapeCells : m_portraitCells;
  const int32_t cell = m_layout.cellSize;
  const int32_t left = m_layout.boardX + cell;  // the well's first column, inside its frame
  // Since the last wipe, nothing drawn there yet.
  const bool plain = !m_wholeWipeDue && !m_drawn.Touches(WellArea(m_layout));
  RECT drawn{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int row = 0; row < BoardRows; ++row) {
    const int32_t y = m_layout.boardY + (row + 1) * cell;
    int32_t first = BoardColumns;
    int32_t last = -1;
    for (int column = 0; column < BoardColumns; ++column) {
      const int value = g_board.At(column, row);
      if (value < 1 || value > TileCount) continue;  // empty; nothing else is ever stored
      first = std::min(first, column);
      last = column;
    }
    if (last < 0) {
      m_wellRows.WipeIfPending(row, m_backBuffer.m_dc, m_background.m_dc);
      continue;
    }
    drawn = {std::min(drawn.left, left + first * cell), std::min(drawn.top, y),
             std::max(drawn.right, left + (last + 1) * cell), std::max(drawn.bottom, y + cell)};
    if (plain && m_wellRows.Draw(m_backBuffer.m_dc, row, left, y, cell, cells, m_background, m_backgroundBuild)) {
      continue;
    }
    m_wellRows.WipeIfPending(row, m_backBuffer.m_dc, m_background.m_dc);
    m_wellRows.ForgetShownOver({left, y, left + BoardColumns * cell, y + cell});
    for (int column = first; column <= last; ++column) {
      const int value = g_board.At(column, row);
      if (value < 1 || value > TileCount) continue;
      m_backBuffer.m_dc.BitBlt(left + column * cell, y, cell, cell, &cells[static_cast<std::size_t>(value - 1)].m_dc, 0,
                               0, SRCCOPY);
    }
  }
  m_drawn.Add(drawn);
  if (Overlap(drawn, PanelArea(m_layout))) m_panelGround = PanelGround::Other;
}

void FrameComposer::DrawNextPiece(const Piece& piece) {
  if (piece.shape < 0 || piece.shape >= ShapeCount || piece.rotation < 0 || piece.rotation >= RotationCount ||
      piece.colour < 0 || piece.colour >= TileCount) {
    return;  // no such piece is ever made
  }
  const RECT square{m_layout.nextX + NextCellSize, m_layout.nextY + NextCellSize, m_layout.nextX + 5 * NextCellSize,
                    m_layout.nextY + 5 * NextCellSize};
  if (m_panelGround == PanelGround::Background) {
    m_panelGround = PanelGround::NextPiece;
    m_nextPieceDrawn = piece;
  } else {
    m_panelGround = PanelGround::Other;
  }
  const CDC& tile = m_nextCells[static_cast<std::size_t>(piece.colour)].m_dc;
  NoteDrawing(square);
  // The offsets lie within -1..2, so every cell lands inside the box's centre square.
  for (const CellOffset& cell : ShapeOf(piece).cells) {
    m_backBuffer.m_dc.BitBlt(m_layout.nextX + (cell.dx + 2) * NextCellSize,
                             m_layout.nextY + (cell.dy + 2) * NextCellSize, NextCellSize, NextCellSize, &tile, 0, 0,
                             SRCCOPY);
  }
}

// Drawn once for each level, score and next piece, then copied while they stay the same.
void FrameComposer::DrawPanel(int32_t level, int32_t score) {
  CDC& dc = m_backBuffer.m_dc;
  NoteDrawing({m_layout.panelX, m_layout.panelY - BarAbove, m_layout.panelX + PanelWidth,
               m_layout.panelY + ScoreOffset + PanelHeight});
  NoteDrawing({m_layout.nextX, m_layout.nextY, m_layout.nextX + NextBoxSize, m_layout.nextY + NextBoxSize});
  const RECT area = PanelArea(m_layout);
  m_wellRows.ForgetShownOver(area);  // a kept panel is copied whole
  const bool nextPiece = m_panelGround == PanelGround::NextPiece;
  const PanelMemo::Key key{m_layout, m_backgroundBuild, nextPiece, nextPiece ? m_nextPieceDrawn : Piece{}, level,
                           score};
  // Without a background the wipes leave the frame before beneath, which no key describes.
  const bool known = m_panelGround != PanelGround::Other && !m_background.IsEmpty();
  m_panelGround = PanelGround::Other;
  if (known && m_panelMemo.CopyTo(dc, area, key)) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ScoreColour);  // as the drawing leaves them
    return;
  }

  RECT text{m_layout.panelX, m_layout.panelY, m_layout.panelX + PanelWidth, m_layout.panelY + PanelHeight};
  wchar_t levelText[TextCapacity];
  wchar_t scoreText[TextCapacity];
  std::swprintf(levelText, TextCapacity, L"Level %02d", level);
  std::swprintf(scoreText, TextCapacity, L"Score %06d", score);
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
  if (known) m_panelMemo.Keep(dc, area, key);
}

void FrameComposer::DrawMessage(const wchar_t* text, COLORREF colour, const RECT& rect) {
  NoteDrawing(rect);  // the text is cut at its rectangle
  if (Overlap(rect, PanelArea(m_layout))) m_panelGround = PanelGround::Other;
  CDC& dc = m_backBuffer.m_dc;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  dc.DrawText(text, -1, &rect, DT_CENTER);
}

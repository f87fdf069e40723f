/*
 * Turns pointer positions into steps by measuring the whole distance from the press and handing
 * out only what earlier calls have not yet reported. Press resets the stroke, Move picks its axis
 * once and keeps it, and Release runs a last Move before deciding between tap, flick and rows.
 */
#include "shell/touch_gestures.h"

#include <algorithm>
#include <cstdlib>

void TouchGestures::Press(int32_t x, int32_t y, uint32_t now, int32_t cellSize) {
  m_pressed = true;
  m_startX = x;
  m_startY = y;
  m_startTime = now;
  // At least 2, so that half a cell is never 0, which would end a tap without any movement.
  m_cellSize = std::max(cellSize, 2);
  m_axis = Axis::Undecided;
  m_columnsDone = 0;
  m_rowsDone = 0;
}

int32_t TouchGestures::RowsTo(int32_t y) const { return std::max((y - m_startY) / m_cellSize, 0); }

GestureSteps TouchGestures::Move(int32_t x, int32_t y, uint32_t now) {
  GestureSteps steps;
  if (!m_pressed) return steps;
  const int32_t dx = x - m_startX;
  const int32_t dy = y - m_startY;
  // Within half a cell of where it began, a press is still a tap.
  const int32_t tapArea = m_cellSize / 2;
  if (m_axis == Axis::Undecided && (std::abs(dx) >= tapArea || std::abs(dy) >= tapArea)) {
    m_axis = std::abs(dx) >= std::abs(dy) ? Axis::Sideways : Axis::Vertical;
  }
  if (m_axis == Axis::Sideways) {
    // With 20-pixel cells, dx 50 gives 2 columns; going back to dx 15 gives 0, so steps.columns is
    // -2.
    const int32_t columns = dx / m_cellSize;
    steps.columns = columns - m_columnsDone;
    m_columnsDone = columns;
  } else if (m_axis == Axis::Vertical && now - m_startTime > FlickMaxMs) {
    // Rows never go back: moving up again earns nothing until the stroke passes its lowest row.
    const int32_t rows = std::max(RowsTo(y), m_rowsDone);
    steps.rows = rows - m_rowsDone;
    m_rowsDone = rows;
  }
  return steps;
}

GestureSteps TouchGestures::Release(int32_t x, int32_t y, uint32_t now) {
  GestureSteps steps = Move(x, y, now);
  if (!m_pressed) return steps;
  m_pressed = false;
  const uint32_t duration = now - m_startTime;
  if (m_axis == Axis::Undecided) {
    steps.tap = duration <= TapMaxMs;
  } else if (m_axis == Axis::Vertical && duration <= FlickMaxMs) {
    // Quick: a flick when it went far enough, otherwise the rows it made, now that it ended.
    if (y - m_startY >= FlickCells * m_cellSize) {
      steps.flick = true;
    } else {
      steps.rows = std::max(RowsTo(y) - m_rowsDone, 0);
    }
  }
  return steps;
}

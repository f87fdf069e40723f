#include "platform/gdi/line.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Rows and columns, the lines the program draws, are clipped before any pixel is visited.
void DrawStraight(DibSection& dib, POINT from, POINT to, uint32_t value) {
  if (from.y == to.y) {
    if (from.y < 0 || from.y >= dib.Height()) return;
    // The end point is left out on its own side: [from, to) going right, (to, from] going left.
    const int64_t first = from.x <= to.x ? from.x : int64_t{to.x} + 1;
    const int64_t last = from.x <= to.x ? int64_t{to.x} - 1 : from.x;
    for (int64_t x = std::max<int64_t>(first, 0); x <= std::min<int64_t>(last, dib.Width() - 1); ++x) {
      dib.SetValue(static_cast<int32_t>(x), from.y, value);
    }
    return;
  }
  if (from.x < 0 || from.x >= dib.Width()) return;
  const int64_t first = from.y <= to.y ? from.y : int64_t{to.y} + 1;
  const int64_t last = from.y <= to.y ? int64_t{to.y} - 1 : from.y;
  for (int64_t y = std::max<int64_t>(first, 0); y <= std::min<int64_t>(last, dib.Height() - 1); ++y) {
    dib.SetValue(from.x, static_cast<int32_t>(y), value);
  }
}

}  // namespace

void DrawLine(DibSection& dib, POINT from, POINT to, uint32_t value) {
  if (from.x == to.x || from.y == to.y) {
    DrawStraight(dib, from, to, value);
    return;
  }
  // Bresenham's walk over the longer axis.
  const int64_t dx = std::llabs(int64_t{to.x} - from.x);
  const int64_t dy = -std::llabs(int64_t{to.y} - from.y);
  const int64_t stepX = from.x < to.x ? 1 : -1;
  const int64_t stepY = from.y < to.y ? 1 : -1;
  int64_t error = dx + dy;
  int64_t x = from.x;
  int64_t y = from.y;
  while (x != to.x || y != to.y) {
    if (x >= 0 && x < dib.Width() && y >= 0 && y < dib.Height()) {
      dib.SetValue(static_cast<int32_t>(x), static_cast<int32_t>(y), value);
    }
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

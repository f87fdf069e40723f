/*
 * Remembers which rectangles of a picture were drawn over and copies the background back over just
 * those. Add collects them, Touches asks about them, and Restore copies them back and empties the
 * list for the next round.
 */
#include "render/drawn_areas.h"

#include <algorithm>

void DrawnAreas::Add(const RECT& area) {
  if (area.left >= area.right || area.top >= area.bottom) return;
  if (m_count < Capacity) {
    m_areas[m_count++] = area;
    return;
  }
  // Once all 8 slots are taken, the last one grows to hold each further area, while the first
  // seven stay exact. The joined rectangle may include pixels never drawn on, so Touches can
  // answer true for those too.
  RECT& all = m_areas[Capacity - 1];
  all = {std::min(all.left, area.left), std::min(all.top, area.top), std::max(all.right, area.right),
         std::max(all.bottom, area.bottom)};
}

namespace {

void Copy(CDC& to, const CDC& from, const RECT& area) {
  if (area.left >= area.right || area.top >= area.bottom) return;
  to.BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, &from, area.left, area.top, SRCCOPY);
}

}  // namespace

// Walks down the area: above each kept rectangle it lies, the whole width is copied; beside it,
// only what is left and right of it.
void DrawnAreas::Restore(CDC& to, const CDC& from, std::span<const RECT> kept) {
  for (std::size_t i = 0; i < m_count; ++i) {
    const RECT& area = m_areas[i];
    // For an area from (0, 0) to (10, 10) and a kept (3, 2) to (6, 5), this copies rows 0 to 1 in
    // full, columns 0 to 2 and 6 to 9 of rows 2 to 4, then rows 5 to 9 in full.
    int32_t top = area.top;
    for (const RECT& hole : kept) {
      if (!Overlap(hole, area)) continue;
      const int32_t bottom = std::min(hole.bottom, area.bottom);
      // A kept rectangle that starts above top makes this strip empty, and Copy skips it.
      Copy(to, from, {area.left, top, area.right, std::max(top, hole.top)});
      top = std::max(top, hole.top);
      Copy(to, from, {area.left, top, std::min(area.right, hole.left), bottom});
      Copy(to, from, {std::max(area.left, hole.right), top, area.right, bottom});
      top = bottom;
    }
    Copy(to, from, {area.left, top, area.right, area.bottom});
  }
  m_count = 0;
}

bool DrawnAreas::Touches(const RECT& area) const {
  return std::any_of(m_areas.begin(), m_areas.begin() + static_cast<std::ptrdiff_t>(m_count),
                     [&area](const RECT& drawn) { return Overlap(drawn, area); });
}

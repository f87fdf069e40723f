#include "render/drawn_areas.h"

#include <algorithm>

void DrawnAreas::Add(const RECT& area) {
  if (area.left >= area.right || area.top >= area.bottom) return;
  if (m_count < Capacity) {
    m_areas[m_count++] = area;
    return;
  }
  RECT& all = m_areas[Capacity - 1];
  all = {std::min(all.left, area.left), std::min(all.top, area.top), std::max(all.right, area.right),
         std::max(all.bottom, area.bottom)};
}

void DrawnAreas::Restore(CDC& to, const CDC& from) {
  for (std::size_t i = 0; i < m_count; ++i) {
    const RECT& area = m_areas[i];
    to.BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, &from, area.left, area.top, SRCCOPY);
  }
  m_count = 0;
}

bool DrawnAreas::Touches(const RECT& area) const {
  return std::any_of(m_areas.begin(), m_areas.begin() + static_cast<std::ptrdiff_t>(m_count),
                     [&area](const RECT& drawn) { return Overlap(drawn, area); });
}

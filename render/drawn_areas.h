#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/gdi/dc.h"

// Whether two rectangles (right and bottom edges excluded) share a pixel.
inline bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The rectangles drawn into a picture since it was last a plain copy of its background, so that
// making it one again copies only those. A few rectangles are kept apart; beyond that they are
// joined into one that holds them all.
class DrawnAreas {
 public:
  void Add(const RECT& area);
  // Whether anything was drawn into the area since the areas were last forgotten.
  bool Touches(const RECT& area) const;
  // Copies each area from `from` into `to`, at the same place, and forgets them. Pixels inside
  // one of `kept` (ordered top to bottom, none overlapping another) are left as they are.
  void Restore(CDC& to, const CDC& from, std::span<const RECT> kept = {});
  // Forgets the areas, as a copy of the whole background has made them plain again.
  void Clear() { m_count = 0; }

 private:
  static constexpr std::size_t Capacity = 8;
  std::array<RECT, Capacity> m_areas{};
  std::size_t m_count = 0;
};

/*
 * Grows a rectangle over the rows that differ, comparing bytes and converting to pixel columns at
 * the end of each row.
 */
#include "platform/gdi/changed_area.h"

#include <algorithm>
#include <cstring>

ChangedArea FindChangedArea(PixelRows before, PixelRows after, int32_t width, int32_t pixelBytes, int32_t top,
                            int32_t bottom) {
  const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(pixelBytes);
  // Starts inside out, so the first differing row sets all four edges.
  ChangedArea area{width, bottom, 0, top};
  for (int32_t y = top; y < bottom; ++y) {
    const uint8_t* was = before.Row(y);
    const uint8_t* is = after.Row(y);
    // Most rows of a frame are as they were, and one comparison of the whole row tells so.
    if (std::memcmp(was, is, rowBytes) == 0) continue;
    // The row is known to differ, so both scans stop without a bounds check.
    std::size_t first = 0;
    while (was[first] == is[first]) ++first;
    std::size_t last = rowBytes;
    while (was[last - 1] == is[last - 1]) --last;
    area.left = std::min(area.left, static_cast<int32_t>(first / static_cast<std::size_t>(pixelBytes)));
    // At 3 bytes per pixel, a lone difference in byte 7 gives left 2 and right 3.
    area.right = std::max(area.right, static_cast<int32_t>((last - 1) / static_cast<std::size_t>(pixelBytes)) + 1);
    area.top = std::min(area.top, y);
    area.bottom = y + 1;
  }
  return area.IsEmpty() ? ChangedArea{} : area;
}

#pragma once

#include <cstddef>
#include <cstdint>

// Two pictures of the same size compared: where the second differs from the first. What is sent
// on after a frame (to the screen, into a video) is only that rectangle, so it is found the same
// way, row by row, wherever a frame is passed on.

// A picture's pixels in rows: the first byte of row 0 and the bytes from one row to the next
// (negative for pictures stored bottom-up).
struct PixelRows {
  const uint8_t* top = nullptr;
  std::ptrdiff_t step = 0;

  const uint8_t* Row(int32_t y) const { return top + y * step; }
};

// Columns [left, right) of rows [top, bottom); empty when nothing differs.
struct ChangedArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool IsEmpty() const { return top >= bottom; }
  bool operator==(const ChangedArea&) const = default;
};

// The smallest rectangle holding every pixel of rows [top, bottom) in which `after` differs from
// `before`, each row `width` pixels of `pixelBytes` bytes.
ChangedArea FindChangedArea(PixelRows before, PixelRows after, int32_t width, int32_t pixelBytes, int32_t top,
                            int32_t bottom);

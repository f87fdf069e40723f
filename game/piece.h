#pragma once

#include <cstdint>

// The falling-piece record, 12 bytes, in the order the saved-game file stores it.
struct Piece {
  int32_t x = 0;        // column of the pivot cell
  int32_t y = 0;        // row of the pivot cell; negative while above the top row
  int8_t shape = 0;     // 0..6
  int8_t rotation = 0;  // 0..3
  int8_t colour = 0;    // 0..3; stored in the well as colour + 1
  int8_t reserved = 0;  // read by no rule

  bool operator==(const Piece&) const = default;
};
static_assert(sizeof(Piece) == 12);

inline constexpr int32_t SpawnX = 4;
inline constexpr int32_t SpawnY = -1;

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/piece.h"

inline constexpr int ShapeCount = 7;
inline constexpr int RotationCount = 4;
inline constexpr int ColourCount = 4;

struct CellOffset {
  int8_t dx;
  int8_t dy;  // rows grow downward
};

// One record per shape and rotation: the bounding box (consulted by no rule) and the four cells
// as offsets from the pivot.
struct ShapeRecord {
  uint8_t width;
  uint8_t height;
  std::array<CellOffset, 4> cells;
};

extern const std::array<ShapeRecord, ShapeCount * RotationCount> ShapeTable;

// The record for a piece whose shape and rotation are in range.
inline const ShapeRecord& ShapeOf(const Piece& piece) {
  return ShapeTable[static_cast<std::size_t>(piece.shape * RotationCount + piece.rotation)];
}

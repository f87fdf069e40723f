#pragma once

#include <array>
#include <cstdint>

#include "game/board.h"
#include "render/dib_surface.h"
#include "render/tiles.h"

// Each row of the well as the back buffer shows it: its tiles over the background, one picture
// the width of the well. A row is put together only when its cells, its place or the background
// beneath changed; a frame then writes the well a whole pixel row at a time, the way memory
// likes it, instead of in short pieces a cell wide.
class WellRows {
 public:
  // Made with the view's surfaces, at the larger cell size, so that composing allocates nothing.
  void Create();

  // Draws row `row` of the well (its cells from g_board) with its top-left corner at (x, y), each
  // occupied cell as its tile of `cells`, each empty one as `background` shows it there, which the
  // back buffer shows too. False, drawing nothing, when the row cannot be kept.
  bool Draw(CDC& to, int row, int32_t x, int32_t y, int32_t cellSize, const std::array<CDibSurface, TileCount>& cells,
            const CDibSurface& background, uint64_t backgroundBuild);

 private:
  struct Key {
    std::array<int8_t, BoardColumns> values{};
    int32_t x = 0;
    int32_t y = 0;
    int32_t cellSize = 0;
    uint64_t backgroundBuild = 0;
    bool operator==(const Key&) const = default;
  };
  struct Row {
    CDibSurface picture;
    Key key;
    bool made = false;
  };
  std::array<Row, BoardRows> m_rows;
};

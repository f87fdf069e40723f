#pragma once

#include <array>
#include <cstdint>

#include "game/board.h"
#include "render/dib_surface.h"
#include "render/tiles.h"

// What the back buffer shows of each row of the well: the row's cells, drawn over the
// background at a place, untouched since. A new frame leaves those rows in place instead of
// wiping them (they are "pending"): drawing a row the same again then costs nothing, a changed
// row is drawn once, each cell a tile or the background, and a row the frame does not draw is
// wiped from the background before anything else is drawn there.
class WellRows {
 public:
  // Draws row `row` of the well (its cells from g_board) with its top-left corner at (x, y), each
  // occupied cell as its tile of `cells`, each empty one as `background` shows it there, unless
  // the back buffer shows that row there already. False, drawing nothing, without a background
  // to wipe from.
  bool Draw(CDC& to, int row, int32_t x, int32_t y, int32_t cellSize, const std::array<CDibSurface, TileCount>& cells,
            const CDibSurface& background, uint64_t backgroundBuild);

  // The back buffer is new or was wiped whole: it shows no row.
  void ForgetShown();
  // Something else is drawn over `area`: the rows it touches are no longer shown as kept.
  void ForgetShownOver(const RECT& area);
  // The start of a frame: every row shown so far is pending until drawn again or wiped.
  void MarkShownPending();
  // The places of the rows the back buffer shows, top to bottom; returns how many.
  std::size_t ShownBands(std::array<RECT, BoardRows>& bands) const;
  // Wipes row `row` from `background` if it is still pending, as when the frame does not draw it
  // whole; WipePending does so for every pending row.
  void WipeIfPending(int row, CDC& to, const CDC& background);
  void WipePending(CDC& to, const CDC& background);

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
    Key key;
    bool shown = false;    // the back buffer shows the row as key says, at its place
    bool pending = false;  // shown by an earlier frame, not yet drawn by this one
  };
  static RECT Band(const Row& row);

  std::array<Row, BoardRows> m_rows;
};

#pragma once

#include <cstdint>

// Where everything goes in a client area of the given size. Portrait (narrower than tall) has
// 25-pixel cells, landscape (a square counts as landscape) 18-pixel cells; the framed well (12 x 20
// cells), a 10-pixel gap and the 150-pixel column of panel and NEXT box are centred across the width.
struct ScreenLayout {
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  int32_t landscape = 0;  // 0 portrait, 1 landscape
  int32_t cellSize = 25;
  int32_t boardX = 0;  // the framed well's top-left corner
  int32_t boardY = 0;
  int32_t panelX = 0;  // the level and score panel, 150 x 100
  int32_t panelY = 0;
  int32_t nextX = 0;  // the NEXT box, 150 x 150
  int32_t nextY = 0;

  bool operator==(const ScreenLayout&) const = default;
};

inline constexpr int32_t PortraitCellSize = 25;
inline constexpr int32_t LandscapeCellSize = 18;
inline constexpr int32_t FrameColumns = 12;  // the well's 10 columns and a frame cell on each side
inline constexpr int32_t FrameRows = 20;
inline constexpr int32_t PanelWidth = 150;
inline constexpr int32_t PanelHeight = 100;
inline constexpr int32_t NextBoxSize = 150;
inline constexpr int32_t NextCellSize = 25;  // in both orientations

ScreenLayout ComputeLayout(int32_t width, int32_t height);

struct ClientSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The smallest client that shows the whole picture, nothing cut off, in one orientation: the
// framed well, the gap and the panel column across; the framed well below its top margin down.
// 460 x 520 in portrait, 376 x 360 in landscape.
ClientSize SmallestWholeClient(bool landscape);

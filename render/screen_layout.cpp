#include "render/screen_layout.h"

namespace {

constexpr int32_t Gap = 10;  // between the framed well and the panel column

int32_t CellSize(bool landscape) { return landscape ? LandscapeCellSize : PortraitCellSize; }
int32_t BoardTop(bool landscape) { return landscape ? 0 : 20; }
int32_t UsedWidth(int32_t cellSize) { return FrameColumns * cellSize + Gap + PanelWidth; }

}  // namespace

ScreenLayout ComputeLayout(int32_t width, int32_t height) {
  ScreenLayout layout;
  layout.clientWidth = width;
  layout.clientHeight = height;
  layout.landscape = width < height ? 0 : 1;
  layout.cellSize = CellSize(layout.landscape != 0);
  layout.boardY = BoardTop(layout.landscape != 0);
  // A client narrower than the whole gives a negative origin: the well's left part lies outside.
  layout.boardX = static_cast<int32_t>((int64_t{width} - UsedWidth(layout.cellSize)) / 2);
  layout.panelX = layout.nextX = layout.boardX + FrameColumns * layout.cellSize + Gap;
  layout.panelY = 50;
  layout.nextY = 150;
  return layout;
}

ClientSize SmallestWholeClient(bool landscape) {
  const int32_t cellSize = CellSize(landscape);
  return {UsedWidth(cellSize), BoardTop(landscape) + FrameRows * cellSize};
}

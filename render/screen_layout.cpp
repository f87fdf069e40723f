#include "render/screen_layout.h"

namespace {

constexpr int32_t Gap = 10;  // between the framed well and the panel column

}  // namespace

ScreenLayout ComputeLayout(int32_t width, int32_t height) {
  ScreenLayout layout;
  layout.clientWidth = width;
  layout.clientHeight = height;
  layout.landscape = width < height ? 0 : 1;
  layout.cellSize = layout.landscape != 0 ? LandscapeCellSize : PortraitCellSize;
  layout.boardY = layout.landscape != 0 ? 0 : 20;
  // A client narrower than the whole gives a negative origin: the well's left part lies outside.
  const int32_t used = FrameColumns * layout.cellSize + Gap + PanelWidth;
  layout.boardX = static_cast<int32_t>((int64_t{width} - used) / 2);
  layout.panelX = layout.nextX = layout.boardX + FrameColumns * layout.cellSize + Gap;
  layout.panelY = 50;
  layout.nextY = 150;
  return layout;
}

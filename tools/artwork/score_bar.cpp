/*
 * Fills the bar pixel by pixel, choosing each palette index by the distance to the nearest edge.
 */
#include "tools/artwork/score_bar.h"

#include <algorithm>

#include "tools/artwork/vga_palette.h"

IndexedImage DrawScoreBar() {
  constexpr int kWidth = 150;
  constexpr int kHeight = 30;
  IndexedImage bar{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight), VgaPalette()};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Pixel (5, 1) gives min(5, 1, 144, 28) = 1 and is white.
      const int ring = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y});
      bar.indices[y * kWidth + x] = ring == 0 ? kVgaBlack : ring == 1 ? kVgaWhite : kVgaDarkRed;
    }
  }
  return bar;
}

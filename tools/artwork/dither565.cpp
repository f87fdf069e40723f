/*
 * Turns a canvas into 8-bit pixels by error diffusion. The canvas is first copied into a buffer of
 * wanted values; rows are then visited top down, and what rounding a component loses is added to
 * neighbours still to be visited. The result therefore depends on the visiting order, and the
 * buffer changes while it is being read.
 */
#include "tools/artwork/dither565.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Fills the low bits with a copy of the top ones: 5-bit 16 gives 128 | 4 = 132 and 31 gives 248 |
// 7 = 255. Needs bits from 4 to 8, or a shift would be negative.
int Widen(int level, int bits) { return (level << (8 - bits)) | (level >> (2 * bits - 8)); }

// The representable value nearest to value (0..255) for a component of the given bits.
int NearestLevelValue(double value, int bits) {
  const int top = (1 << bits) - 1;
  // Diffused error can push the value outside 0..255, hence the clamp. With 5 bits, 100 falls at
  // level 12.2; levels 12 and 13 widen to 99 and 107, so 99 is returned.
  const int below = std::clamp(static_cast<int>(std::floor(value * top / 255)), 0, top);
  const int above = std::min(below + 1, top);
  const int low = Widen(below, bits);
  const int high = Widen(above, bits);
  return value - low <= high - value ? low : high;
}

}  // namespace

Image8 ToImage8Dithered565(const Canvas& canvas) {
  const int width = canvas.Width();
  const int height = canvas.Height();
  constexpr std::array<int, 3> kBits{5, 6, 5};

  // Wanted values per component in 0..255, receiving the error diffused from neighbours.
  std::vector<std::array<double, 3>> wanted(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = canvas.Straight(x, y);
      wanted[static_cast<size_t>(y) * width + x] = {std::clamp(c.r, 0.0, 1.0) * 255, std::clamp(c.g, 0.0, 1.0) * 255,
                                                    std::clamp(c.b, 0.0, 1.0) * 255};
    }
  }

  Image8 image{width, height, std::vector<Rgba8>(static_cast<size_t>(width) * height)};
  const auto spread = [&](int x, int y, int component, double error) {
    // Shares that would leave the picture are dropped. y needs no lower check, since the calls
    // pass the current row or the next.
    if (x < 0 || x >= width || y >= height) return;
    wanted[static_cast<size_t>(y) * width + x][component] += error;
  };
  for (int y = 0; y < height; ++y) {
    // Alternate rows run right to left, so the diffusion leaves no diagonal grain.
    const bool forward = y % 2 == 0;
    const int step = forward ? 1 : -1;
    for (int i = 0; i < width; ++i) {
      const int x = forward ? i : width - 1 - i;
      std::array<uint8_t, 3> stored{};
      for (int component = 0; component < 3; ++component) {
        const double value = wanted[static_cast<size_t>(y) * width + x][component];
        const int level = NearestLevelValue(value, kBits[component]);
        stored[component] = static_cast<uint8_t>(level);
        const double error = value - level;
        // The four shares add up to 16/16; step mirrors them so that they reach pixels not yet
        // visited.
        spread(x + step, y, component, error * 7 / 16);
        spread(x - step, y + 1, component, error * 3 / 16);
        spread(x, y + 1, component, error * 5 / 16);
        spread(x + step, y + 1, component, error * 1 / 16);
      }
      image.pixels[static_cast<size_t>(y) * width + x] = {stored[0], stored[1], stored[2], 255};
    }
  }
  return image;
}

/*
 * Converts a canvas row by row to 8-bit pixels, in the order Image8::At expects.
 */
#include "tools/artwork/image8.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping first keeps the cast within 0..255; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

}  // namespace

Image8 ToImage8(const Canvas& canvas) {
  Image8 image{canvas.Width(), canvas.Height(), {}};
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Color color = canvas.Straight(x, y);
      image.pixels.push_back({ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(canvas.At(x, y).alpha)});
    }
  }
  return image;
}

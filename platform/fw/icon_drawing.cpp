/*
 * Blends a 32-bit BMP held in memory onto a DibSection. The header is checked in full before the
 * first pixel is written, so a rejected file leaves the target unchanged.
 */
#include "platform/fw/icon_drawing.h"

#include "platform/gdi/colour_conversion.h"

namespace {

uint32_t Read32(std::span<const uint8_t> bytes, size_t offset) {
  return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 | uint32_t{bytes[offset + 2]} << 16 |
         uint32_t{bytes[offset + 3]} << 24;
}

// Adding 127 rounds to the nearest value: over 200, under 101 and alpha 128 sum to 38427, and
// 38554 / 255 gives 151 where plain division gives 150.
uint8_t Mix(uint8_t over, uint8_t under, uint32_t alpha) {
  return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

void DrawIcon(DibSection& target, int32_t x, int32_t y, std::span<const uint8_t> bmpFile) {
  constexpr size_t HeaderEnd = 14 + 40;
  if (bmpFile.size() < HeaderEnd || bmpFile[0] != 'B' || bmpFile[1] != 'M') return;
  const uint32_t pixelsAt = Read32(bmpFile, 10);
  const auto width = static_cast<int32_t>(Read32(bmpFile, 18));
  const auto storedHeight = static_cast<int32_t>(Read32(bmpFile, 22));
  const uint32_t bitsPerPixel = Read32(bmpFile, 28) & 0xFFFF;
  const int32_t height = storedHeight < 0 ? -storedHeight : storedHeight;
  // The offset is compared with the file size first, so that the subtraction after it cannot wrap.
  if (bitsPerPixel != 32 || width <= 0 || width > 1024 || height == 0 || height > 1024 || pixelsAt > bmpFile.size() ||
      bmpFile.size() - pixelsAt < size_t(width) * size_t(height) * 4) {
    return;
  }
  for (int32_t row = 0; row < height; ++row) {
    // A positive stored height means the bottom row comes first: with height 16, row 0 is read
    // from stored row 15.
    const int32_t stored = storedHeight > 0 ? height - 1 - row : row;
    const uint8_t* pixel = bmpFile.data() + pixelsAt + size_t(stored) * size_t(width) * 4;
    for (int32_t column = 0; column < width; ++column, pixel += 4) {
      const int32_t tx = x + column;
      const int32_t ty = y + row;
      const uint32_t alpha = pixel[3];
      if (alpha == 0 || tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
      const COLORREF under = target.ColourOf(target.GetValue(tx, ty));
      // The file stores each pixel as blue, green, red, alpha, so red comes from pixel[2].
      const COLORREF mixed = RGB(Mix(pixel[2], GetRValue(under), alpha), Mix(pixel[1], GetGValue(under), alpha),
                                 Mix(pixel[0], GetBValue(under), alpha));
      target.SetValue(tx, ty, target.ValueOf(mixed));
    }
  }
  target.Changed();
}

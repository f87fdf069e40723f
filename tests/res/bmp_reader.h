#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A small, strict reader of uncompressed BMP files, written for the tests so that they check the
// artwork against the format itself rather than against the code that wrote it.
struct BmpPixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
  bool operator==(const BmpPixel&) const = default;
};

struct BmpImage {
  uint32_t headerSize = 0;   // 40 (BITMAPINFOHEADER), 108 (V4) or 124 (V5)
  uint32_t compression = 0;  // 0 BI_RGB, 3 BI_BITFIELDS
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  uint32_t alphaMask = 0;         // BI_BITFIELDS with a V4 or V5 header only
  std::vector<BmpPixel> palette;  // below 16 bits per pixel
  std::vector<uint8_t> indices;   // palette index per pixel, below 16 bits per pixel
  std::vector<BmpPixel> pixels;   // every pixel, row 0 at the top

  const BmpPixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t IndexAt(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// The image, or nothing with error set to what is wrong with the bytes.
std::optional<BmpImage> ReadBmp(std::span<const uint8_t> bytes, std::string& error);

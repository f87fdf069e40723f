#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/artwork/canvas.h"

// Finished pictures in the 8-bit form the files store, row 0 at the top.
struct Rgba8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
  bool operator==(const Rgba8&) const = default;
};

struct Image8 {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;

  const Rgba8& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A 16-colour picture: one colour-table index per pixel.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;
  std::array<Rgba8, 16> palette{};

  uint8_t At(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Each component rounded to the nearest of 256 levels, alpha kept (colour unpremultiplied).
Image8 ToImage8(const Canvas& canvas);

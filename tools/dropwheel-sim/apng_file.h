#pragma once

#include <cstdint>
#include <vector>

// One frame of an animated PNG: where it stands on the canvas, its rows already filtered and
// compressed, and how long it stays, in 40ths of a second.
struct ApngFrame {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t ticks = 1;
  bool clearAfter = false;  // its area goes back to transparent before the next frame
  std::vector<uint8_t> packed;
};

// The whole file: an 8-bit RGB canvas of the given size that plays the frames once, each drawn
// over what the frames before it left. still is the picture shown by viewers that do not animate;
// empty when the first frame covers the whole canvas and serves as that picture itself.
std::vector<uint8_t> EncodeApng(uint32_t width, uint32_t height, const std::vector<uint8_t>& still,
                                const std::vector<ApngFrame>& frames);

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A small, strict reader of the animated PNG files dropwheel-sim writes (8-bit RGB, no
// interlace, filter type 0 rows), written from the format's description so that the tests judge
// the writer by the format rather than by its own code. Every chunk's CRC is checked.
struct ApngPicture {
  std::vector<uint8_t> rgba;  // the whole canvas, four bytes a pixel, top row first
  uint32_t ticks = 0;         // how long it stays, in 40ths of a second
};

struct DecodedApng {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t plays = 0;
  bool stillIsFirstFrame = false;
  std::vector<ApngPicture> frames;  // the canvas as each frame leaves it

  // The canvas shown at the given 40th of a second from the start.
  const ApngPicture* At(uint32_t tick) const;
};

std::optional<DecodedApng> DecodeApng(std::span<const uint8_t> file, std::string& error);

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/dib_surface.h"
#include "tools/dropwheel-sim/apng_file.h"

// A frame's pixels as red, green, blue bytes, top row first.
struct RgbPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
  bool operator==(const RgbPicture&) const = default;
};

// Takes the frames of a run, one every 25 ms, and makes them an animated PNG at a whole-number
// magnification. A frame that repeats the one before only lengthens it, and a changed frame holds
// only the rectangle that changed, so an hour of play stays a file a browser opens.
class Video {
 public:
  explicit Video(int32_t scale) : m_scale(scale) {}

  // False when the frame's pixels could not be had (the surface is empty or out of memory).
  bool AddFrame(const CDibSurface& frame);
  bool HasFrames() const { return m_pending.has_value(); }
  // The whole file; at least one frame must have been added.
  std::vector<uint8_t> Finish();

 private:
  struct Area {
    int32_t x, y, width, height;
  };
  ApngFrame Encode(const RgbPicture& picture, Area area) const;
  void Show(const RgbPicture& picture, Area area);

  int32_t m_scale;
  std::optional<RgbPicture> m_first;
  RgbPicture m_previous;
  std::optional<ApngFrame> m_pending;  // the last frame, whose length is not known yet
  std::vector<ApngFrame> m_frames;
  uint32_t m_canvasWidth = 0;
  uint32_t m_canvasHeight = 0;
  bool m_resized = false;
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// The largest edge of a video's canvas, in pixels: as large as the largest view, unmagnified.
inline constexpr int64_t MaxVideoEdge = 32767;

// Why a view of width x height cannot be filmed at the magnification, or nothing when it can.
std::optional<std::string> VideoSizeRefusal(int64_t width, int64_t height, int64_t scale);

// Takes the frames of a run, one every 25 ms, and makes them an animated PNG at a whole-number
// magnification. A frame that repeats the one before only lengthens it, and a changed frame holds
// only the rectangle that changed, so an hour of play stays a file a browser opens.
class Video {
 public:
  explicit Video(int32_t scale) : m_scale(scale) {}

  // False when the frame's pixels could not be had (the surface is empty or out of memory).
  bool AddFrame(const CDibSurface& frame);
  // A view with no pixels (a window smaller than its soft-key bar) shows black, as the window
  // shows around the view: the whole canvas as it stands, or one pixel before any frame.
  void AddEmptyView();
  bool HasFrames() const { return m_pending.has_value(); }
  // The whole file; at least one frame must have been added.
  std::vector<uint8_t> Finish();

 private:
  struct Area {
    int32_t x, y, width, height;
  };
  ApngFrame Encode(const RgbPicture& picture, Area area) const;
  void Show(const RgbPicture& picture, Area area);
  void AddPicture(const RgbPicture& picture);

  int32_t m_scale;
  std::optional<RgbPicture> m_first;
  RgbPicture m_previous;
  std::optional<ApngFrame> m_pending;  // the last frame, whose length is not known yet
  std::vector<ApngFrame> m_frames;
  uint32_t m_canvasWidth = 0;
  uint32_t m_canvasHeight = 0;
  bool m_resized = false;
};

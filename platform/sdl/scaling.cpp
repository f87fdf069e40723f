/*
 * Derives a whole-number scale and the frame's size from the window and drawable sizes, then uses
 * those stored numbers to turn window positions into frame pixels.
 */
#include "platform/sdl/scaling.h"

#include <algorithm>

Scaling Scaling::For(int32_t windowWidth, int32_t windowHeight, int32_t drawableWidth, int32_t drawableHeight) {
  Scaling result;
  // At least 1 each, since these sizes become divisors here and in FrameX and FrameY.
  result.windowWidth = std::max(windowWidth, 1);
  result.windowHeight = std::max(windowHeight, 1);
  result.drawableWidth = std::max(drawableWidth, 1);
  result.drawableHeight = std::max(drawableHeight, 1);
  // The smaller of the two ratios, so that a drawable stretched unevenly still holds the frame.
  const int32_t byWidth = result.drawableWidth / result.windowWidth;
  const int32_t byHeight = result.drawableHeight / result.windowHeight;
  result.scale = std::max(1, std::min(byWidth, byHeight));
  result.frameWidth = result.drawableWidth / result.scale;
  result.frameHeight = result.drawableHeight / result.scale;
  return result;
}

int32_t Scaling::FrameX(int32_t windowX) const {
  // Multiplying first, in 64 bits, keeps fractional densities: 101 in an 800-wide window with 1200
  // drawable pixels at scale 1 gives 151.
  return static_cast<int32_t>(int64_t{windowX} * drawableWidth / windowWidth / scale);
}

int32_t Scaling::FrameY(int32_t windowY) const {
  return static_cast<int32_t>(int64_t{windowY} * drawableHeight / windowHeight / scale);
}

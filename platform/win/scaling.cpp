/*
 * Works out how a frame is magnified and centred in a drawable, and maps window points back into
 * it. For and ForPhoneScreen fill in the sizes, scale and offsets. FrameX and FrameY divide by the
 * stored window size, so one of those two must have made the Scaling first.
 */
#include "platform/win/scaling.h"

#include <algorithm>

#include "platform/win/phone_screen_fit.h"

namespace {

// Rounds towards minus infinity, so that a point just left of or above the frame stays outside it.
int64_t FloorDivide(int64_t value, int64_t divisor) {
  // Division truncates towards zero, so with a positive divisor only a negative, inexact quotient
  // comes out too high: -1 / 4 gives 0, which is corrected to -1.
  const int64_t quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

}  // namespace

bool HoldsThePicture(int32_t width, int32_t height, int32_t zoom, const ZoomLimits& limits) {
  const int32_t clientWidth = width / zoom;
  const int32_t clientHeight = height / zoom - limits.barHeight;
  if (clientWidth < clientHeight) return clientWidth >= limits.portraitWidth && clientHeight >= limits.portraitHeight;
  return clientWidth >= limits.landscapeWidth && clientHeight >= limits.landscapeHeight;
}

int32_t ChooseZoom(int32_t width, int32_t height, const ZoomLimits& limits) {
  // A zoom above width / narrowest would leave a client too narrow for either orientation, so the
  // search starts there. A zero limit returns first, before it could become the divisor.
  const int32_t narrowest = std::min(limits.portraitWidth, limits.landscapeWidth);
  if (narrowest <= 0) return 1;
  // Not every zoom below one that holds the picture holds it too (a smaller one may turn the
  // client upright and too short), so every candidate is tried, the largest first.
  for (int32_t zoom = width / narrowest; zoom > 1; --zoom) {
    if (HoldsThePicture(width, height, zoom, limits)) return zoom;
  }
  return 1;
}

Scaling Scaling::For(int32_t windowWidth, int32_t windowHeight, int32_t drawableWidth, int32_t drawableHeight,
                     const ZoomLimits& limits) {
  Scaling result;
  result.windowWidth = std::max(windowWidth, 1);
  result.windowHeight = std::max(windowHeight, 1);
  result.drawableWidth = std::max(drawableWidth, 1);
  result.drawableHeight = std::max(drawableHeight, 1);
  // The smaller of the two ratios, so that a drawable stretched unevenly still holds the frame.
  const int32_t byWidth = result.drawableWidth / result.windowWidth;
  const int32_t byHeight = result.drawableHeight / result.windowHeight;
  // A drawable smaller than its window gives a ratio of 0, raised to 1 here. A 400 x 300 window
  // with an 800 x 600 drawable has density 2, and its zoom is chosen for 400 x 300.
  const int32_t density = std::max(1, std::min(byWidth, byHeight));
  result.zoom = ChooseZoom(result.drawableWidth / density, result.drawableHeight / density, limits);
  result.scale = density * result.zoom;
  result.frameWidth = result.drawableWidth / result.scale;
  result.frameHeight = result.drawableHeight / result.scale;
  // A drawable 803 wide at scale 4 shows 200 frame pixels; of the 3 left over, 1 goes left and 2
  // right.
  result.offsetX = (result.drawableWidth - result.frameWidth * result.scale) / 2;
  result.offsetY = (result.drawableHeight - result.frameHeight * result.scale) / 2;
  return result;
}

Scaling Scaling::ForPhoneScreen(int32_t width, int32_t height, int32_t phoneWidth, int32_t phoneHeight,
                                const ZoomLimits& limits) {
  Scaling result;
  result.windowWidth = result.drawableWidth = std::max(width, 1);
  result.windowHeight = result.drawableHeight = std::max(height, 1);
  const bool upright = result.drawableWidth < result.drawableHeight;
  const int32_t zoom = upright ? PhoneScreenZoom(result.drawableWidth, result.drawableHeight, phoneWidth, phoneHeight)
                               : PhoneScreenZoom(result.drawableWidth, result.drawableHeight, phoneHeight, phoneWidth);
  if (zoom >= 1) {
    result.zoom = result.scale = zoom;
    result.frameWidth = result.drawableWidth / zoom;
    result.frameHeight = result.drawableHeight / zoom;
  } else {
    // Zoom and scale keep their default of 1 here, so the margin can be many frame pixels wide.
    const ScreenSize small =
        SmallScreenSize(result.drawableWidth, result.drawableHeight, phoneWidth, phoneHeight, limits);
    result.frameWidth = std::max(small.width, 1);
    result.frameHeight = std::max(small.height, 1);
  }
  result.offsetX = (result.drawableWidth - result.frameWidth * result.scale) / 2;
  result.offsetY = (result.drawableHeight - result.frameHeight * result.scale) / 2;
  return result;
}

int32_t Scaling::FrameX(int32_t windowX) const {
  // The product needs 64 bits, as two 32-bit factors can overflow. With offsetX 3 and scale 4,
  // drawable column 2 gives -1, outside the frame, where truncation would give 0.
  const int64_t drawableX = FloorDivide(int64_t{windowX} * drawableWidth, windowWidth);
  return static_cast<int32_t>(FloorDivide(drawableX - offsetX, scale));
}

int32_t Scaling::FrameY(int32_t windowY) const {
  const int64_t drawableY = FloorDivide(int64_t{windowY} * drawableHeight, windowHeight);
  return static_cast<int32_t>(FloorDivide(drawableY - offsetY, scale));
}

/*
 * Fits a phone-sized screen into a room of pixels: PhoneScreenZoom gives the whole zoom, and where
 * that is 0, SmallScreenSize picks a cut-down size, testing its candidates at zoom 1.
 */
#include "platform/win/phone_screen_fit.h"

#include <algorithm>

#include "platform/win/scaling.h"

namespace {

bool HoldsThePictureUpright(int32_t width, int32_t height, const ZoomLimits& limits) {
  return width < height - limits.barHeight && HoldsThePicture(width, height, 1, limits);
}

}  // namespace

int32_t PhoneScreenZoom(int32_t roomWidth, int32_t roomHeight, int32_t phoneWidth, int32_t phoneHeight) {
  if (roomWidth <= 0 || roomHeight <= 0 || phoneWidth <= 0 || phoneHeight <= 0) return 0;
  return std::min(roomWidth / phoneWidth, roomHeight / phoneHeight);
}

ScreenSize SmallScreenSize(int32_t roomWidth, int32_t roomHeight, int32_t phoneWidth, int32_t phoneHeight,
                           const ZoomLimits& limits) {
  const ScreenSize upright{std::min(phoneWidth, roomWidth), std::min(phoneHeight, roomHeight)};
  if (HoldsThePictureUpright(upright.width, upright.height, limits)) return upright;
  const int32_t lyingWidth = std::min(phoneHeight, roomWidth);
  // With a 300 x 500 room, a 360 x 640 phone and a bar of 20, this gives 300 x 320, whose square
  // client counts as lying.
  const ScreenSize lying{lyingWidth, std::min({phoneWidth, roomHeight, lyingWidth + limits.barHeight})};
  if (HoldsThePicture(lying.width, lying.height, 1, limits)) return lying;
  return upright;
}

#include "platform/sdl/first_window.h"

#include <algorithm>

#include "platform/win/scaling.h"

namespace {

bool HoldsThePictureUpright(int32_t width, int32_t height, const ZoomLimits& limits) {
  return width < height - limits.barHeight && HoldsThePicture(width, height, 1, limits);
}

}  // namespace

WindowPlace FirstWindowSize(int32_t width, int32_t height, const ZoomLimits& limits, const Desk& desk) {
  const int32_t roomWidth = desk.usableWidth - desk.frameLeft - desk.frameRight;
  const int32_t roomHeight = desk.usableHeight - desk.frameTop - desk.frameBottom;
  if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {0, 0, width, height};
  const int32_t zoom = std::min(roomWidth / width, roomHeight / height);
  if (zoom >= 1) return {0, 0, width * zoom, height * zoom};

  const WindowPlace upright{0, 0, std::min(width, roomWidth), std::min(height, roomHeight)};
  if (HoldsThePictureUpright(upright.width, upright.height, limits)) return upright;
  // Turned, the phone is height wide; no taller than the bar above a square client, so that the
  // client stays lying.
  const int32_t lyingWidth = std::min(height, roomWidth);
  const WindowPlace lying{0, 0, lyingWidth, std::min({width, roomHeight, lyingWidth + limits.barHeight})};
  if (HoldsThePicture(lying.width, lying.height, 1, limits)) return lying;
  return upright;
}

WindowPlace LeastWindowSize(int32_t minWidth, int32_t minHeight, const Desk& desk) {
  const int32_t roomWidth = desk.usableWidth - desk.frameLeft - desk.frameRight;
  const int32_t roomHeight = desk.usableHeight - desk.frameTop - desk.frameBottom;
  if (roomWidth <= 0 || roomHeight <= 0) return {0, 0, minWidth, minHeight};
  return {0, 0, std::min(minWidth, roomWidth), std::min(minHeight, roomHeight)};
}

WindowPlace CentredOnDesk(int32_t width, int32_t height, const Desk& desk) {
  const auto centred = [](int32_t size, int32_t before, int32_t after, int32_t start, int32_t length) {
    return start + before + std::max(0, (length - before - after - size) / 2);
  };
  return {centred(width, desk.frameLeft, desk.frameRight, desk.usableX, desk.usableWidth),
          centred(height, desk.frameTop, desk.frameBottom, desk.usableY, desk.usableHeight), width, height};
}

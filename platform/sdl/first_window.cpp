/*
 * Works out window sizes and positions in plain arithmetic, without calling the window system.
 * Each size is first held against the room, the usable area less the frame on both sides. The two
 * size functions leave x and y at 0; CentredOnDesk fills them in for a size already chosen.
 */
#include "platform/sdl/first_window.h"

#include <algorithm>

#include "platform/win/phone_screen_fit.h"

WindowPlace FirstWindowSize(int32_t width, int32_t height, const ZoomLimits& limits, const Desk& desk) {
  const int32_t roomWidth = desk.usableWidth - desk.frameLeft - desk.frameRight;
  const int32_t roomHeight = desk.usableHeight - desk.frameTop - desk.frameBottom;
  if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {0, 0, width, height};
  const int32_t zoom = PhoneScreenZoom(roomWidth, roomHeight, width, height);
  if (zoom >= 1) return {0, 0, width * zoom, height * zoom};
  const ScreenSize small = SmallScreenSize(roomWidth, roomHeight, width, height, limits);
  return {0, 0, small.width, small.height};
}

WindowPlace LeastWindowSize(int32_t minWidth, int32_t minHeight, const Desk& desk) {
  const int32_t roomWidth = desk.usableWidth - desk.frameLeft - desk.frameRight;
  const int32_t roomHeight = desk.usableHeight - desk.frameTop - desk.frameBottom;
  if (roomWidth <= 0 || roomHeight <= 0) return {0, 0, minWidth, minHeight};
  return {0, 0, std::min(minWidth, roomWidth), std::min(minHeight, roomHeight)};
}

WindowPlace CentredOnDesk(int32_t width, int32_t height, const Desk& desk) {
  // One axis of the client's position: a usable length of 1000 from 0, frame edges of 10 and a
  // size of 400 give 0 + 10 + 290 = 300. A size beyond the room would make the margin negative;
  // max holds it at 0.
  const auto centred = [](int32_t size, int32_t before, int32_t after, int32_t start, int32_t length) {
    return start + before + std::max(0, (length - before - after - size) / 2);
  };
  return {centred(width, desk.frameLeft, desk.frameRight, desk.usableX, desk.usableWidth),
          centred(height, desk.frameTop, desk.frameBottom, desk.usableY, desk.usableHeight), width, height};
}

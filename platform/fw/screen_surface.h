#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/win/desktop.h"

// The picture of the whole native window, in RGB 5-6-5, that every window paints its part of.
// Once the loop has painted everything that was due, the finished picture is shown at once, so
// the player never sees a frame half drawn; of the rows that were painted, only those that came
// out different from what is on the screen are sent to it.
class ScreenSurface {
 public:
  static ScreenSurface& Instance();

  // The bitmap, sized to the native window (or to the top-level windows when there is none).
  CBitmap& Bitmap();
  // Shows the picture when something was painted since it was last shown.
  void PresentIfChanged();
  // Rows [top, bottom) of the picture were painted.
  void MarkPainted(int32_t top, int32_t bottom);

 private:
  ScreenSurface() = default;
  CBitmap m_bitmap;
  int32_t m_paintedTop = INT32_MAX;
  int32_t m_paintedBottom = INT32_MIN;
  // The picture as last shown, top row first, to tell which painted rows changed.
  std::vector<uint16_t> m_shown;
  int32_t m_shownWidth = 0;
  int32_t m_shownHeight = 0;
};

/*
 * Gathers what the windows paint and sends it to the native screen. Bitmap hands out the shared
 * picture, MarkPainted widens a single painted band, and PresentIfChanged narrows that band by
 * comparing it with a copy of the picture last shown.
 */
#include "platform/fw/screen_surface.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/changed_area.h"
#include "platform/win/window.h"

ScreenSurface& ScreenSurface::Instance() {
  // Allocated and never deleted, so it stays usable while other static objects are destroyed at
  // exit.
  static ScreenSurface& surface = *new ScreenSurface;
  return surface;
}

CBitmap& ScreenSurface::Bitmap() {
  const NativeScreen* screen = GetNativeScreen();
  const int32_t width = screen != nullptr ? screen->ClientWidth() : 480;
  const int32_t height = screen != nullptr ? screen->ClientHeight() : 640;
  BITMAP current;
  if (!m_bitmap.GetBitmap(&current) || current.bmWidth != width || current.bmHeight != height) {
    m_bitmap.CreateDIBSection(width, height, 1, 16, nullptr);
  }
  return m_bitmap;
}

void ScreenSurface::MarkPainted(int32_t top, int32_t bottom) {
  // One band covers all painting: rows 10 to 20 and 50 to 60 become 10 to 60.
  m_paintedTop = std::min(m_paintedTop, top);
  m_paintedBottom = std::max(m_paintedBottom, bottom);
}

void ScreenSurface::PresentIfChanged() {
  NativeScreen* screen = GetNativeScreen();
  const DibSection* dib = m_bitmap.GetSafeHandle();
  if (m_paintedTop >= m_paintedBottom || screen == nullptr || dib == nullptr) return;
  const DibSection::Rows565 rows = dib->As565();
  const int32_t width = dib->Width();
  const int32_t height = dib->Height();
  int32_t top = std::max(m_paintedTop, 0);
  int32_t bottom = std::min(m_paintedBottom, height);
  // These extremes mean an empty band, so the next MarkPainted sets both limits.
  m_paintedTop = INT32_MAX;
  m_paintedBottom = INT32_MIN;
  // A copy of another size cannot be compared row by row, so it starts afresh and the full height
  // is examined.
  if (width != m_shownWidth || height != m_shownHeight) {
    m_shown.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    m_shownWidth = width;
    m_shownHeight = height;
    top = 0;
    bottom = height;
  }
  const auto rowBytes = static_cast<std::size_t>(width) * 2;
  const PixelRows shown{reinterpret_cast<const uint8_t*>(m_shown.data()), static_cast<std::ptrdiff_t>(rowBytes)};
  const ChangedArea changed = FindChangedArea(shown, PixelRows{rows.top, rows.step}, width, 2, top, bottom);
  for (int32_t y = changed.top; y < changed.bottom; ++y) {
    std::memcpy(m_shown.data() + static_cast<std::ptrdiff_t>(y) * width, rows.Row(y), rowBytes);
  }
  // Called even when nothing changed: a screen that lost its picture shows it whole again.
  screen->Present(rows.Row(0), width, height, rows.step, changed.top, changed.bottom);
}

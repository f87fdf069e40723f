#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/win/desktop.h"

// The picture of the whole native window, in RGB 5-6-5, that every window paints its part of.
// Once the loop has painted everything that was due, the finished picture is shown at once, so
// the player never sees a frame half drawn.
class ScreenSurface {
 public:
  static ScreenSurface& Instance();

  // The bitmap, sized to the native window (or to the top-level windows when there is none).
  CBitmap& Bitmap();
  // Shows the picture when something was painted since it was last shown.
  void PresentIfChanged();
  void MarkChanged() { m_changed = true; }

 private:
  ScreenSurface() = default;
  CBitmap m_bitmap;
  bool m_changed = false;
};

// The device context of one paint: the screen's picture, with the window's client area at
// (OriginX(), OriginY()). Sends WM_ERASEBKGND first when the invalidation asked for it.
class CWnd;
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC();

  int32_t OriginX() const { return m_paint.originX; }
  int32_t OriginY() const { return m_paint.originY; }
  // The picture drawn into, for drawing that the context has no call for.
  DibSection* Surface() const;

 private:
  HWND m_hWnd;
  PAINTSTRUCT m_paint{};
};

#pragma once

#include <cstdint>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib_section.h"
#include "platform/win/desktop.h"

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

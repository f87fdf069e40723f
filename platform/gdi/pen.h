#pragma once

#include "platform/gdi/gdi_types.h"

// A solid pen one pixel wide, the only kind the raster library draws with.
class CPen {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  CPen(const CPen&) = delete;
  CPen& operator=(const CPen&) = delete;

  // False, leaving the pen empty, for another style or a width above 1.
  bool CreatePen(int style, int width, COLORREF colour) {
    m_created = style == PS_SOLID && width >= 0 && width <= 1;
    m_colour = colour;
    return m_created;
  }
  bool DeleteObject() {
    const bool had = m_created;
    m_created = false;
    return had;
  }
  bool IsCreated() const { return m_created; }
  COLORREF Colour() const { return m_colour; }

 private:
  bool m_created = false;
  COLORREF m_colour = 0;
};

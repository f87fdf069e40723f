#pragma once

// Reads a surface's pixels straight from its memory, as the presenter does: rows bottom-up,
// padded to 4 bytes; 4-bit indices through the surface's colour table.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/colour_conversion.h"
#include "render/dib_surface.h"

inline uint32_t PixelValue(const CDibSurface& surface, int32_t x, int32_t y) {
  const BITMAP& bm = surface.Description();
  const auto* row =
      static_cast<const uint8_t*>(bm.bmBits) + static_cast<std::ptrdiff_t>(bm.bmHeight - 1 - y) * bm.bmWidthBytes;
  switch (bm.bmBitsPixel) {
    case 4: return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0Fu;
    case 16: {
      uint16_t value;
      std::memcpy(&value, row + 2 * x, 2);
      return value;
    }
    default: return uint32_t{row[3 * x]} | uint32_t{row[3 * x + 1]} << 8 | uint32_t{row[3 * x + 2]} << 16;
  }
}

inline COLORREF PixelColour(const CDibSurface& surface, int32_t x, int32_t y) {
  const uint32_t value = PixelValue(surface, x, y);
  switch (surface.Description().bmBitsPixel) {
    case 4: {
      RGBQUAD table[16];
      surface.m_dc.GetDIBColorTable(0, 16, table);
      return ColourOfEntry(table[value]);
    }
    case 16: return ColourOfRgb565(static_cast<uint16_t>(value));
    default:
      return RGB(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
  }
}

// The colour a 16-bit frame shows for colour.
inline COLORREF On565(COLORREF colour) { return ColourOfRgb565(PackRgb565(colour)); }

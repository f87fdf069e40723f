#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gdi/dib_section.h"
#include "platform/gdi/font.h"

struct TextStyle {
  COLORREF colour;
  int bkMode;  // TRANSPARENT leaves the background; OPAQUE fills the text's cell first
  COLORREF bkColour;
  unsigned format;  // DT_LEFT or DT_CENTER
};

// One line of text in a created font, its cell's top at the rectangle's top, at its left edge or
// centred between its sides, clipped to the rectangle and the bitmap. Each glyph's coverage blends
// the text colour over the pixels beneath. Returns the height of the line.
int32_t DrawTextLine(DibSection& dib, const CFont& font, std::wstring_view text, const RECT& rect,
                     const TextStyle& style);

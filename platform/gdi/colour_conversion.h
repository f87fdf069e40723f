#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/gdi/gdi_types.h"

// How a colour becomes a pixel value and back, for each kind of pixel the bitmaps store.

// The table every 16-colour bitmap gets when its creator gives none: the classic VGA colours.
const std::array<RGBQUAD, 16>& DefaultColorTable();

// The index of the table entry nearest to colour: the smallest squared distance in red, green and
// blue, the lowest index among equals. The table must not be empty.
uint8_t NearestEntry(std::span<const RGBQUAD> table, COLORREF colour);

// 5-6-5 bit fields: red 0xF800, green 0x07E0, blue 0x001F. Packing drops the low bits; unpacking
// repeats the high bits into them, so that 0 and full intensity survive the round trip.
constexpr uint16_t PackRgb565(COLORREF colour) {
  return static_cast<uint16_t>((GetRValue(colour) >> 3) << 11 | (GetGValue(colour) >> 2) << 5 | GetBValue(colour) >> 3);
}
constexpr COLORREF ColourOfRgb565(uint16_t value) {
  const unsigned red = value >> 11;
  const unsigned green = (value >> 5) & 0x3F;
  const unsigned blue = value & 0x1F;
  return RGB(static_cast<uint8_t>(red << 3 | red >> 2), static_cast<uint8_t>(green << 2 | green >> 4),
             static_cast<uint8_t>(blue << 3 | blue >> 2));
}

constexpr COLORREF ColourOfEntry(const RGBQUAD& entry) { return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue); }

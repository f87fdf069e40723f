#pragma once

#include <cstdint>

// The value types and constants of the raster interface, with the names the phone's graphics
// interface gives them, so that drawing code reads the same on both.

using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<COLORREF>(red) | static_cast<COLORREF>(green) << 8 | static_cast<COLORREF>(blue) << 16;
}
constexpr uint8_t GetRValue(COLORREF colour) { return static_cast<uint8_t>(colour); }
constexpr uint8_t GetGValue(COLORREF colour) { return static_cast<uint8_t>(colour >> 8); }
constexpr uint8_t GetBValue(COLORREF colour) { return static_cast<uint8_t>(colour >> 16); }

// One colour-table entry, in the byte order of a bitmap file.
struct RGBQUAD {
  uint8_t rgbBlue = 0;
  uint8_t rgbGreen = 0;
  uint8_t rgbRed = 0;
  uint8_t rgbReserved = 0;

  bool operator==(const RGBQUAD&) const = default;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

// Raster operations of the block transfers.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;   // destination = source
inline constexpr uint32_t SRCAND = 0x008800C6;    // destination = destination AND source
inline constexpr uint32_t SRCPAINT = 0x00EE0086;  // destination = destination OR source

// Background modes of text.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Text formats.
inline constexpr unsigned DT_LEFT = 0;
inline constexpr unsigned DT_CENTER = 1;

inline constexpr int PS_SOLID = 0;
